/*
 * Passes argv through unconverted and leaves the standard streams alone.
 */
#include "app/program_system.h"

namespace app {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

void ConnectConsole() {}

}  // namespace app
