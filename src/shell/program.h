// The program proper: start-up, the command loop and the end.
#pragma once

namespace shell {

// Runs the program on the installed front end; returns the exit code.
[[nodiscard]] int RunProgram();

}  // namespace shell
