// What the outputs of a run may not write over: a table file (by its name, or
// by the name a link leads to) and the key script itself.
#pragma once

#include <string>

#include "app/command_line.h"

namespace app {

// Whether path names a table (.hfe, .tb1), itself or through a link.
[[nodiscard]] bool IsTableFile(const std::string& path);

// Whether the printer of the command line is a file that is a table or the
// key script; the reason when it is.
[[nodiscard]] bool PrinterFileRefused(const CommandLine& commandLine, std::string& why);

}  // namespace app
