#include "platform/printer_target.h"

#include <string_view>

namespace platform {

namespace {

constexpr std::string_view kCups = "cups";
constexpr std::string_view kCupsQueue = "cups:";

}  // namespace

PrinterTarget ParsePrinterTarget(const std::string& target) {
    PrinterTarget parsed;
    parsed.where = target;
    if (target.empty()) {
        parsed.form = PrinterForm::None;
    } else if (target == kCups) {
        parsed.form = PrinterForm::Cups;
        parsed.where.clear();
    } else if (target.starts_with(kCupsQueue)) {
        parsed.form = PrinterForm::Cups;
        parsed.where = target.substr(kCupsQueue.size());
    } else if (target.back() == '/') {
        parsed.form = PrinterForm::Folder;
    } else {
        parsed.form = PrinterForm::File;
    }
    return parsed;
}

}  // namespace platform
