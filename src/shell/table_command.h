// The table command (code 20): the Tabelle menu, the file choice, and the
// table edit with its save.
#pragma once

#include <cstdint>
#include <string>

#include "shell/app_state.h"

namespace shell {

void TableMenuPhase(AppState& app);
// Leaves in app.LastKey the key that ended the editor, or 27.
void TableActionPhase(AppState& app);

}  // namespace shell
