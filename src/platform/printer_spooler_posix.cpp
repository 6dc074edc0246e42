#include "platform/printer_spooler.h"

namespace platform {

bool SpoolerBuiltIn() {
    return false;
}

bool SpoolerPrinterReady(const std::string&) {
    return false;
}

bool SubmitSpoolerJob(const std::string&, PrintJobKind, std::string_view, std::string& errorText) {
    errorText = "there is no Windows printer spooler on this system";
    return false;
}

}  // namespace platform
