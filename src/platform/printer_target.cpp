/*
 * Splits a printer setting into its form and the name left for that form, testing the reserved
 * words and prefixes before it takes the text as a path.
 */
#include "platform/printer_target.h"

#include <string_view>

#include "files/files.h"

namespace platform {

namespace {

constexpr std::string_view kCups = "cups";
constexpr std::string_view kCupsQueue = "cups:";
constexpr std::string_view kSpooler = "win";
constexpr std::string_view kSpoolerPrinter = "win:";

}  // namespace

PrinterTarget ParsePrinterTarget(const std::string& target) {
    PrinterTarget parsed;
    // Folder and file keep the whole text, a folder with its closing separator; the other forms
    // replace it below.
    parsed.where = target;
    if (target.empty()) {
        parsed.form = PrinterForm::None;
    } else if (target == kCups) {
        parsed.form = PrinterForm::Cups;
        parsed.where.clear();
    } else if (target.starts_with(kCupsQueue)) {
        parsed.form = PrinterForm::Cups;
        // "cups:office" leaves "office"; a bare "cups:" leaves "", the same as "cups".
        parsed.where = target.substr(kCupsQueue.size());
    } else if (target == kSpooler) {
        parsed.form = PrinterForm::Spooler;
        parsed.where.clear();
    } else if (target.starts_with(kSpoolerPrinter)) {
        parsed.form = PrinterForm::Spooler;
        parsed.where = target.substr(kSpoolerPrinter.size());
    } else if (files::EndsWithSeparator(target)) {
        parsed.form = PrinterForm::Folder;
    } else {
        parsed.form = PrinterForm::File;
    }
    return parsed;
}

}  // namespace platform
