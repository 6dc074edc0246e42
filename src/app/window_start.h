// Starting the window front end, in builds with and without SDL.
#pragma once

#include <string>

namespace app {

// Opens the window and installs it as the front end. False with one line for
// the user in errorText when there is no window (no display, or a build
// without SDL).
[[nodiscard]] bool StartWindowFrontEnd(std::string& errorText);

}  // namespace app
