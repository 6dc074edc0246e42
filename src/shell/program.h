// The program proper: start-up, the command loop and the end.
#pragma once

#include <string>

namespace shell {

// Runs the program on the installed front end; returns the exit code. A
// start table (a file name in the current folder, in UTF-8, ending in .hfe or
// .tb1) is opened in the editor at once, as if chosen from the Tabelle menu.
[[nodiscard]] int RunProgram(const std::string& startTable = {});

}  // namespace shell
