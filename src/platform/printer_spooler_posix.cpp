#include "platform/printer_spooler.h"

namespace platform {

bool SpoolerBuiltIn() {
    return false;
}

bool SpoolerPrinterReady(const std::string&) {
    return false;
}

// Never reached: a spooler that is never ready takes no job.
bool SubmitSpoolerJob(const std::string&, PrintJobKind, std::string_view, std::string&) {
    return false;
}

}  // namespace platform
