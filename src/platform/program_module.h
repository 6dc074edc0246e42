// The program's own folder, and the modules installed beside it
// (lib/fermentalyskopie/NAME.so from the program's folder, in the build tree
// as under any install prefix): parts loaded only when they are first used,
// so that a run that never needs them never loads their libraries.
#pragma once

#include <string>

namespace platform {

// The folder of the running program's file, or "." when it cannot be told.
[[nodiscard]] std::string ProgramFolder();

// The address of symbol in the module, loaded at its first use and kept for
// the rest of the run; null with the loader's reason when either is missing.
[[nodiscard]] void* ProgramModuleSymbol(const char* module, const char* symbol, std::string& why);

}  // namespace platform
