// Recovery copies: the table the editor has open, kept up to date in the
// user's state folder ($XDG_STATE_HOME/fermentalyskopie, by default
// ~/.local/state/fermentalyskopie; on Windows below %LOCALAPPDATA%) while the
// window or the page is open, so that a crash,
// a kill or a lost display loses nothing; and the edits of a failed save
// when the program ends. One copy per table, named after the table's full
// path; never in the table's own folder.
#pragma once

#include <string>

#include "sheet/sheet.h"

namespace sheet {

// The folder for recovery copies; empty when the system tells no state
// folder of the user's (files::UserStateFolder).
[[nodiscard]] std::string RecoveryFolder();

// Where the copy for the table at tablePath lives (the folder made absolute
// and the name escaped into one file name); empty without a folder.
[[nodiscard]] std::string RecoveryPathFor(const std::string& tablePath);

// Writes sheet as the table's recovery copy, crash-safe (a whole old copy or
// a whole new one, never a torn one; not flushed to the disk), making the
// folder (only the user may enter it) if needed. False when it cannot; where
// names the copy either way.
[[nodiscard]] bool WriteRecoveryCopy(const Sheet& sheet, const std::string& tablePath,
                                     std::string& where);

// True, with the copy in sheet, when the table has a recovery copy that is
// newer than the table's file (or the file is gone); sheet is untouched
// otherwise.
[[nodiscard]] bool NewerRecoveryCopy(const std::string& tablePath, Sheet& sheet);

// Removes the table's recovery copy, if there is one.
void RemoveRecoveryCopy(const std::string& tablePath);

}  // namespace sheet
