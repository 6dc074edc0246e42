// What the user is told when a sheet file cannot be opened, read, created or
// saved: one message window per case, in German, naming the file.
#pragma once

#include <cstdint>
#include <string>

#include "sheet/sheet_file.h"

namespace shell {

// A file's path (UTF-8) as a line of a message window: code page 437,
// indented by two blanks, control codes as "?", and when it is too long its
// end, after "...".
[[nodiscard]] std::string ShownPath(const std::string& path);

// Tells the user about every outcome but a plain Loaded or Created: why the
// file could not be brought into the sheet, or that it was opened read-only.
// path is the file as opened (UTF-8). True when a message window was shown
// (the caller redraws what it covered).
bool TellLoadOutcome(const std::uint8_t& colorMode, sheet::LoadOutcome outcome,
                     const std::string& path);

// Tells the user that the sheet was NOT saved, and why; nothing for Saved.
// For SavedElsewhere, that the file had changed and which file (savedAs)
// now holds the edits. True when a message window was shown.
bool TellSaveOutcome(const std::uint8_t& colorMode, sheet::SaveOutcome outcome,
                     const std::string& path, const std::string& savedAs = {});

// Tells the user that another copy of the program has the table open; the
// caller opens it all the same.
void TellTableInUse(const std::uint8_t& colorMode, const std::string& path);

}  // namespace shell
