// Keeping what the user typed when the program does not end the usual way:
// the window's recovery copy of the open table (kept after each key, offered
// when the table is next opened), the edits of a failed save at the end of
// the program, and the open edit when the display is lost. A scripted run
// keeps no recovery copies (AppState::KeepRecovery is false there).
#pragma once

#include <string>

#include "editor/edit_sheet.h"
#include "shell/app_state.h"

namespace shell {

// When the table at path has a recovery copy newer than its file, asks the
// user whether to take it: J takes it into app.Sheet (true), N throws it
// away, Esc leaves it for another time.
bool OfferRecoveryCopy(AppState& app, const std::string& path);

// The editor's after-key hook that writes the recovery copy of the table at
// path whenever the sheet differs from the last copy written (starting from
// the sheet as the editor opens it).
[[nodiscard]] editor::AfterKey RecoveryKeeper(const std::string& path, const sheet::Sheet& start);

// At the program's end: edits that a failed save could not write go to the
// recovery folder, and a message window says where (window runs only).
void KeepUnsavedEdits(AppState& app);

// When the display is gone: the open edit saved as the editor's Esc would,
// or else into the recovery folder; standard error tells which. Never draws.
void SaveWithoutScreen(AppState& app);

}  // namespace shell
