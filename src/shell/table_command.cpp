#include "shell/table_command.h"

namespace shell {

// Placeholders until the table command lands: back to the idle main screen.
void TableMenuPhase(AppState&) {}
void TableActionPhase(AppState& app) { app.LastKey = 27; }

}  // namespace shell
