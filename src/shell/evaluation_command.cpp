#include "shell/evaluation_command.h"

#include "cp437/cp437.h"
#include "evaluation/show_evaluation.h"
#include "platform/keys.h"
#include "sheet/sheet_directory.h"
#include "sheet/sheet_file.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/sheet_file_messages.h"
#include "shell/table_command.h"
#include "shell/window_title.h"

namespace shell {

namespace {

constexpr int kMenuColumn = 18;
constexpr int kMenuRow = 3;
constexpr int kItemCount = 2;
constexpr std::uint8_t kToTable = 't';  // the evaluations' key for the table
// A name taken from the file list is padded to 8 characters, so its first
// "." is the 9th character (index 8).
constexpr std::size_t kListNamePoint = 8;

const TextTable& EvaluationItems() {
    static const TextTable items = [] {
        TextTable table{};
        table[1] = cp437::FromUtf8("Hefegärung");
        table[2] = "xy-Darst. ";
        return table;
    }();
    return items;
}

// The table's file on disk, beside which the evaluation's "r" writes the lab
// report; empty while no table was chosen.
std::string TablePath(const AppState& app) {
    if (!app.FilePath.empty()) {
        return app.FilePath;
    }
    return app.FileName.empty() || app.FileName[0] == '.' ? std::string()
                                                          : sheet::DiskPathForName(app.FileName);
}

// A file taken from the list may have been changed since it was loaded, so the
// fermentation course reads it again before drawing it. Edits that a failed
// save could not write are kept instead: reading the file would throw them away.
void ReloadListedFile(AppState& app) {
    if (app.FileName.find('.') != kListNamePoint || app.SheetChanged != 0) {
        return;
    }
    const std::string path =
        app.FilePath.empty() ? sheet::DiskPathForName(app.FileName) : app.FilePath;
    if (path.empty()) {
        return;
    }
    // A failed reload leaves the sheet in memory as it was, which is then
    // shown; the user is told why. An evaluation only reads: a file deleted
    // meanwhile is not made anew.
    const sheet::LoadOutcome outcome = sheet::ReadSheetFile(app.Sheet, path);
    if (outcome != sheet::LoadOutcome::LoadedReadOnly &&
        TellLoadOutcome(app.ColorMode, outcome, path)) {
        DrawMainScreen(app.ColorMode);
    }
}

}  // namespace

void EvaluationMenuPhase(AppState& app) {
    app.MenuChoice = static_cast<std::int16_t>(app.EvaluationKind);
    PullDownMenu(kMenuColumn, kMenuRow, kItemCount, EvaluationItems(), app.MenuChoice,
                 app.ColorMode);
    app.EvaluationKind = static_cast<evaluation::EvaluationKind>(app.MenuChoice);
}

void EvaluationActionPhase(AppState& app) {
    if (app.EvaluationKind == evaluation::EvaluationKind::FermentationCourse) {
        ReloadListedFile(app);
        ShowWindowTitle(app, "Hefegärung");
        evaluation::ShowEvaluation(app.Sheet, evaluation::EvaluationKind::FermentationCourse,
                                   app.ColorMode, app.FileName, app.LastKey, TablePath(app));
        ShowWindowTitle(app, kMainScreenTitle);
        DrawMainScreen(app.ColorMode);
    } else if (app.EvaluationKind == evaluation::EvaluationKind::XyPlot) {
        ShowWindowTitle(app, "xy-Darstellung");
        evaluation::ShowEvaluation(app.Sheet, evaluation::EvaluationKind::XyPlot, app.ColorMode,
                                   app.FileName, app.LastKey, TablePath(app));
        ShowWindowTitle(app, kMainScreenTitle);
        DrawMainScreen(app.ColorMode);
    } else {
        DrawMainScreen(app.ColorMode);
        app.LastKey = platform::key::kEsc;
        app.EvaluationKind = evaluation::EvaluationKind::FermentationCourse;
    }

    // 116 needs a chosen file; a name beginning with "." is a cancelled choice.
    if ((!app.FileName.empty() && app.FileName[0] == '.') ||
        (app.LastKey == kToTable && app.FileName.empty())) {
        app.SheetKind = 1;
        app.LastKey = platform::key::kEsc;
    }
    // From the graph straight to the table behind it.
    if (app.LastKey == kToTable) {
        TableActionPhase(app);
    }
}

}  // namespace shell
