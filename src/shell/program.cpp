#include "shell/program.h"

#include "shell/app_state.h"

namespace shell {

AppState App;

int RunProgram() { return 0; }

}  // namespace shell
