// The windowed front end on SDL2: display, keyboard, speaker.
#pragma once

#include <string>

namespace platform {

// Opens the window and installs it as the front end. On failure (no display)
// writes one line for the user into errorText and returns false.
[[nodiscard]] bool StartWindow(std::string& errorText);

}  // namespace platform
