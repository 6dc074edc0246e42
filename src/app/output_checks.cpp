/*
 * Judges output paths by file name, not content, and resolves links so that a harmless name cannot
 * hide a table.
 */
#include "app/output_checks.h"

#include "files/files.h"
#include "i18n/messages.h"
#include "platform/output_file.h"
#include "platform/printer_target.h"
#include "sheet/sheet_csv.h"

namespace app {

bool IsTableFile(const std::string& path) {
    if (sheet::KindFromFileName(path) != sheet::SheetKind::None) {
        return true;
    }
    // An empty resolved path counts as no table, leaving the verdict to the name already checked.
    const std::string resolved = files::RealPath(path);
    return !resolved.empty() && sheet::KindFromFileName(resolved) != sheet::SheetKind::None;
}

bool PrinterFileRefused(const CommandLine& commandLine, std::string& why) {
    const platform::PrinterTarget target = platform::ParsePrinterTarget(commandLine.printer);
    // Only a target of the File form is checked; the others pass with why untouched.
    if (target.form != platform::PrinterForm::File) {
        return false;
    }
    if (IsTableFile(target.where)) {
        why = i18n::Format(i18n::Tr("--printer {}: is a table file; it is not written over"),
                           {target.where});
        return true;
    }
    // Without a key script, as in a window run, there is nothing to compare.
    if (!commandLine.playScript.empty() && files::SameFile(target.where, commandLine.playScript)) {
        why =
            i18n::Format(i18n::Tr("--printer {}: is the key script itself; it is not written over"),
                         {target.where});
        return true;
    }
    return false;
}

}  // namespace app
