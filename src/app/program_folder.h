// Where the program's own file lies, for what is installed beside it: the
// window module in ../lib/fermentalyskopie and the message catalogues in
// ../share/locale, in the build tree as under any install prefix.
#pragma once

#include <string>

namespace app {

// The folder of the running program's file, or "." when it cannot be told.
[[nodiscard]] std::string ProgramFolder();

}  // namespace app
