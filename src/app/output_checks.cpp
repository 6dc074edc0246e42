#include "app/output_checks.h"

#include <cstdlib>
#include <memory>

#include "i18n/messages.h"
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
        why = i18n::Format(i18n::Tr("--printer {}: is a table file; it is not written over"),
                           {target.where});
        return true;
    }
    if (!commandLine.playScript.empty() &&
        platform::SameFile(target.where, commandLine.playScript)) {
        why =
            i18n::Format(i18n::Tr("--printer {}: is the key script itself; it is not written over"),
                         {target.where});
        return true;
    }
    return false;
}

}  // namespace app
