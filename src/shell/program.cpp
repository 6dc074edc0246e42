#include "shell/program.h"

#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"
#include "sheet/sheet_csv.h"
#include "sheet/sheet_directory.h"
#include "sheet/sheet_kinds.h"
#include "shell/app_state.h"
#include "shell/dialogs.h"
#include "shell/evaluation_command.h"
#include "shell/main_help.h"
#include "shell/main_screen.h"
#include "shell/table_command.h"
#include "shell/unsaved_edits.h"
#include "shell/window_title.h"

namespace shell {

AppState App;

namespace {

// Command codes: the scan code of the Alt key, which a plain key with the same
// character code stands for as well (Ctrl-W, Ctrl-X, Ctrl-T, Ctrl-^, "-").
constexpr std::uint8_t kInfoCode = platform::key::kAltI;
constexpr std::uint8_t kOptionCode = platform::key::kAltO;
constexpr std::uint8_t kTableCode = platform::key::kAltT;
constexpr std::uint8_t kEvaluationCode = platform::key::kAltA;
constexpr std::uint8_t kExitCode = platform::key::kAltX;
// The code a finished command leaves in LastKey: nothing further to do.
constexpr std::uint8_t kNothingPending = platform::key::kEsc;
// F1, which the main screen had no use for, shows its help.
constexpr std::uint8_t kHelpCode = platform::key::kF1;

constexpr int kOptionMenuColumn = 2;
constexpr int kMenuRow = 3;

const TextTable& OptionItems() {
    static const TextTable items = [] {
        TextTable t;
        t[1] = "Color";
        t[2] = "Mono ";
        return t;
    }();
    return items;
}

void SetStartValues(AppState& app) {
    app.ColorMode = 1;
    app.OptionChoice = 1;
    app.LastKey = kNothingPending;
    app.SheetKind = 1;
    app.SheetChanged = 0;
    app.FileName.clear();
    app.FilePath.clear();
    app.EvaluationKind = evaluation::EvaluationKind::FermentationCourse;
}

void ShowInfo(AppState& app) {
    InfoWindow(app.ColorMode, "Fermentalyskopie");
    DrawMainScreen(app.ColorMode);
    app.LastKey = kNothingPending;
}

void OptionMenu(AppState& app) {
    app.MenuChoice = app.OptionChoice;
    PullDownMenu(kOptionMenuColumn, kMenuRow, 2, OptionItems(), app.MenuChoice, app.ColorMode);
    if (app.MenuChoice != 0) {
        app.OptionChoice = app.MenuChoice;
    }
    app.ColorMode = app.OptionChoice == 1 ? 1 : 0;
    DrawMainScreen(app.ColorMode);
    app.LastKey = kNothingPending;
}

bool IsHandedBackMenuCode(std::uint8_t code) {
    return code == kOptionCode || code == kTableCode || code == kEvaluationCode;
}

// Takes the next command into LastKey. True when it is to pass through the
// menu phase: an extended key, or a menu code handed back by an action phase.
// A plain key, or no key at all, goes straight to the action phase.
bool TakeCommand(AppState& app) {
    if (IsHandedBackMenuCode(app.LastKey)) {
        return true;
    }
    if (platform::KeyPressed()) {
        platform::MouseEvent event;
        if (platform::TakeMouse(event)) {
            // A click on a title is its Alt key; anything else, like no key
            // at all, leaves LastKey as it was.
            const std::uint8_t command =
                event.action == platform::MouseAction::Click
                    ? TitleCommandAt(platform::MouseColumn(event), platform::MouseRow(event))
                    : 0;
            if (command == 0) {
                return false;
            }
            app.LastKey = command;
            return true;
        }
        app.LastKey = platform::ReadKey();
    }
    if (app.LastKey != 0) {
        return false;
    }
    app.LastKey = platform::ReadKey();  // the scan code of the extended key
    return true;
}

void MenuPhase(AppState& app) {
    if (app.LastKey == kOptionCode) {
        OptionMenu(app);
    } else if (app.LastKey == kTableCode) {
        TableMenuPhase(app);
    } else if (app.LastKey == kEvaluationCode) {
        EvaluationMenuPhase(app);
    } else if (app.LastKey == kHelpCode) {
        // As with the information window, the key that closed the help is
        // the next command.
        ShowMainHelp(app.ColorMode);
        DrawMainScreen(app.ColorMode);
        app.LastKey = kNothingPending;
    }
}

enum class AfterAction : std::uint8_t {
    MenuPhase,  // go on with the key the action left, menus first
    NextPass,   // back to the top of the loop
    End,
};

AfterAction ActionPhase(AppState& app) {
    if (app.LastKey == kTableCode) {
        TableActionPhase(app);
        return AfterAction::MenuPhase;
    }
    if (app.LastKey == kEvaluationCode) {
        EvaluationActionPhase(app);
        // When the evaluation passed on to the table edit, the editor's end
        // key may ask for a menu at once; otherwise LastKey is back to idle.
        return IsHandedBackMenuCode(app.LastKey) ? AfterAction::MenuPhase : AfterAction::NextPass;
    }
    if (app.LastKey == kExitCode) {
        return AfterAction::End;
    }
    return AfterAction::NextPass;
}

// One pass of the loop; false once the program is to end.
bool RunPass(AppState& app) {
    if (app.LastKey == kInfoCode) {
        ShowInfo(app);
    }
    bool menuFirst = TakeCommand(app);
    for (;;) {
        if (menuFirst) {
            MenuPhase(app);
        }
        switch (ActionPhase(app)) {
            case AfterAction::MenuPhase:
                menuFirst = true;
                break;
            case AfterAction::NextPass:
                return true;
            case AfterAction::End:
                return false;
        }
    }
}

// Opens the start table in the editor; the keys that end the editor then lead
// on as they would after a table chosen from the menu.
void OpenStartTable(AppState& app, const std::string& startTable) {
    const sheet::SheetKind sheetKind = sheet::KindFromFileName(startTable);
    app.SheetKind = static_cast<std::int16_t>(sheetKind);
    const sheet::SheetKindInfo* kind = sheet::FindSheetKind(sheetKind);
    if (kind == nullptr) {
        return;
    }
    // Named as the file list names its entries: the list name the editor
    // shows, and the file itself, whatever its name.
    app.FileName = sheet::ListNameOf(startTable) + std::string(kind->Extension);
    app.FilePath = startTable;
    TableActionPhase(app);
}

}  // namespace

int RunProgram(const std::string& startTable) {
    platform::TextMode(platform::kMode50);
    platform::ClrScr();
    SetStartValues(App);
    ShowWindowTitle(App, kMainScreenTitle);
    DrawMainScreen(App.ColorMode);
    if (!startTable.empty()) {
        OpenStartTable(App, startTable);
    }

    // Never waits for a key here: with none waiting a pass changes nothing and
    // the next pass asks again, so the front end can idle between questions.
    while (RunPass(App)) {
    }
    KeepUnsavedEdits(App);

    platform::TextMode(platform::kMode25);
    return 0;
}

}  // namespace shell
