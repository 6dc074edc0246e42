#include "app/output_checks.h"

#include <cstdlib>
#include <memory>

#include "platform/output_file.h"
#include "platform/printer_target.h"
#include "sheet/sheet_csv.h"

namespace app {

namespace {

struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};

}  // namespace

bool IsTableFile(const std::string& path) {
    if (sheet::KindFromFileName(path) != sheet::SheetKind::None) {
        return true;
    }
    const std::unique_ptr<char, FreeDeleter> resolved(::realpath(path.c_str(), nullptr));
    return resolved && sheet::KindFromFileName(resolved.get()) != sheet::SheetKind::None;
}

bool PrinterFileRefused(const CommandLine& commandLine, std::string& why) {
    const platform::PrinterTarget target = platform::ParsePrinterTarget(commandLine.printer);
    if (target.form != platform::PrinterForm::File) {
        return false;
    }
    if (IsTableFile(target.where)) {
        why = "--printer " + target.where + ": is a table file; it is not written over";
        return true;
    }
    if (!commandLine.playScript.empty() &&
        platform::SameFile(target.where, commandLine.playScript)) {
        why = "--printer " + target.where + ": is the key script itself; it is not written over";
        return true;
    }
    return false;
}

}  // namespace app
