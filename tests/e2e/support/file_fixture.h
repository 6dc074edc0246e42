// What the end-to-end tests of sheet files share: where the file list and
// the fermentation editor show names and cells, and a key script run as the
// user nobody, for read-only files, unreadable files and folders the user may
// not write to (root would be allowed everything anyway).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/support/e2e_support.h"

namespace e2e {

// Where the file list and the editor show things, in screen columns and rows.
// The list opens at column 27, row 5: entry k (1 = "==NEU ==") is written from
// column 28 of row 5 + k as a blank, 8 characters and a blank.
inline constexpr int kListTextColumn = 29;
inline constexpr int kListFirstRow = 6;
// The fermentation editor's window starts at column 12, row 8: the file name
// from column 13 of row 8; cell (2, r) from column 24 of row 9 + r.
inline constexpr int kEditorNameColumn = 13;
inline constexpr int kEditorNameRow = 8;
inline constexpr int kEditorCellColumn = 24;
inline constexpr int kEditorRowOffset = 9;

// Writes the script to DIR/script.keys and runs the program there as the user
// nobody (as the current user when that is not root); the exit code, or -1
// when running as nobody is not possible here (setpriv missing).
inline int RunPlayAsNobody(const std::filesystem::path& dir, const std::string& script) {
    WriteFile(dir / "script.keys", script);
    if (::geteuid() != 0) {
        return RunPlay(dir, script).exitCode;
    }
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) {
        return -1;
    }
    std::filesystem::permissions(dir, std::filesystem::perms::all);
    const std::string command =
        "cd '" + dir.string() + "' && setpriv --reuid=65534 --regid=65534 --clear-groups -- '" +
        FERMENT_BINARY + "' --play script.keys --snapshots snaps >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace e2e
