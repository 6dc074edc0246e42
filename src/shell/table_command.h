// The table command (code 20): the Tabelle menu, the file choice, and the
// table edit with its save.
#pragma once

#include <cstdint>
#include <string>

#include "shell/app_state.h"

namespace shell {

void TableMenuPhase(AppState& app);
// The SheetKind a file name's extension tells (1 fermentation, 2 xy), or 0.
[[nodiscard]] std::int16_t SheetKindOfFileName(const std::string& fileName);
// Leaves in app.LastKey the key that ended the editor, or 27.
void TableActionPhase(AppState& app);

}  // namespace shell
