// The CUPS printer of a build without libcups: never ready.
#include "platform/printer_cups.h"

#include "i18n/messages.h"

namespace platform {

bool CupsBuiltIn() {
    return false;
}

bool CupsQueueReady(const std::string&) {
    return false;
}

bool SubmitCupsJob(const std::string&, PrintJobKind, std::string_view, std::string& errorText) {
    errorText = i18n::Tr("this program was built without CUPS");
    return false;
}

bool SubmitCupsDocument(const std::string&, const PrintDocument&, const std::string&,
                        std::string& errorText) {
    errorText = i18n::Tr("this program was built without CUPS");
    return false;
}

}  // namespace platform
