// The evaluation command (code 30): the Auswertung menu and the evaluation run
// on the sheet in memory.
#pragma once

#include "shell/app_state.h"

namespace shell {

void EvaluationMenuPhase(AppState& app);
// May pass on to the table command's action phase (116 with a chosen file).
void EvaluationActionPhase(AppState& app);

}  // namespace shell
