// What the program asks of the system it runs on at its start: its
// arguments as UTF-8 and a console for what it writes (program_posix.cpp,
// program_win32.cpp).
#pragma once

#include <string>
#include <vector>

namespace app {

// The command line's words as UTF-8 (on Windows from the UTF-16 command
// line, whatever the code page; elsewhere argv as it stands).
[[nodiscard]] std::vector<std::string> ProgramArguments(int argc, char** argv);

// Makes sure that what the program writes to stdout and stderr reaches the
// console it was started from, byte for byte (no LF turned into CRLF). The Windows program has no
// console of its own (so that the window shows alone); started from a console without redirection,
// it borrows that one.
void ConnectConsole();

}  // namespace app
