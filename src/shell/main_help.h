// The help window of the main screen: its keys and what the mouse does there,
// shown on F1 until a key or a click comes.
#pragma once

#include <cstdint>

namespace shell {

// Draws the help window over the main screen and returns once a key is
// waiting, which stays waiting for the main loop, or a click closed it. The
// caller redraws the main screen.
void ShowMainHelp(const std::uint8_t& colorMode);

}  // namespace shell
