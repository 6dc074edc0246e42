#include "shell/table_command.h"

#include <string>

#include "cp437/cp437.h"
#include "editor/edit_sheet.h"
#include "editor/position_cells.h"
#include "platform/keys.h"
#include "sheet/recovery_copy.h"
#include "sheet/sheet.h"
#include "sheet/sheet_csv.h"
#include "sheet/sheet_directory.h"
#include "sheet/sheet_file.h"
#include "sheet/sheet_kinds.h"
#include "sheet/table_lock.h"
#include "shell/dialogs.h"
#include "shell/file_chooser.h"
#include "shell/main_screen.h"
#include "shell/screen_colors.h"
#include "shell/sheet_file_messages.h"
#include "shell/unsaved_edits.h"
#include "shell/window_title.h"

namespace shell {

namespace {

constexpr int kMenuColumn = 11;
constexpr int kMenuRow = 3;
// The code a finished command leaves in LastKey: nothing further to do.
constexpr std::uint8_t kNothingPending = platform::key::kEsc;

// What belongs to a table kind: the sheet's kind and where the editor stands.
struct TableKind {
    const sheet::SheetKindInfo& sheetKind;
    int left, top, cellWidth;
};

constexpr TableKind kFermentationTable = {sheet::kFermentationSheet, 12, 8, 8};
constexpr TableKind kXyTable = {sheet::kXySheet, 2, 4, 8};

// The kind for a SheetKind value; null for 0 (a cancelled choice).
const TableKind* KindOf(std::int16_t sheetKind) {
    switch (sheetKind) {
        case 1:
            return &kFermentationTable;
        case 2:
            return &kXyTable;
        default:
            return nullptr;
    }
}

const TextTable& TableItems() {
    static const TextTable items = [] {
        TextTable table{};
        table[1] = cp437::FromUtf8("Hefegärung");
        table[2] = "xy-Tabelle";
        return table;
    }();
    return items;
}

// An empty name, or one beginning with "." (a cancelled choice), names no file.
bool FileChosen(const std::string& fileName) {
    return !fileName.empty() && fileName[0] != '.';
}

// Builds the new sheet of the kind and brings the file into it, or creates
// the file. False, after telling the user, when the file cannot be used; a
// read-only file is used, after a word to the user, and reported in readOnly.
bool OpenTable(AppState& app, const TableKind& kind, const std::string& path, bool& readOnly) {
    sheet::InitSheet(app.Sheet, kind.sheetKind.Kind);
    const sheet::LoadOutcome outcome = sheet::LoadOrCreateSheet(app.Sheet, path, app.Loaded);
    readOnly = outcome == sheet::LoadOutcome::LoadedReadOnly;
    if (TellLoadOutcome(app.ColorMode, outcome, path)) {
        DrawMainScreen(app.ColorMode);
    }
    return sheet::SheetIsInFile(outcome);
}

}  // namespace

void TableMenuPhase(AppState& app) {
    app.MenuChoice = app.SheetKind;
    SetColors(MenuColors(app.ColorMode));
    PullDownMenu(kMenuColumn, kMenuRow, 2, TableItems(), app.MenuChoice, app.ColorMode);
    app.SheetKind = app.MenuChoice;

    if (const TableKind* kind = KindOf(app.SheetKind)) {
        std::string name;
        std::string path;
        FileChooser(kind->sheetKind.Pattern, name, path, app.ColorMode);
        app.FileName = name + std::string(kind->sheetKind.Extension);
        // Edits that a failed save could not write belong to their file; a
        // table edit of another file starts from that file.
        if (path != app.FilePath) {
            app.SheetChanged = 0;
        }
        app.FilePath = path;
    }
    if (!app.FileName.empty() && app.FileName[0] == '.') {
        app.SheetKind = 0;
    }
}

void TableActionPhase(AppState& app) {
    const TableKind* kind = KindOf(app.SheetKind);
    if (kind == nullptr) {
        DrawMainScreen(app.ColorMode);
        app.LastKey = kNothingPending;
        app.SheetKind = 1;
        return;
    }
    if (!FileChosen(app.FileName)) {
        app.LastKey = kNothingPending;
        app.SheetKind = 1;
        return;
    }
    // The file's extension tells its kind. After Esc in the Tabelle menu the
    // kind falls back to 1 while the file stays chosen, and a plain Ctrl-T (or
    // 116 from an evaluation) must not open an xy table in the fermentation
    // editor.
    if (const TableKind* ofFile =
            KindOf(static_cast<std::int16_t>(sheet::KindFromFileName(app.FileName)))) {
        kind = ofFile;
        app.SheetKind = static_cast<std::int16_t>(ofFile->sheetKind.Kind);
    }
    if (app.FilePath.empty()) {
        app.FilePath = sheet::DiskPathForName(app.FileName);
    }
    const std::string path = app.FilePath;

    // SheetChanged is still set only when the last save of this file failed:
    // then the sheet in memory holds edits the file lacks, and it is edited
    // on instead of being read again.
    bool readOnly = false;
    sheet::Sheet asOpened{};
    if (app.SheetChanged == 0) {
        if (!OpenTable(app, *kind, path, readOnly)) {
            app.LastKey = kNothingPending;
            return;
        }
        asOpened = app.Sheet;
    }

    // Another window on the same table is no reason to refuse it: the user
    // is told, and the save's check keeps both copies' edits.
    sheet::TableLock lock;
    if (sheet::LockTable(path, lock) == sheet::LockOutcome::HeldElsewhere) {
        TellTableInUse(app.ColorMode, path);
        DrawMainScreen(app.ColorMode);
    }
    // Edits a crash or a kill cut short come back, if the user wants them.
    if (app.KeepRecovery && app.SheetChanged == 0 && OfferRecoveryCopy(app, path)) {
        app.SheetChanged = 1;
    }

    app.Caption = cp437::FromUtf8(kind->sheetKind.Caption);
    ShowWindowTitle(app, kEditorTitle);
    editor::EditSheet(kind->left, kind->top, kind->cellWidth, kind->sheetKind.ColumnCount,
                      kind->sheetKind.LastRow, app.ColorMode, app.Caption, app.Sheet, app.LastKey,
                      app.SheetChanged, app.FileName,
                      app.KeepRecovery ? RecoveryKeeper(path, app.Sheet) : editor::AfterKey{});
    ShowWindowTitle(app, kMainScreenTitle);
    DrawMainScreen(app.ColorMode);

    if (app.SheetChanged != 0) {
        // A file that somebody else saved meanwhile (another window on the
        // class's shared folder) is left as it is; the edits go to a new
        // file beside it, and the user is told which.
        std::string savedAs;
        const sheet::SaveOutcome saved = sheet::SaveSheet(app.Sheet, path, app.Loaded, savedAs);
        const bool elsewhere = saved == sheet::SaveOutcome::SavedElsewhere;
        // In a read-only file a moved cursor is no loss worth a message: the
        // user was told on opening that nothing can be saved.
        const bool nothingLost = readOnly && editor::OnlyPositionDiffers(asOpened, app.Sheet);
        if (saved == sheet::SaveOutcome::Saved || elsewhere || nothingLost) {
            app.SheetChanged = 0;
        }
        // Edits that are in a file need no recovery copy any more.
        if (app.KeepRecovery && app.SheetChanged == 0) {
            sheet::RemoveRecoveryCopy(path);
        }
        if ((elsewhere || app.SheetChanged != 0) &&
            TellSaveOutcome(app.ColorMode, saved, path, savedAs)) {
            DrawMainScreen(app.ColorMode);
        }
    }
}

}  // namespace shell
