#include "shell/evaluation_command.h"

namespace shell {

// Placeholders until the evaluation command lands: back to the idle main screen.
void EvaluationMenuPhase(AppState&) {}
void EvaluationActionPhase(AppState& app) { app.LastKey = 27; }

}  // namespace shell
