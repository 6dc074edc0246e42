// A small framed message in the middle of the screen for things the user must
// know (a file that cannot be opened, a save that failed), closed by a key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

// Shows the lines (code page 437, each cut to 70 characters) and a last line
// "Weiter mit einer Taste" in a ShadowFrame, in the colours of the info
// window, then waits for a key and reads it (an extended key whole, so that
// nothing of it is left for the caller). Leaves the interior as the window;
// the caller redraws what the message covered.
void MessageWindow(const std::uint8_t& colorMode, const std::vector<std::string>& cp437Lines);

// The same window with lastLine in place of "Weiter mit einer Taste", and
// without waiting: for a question whose keys the caller reads.
void ShowMessage(const std::uint8_t& colorMode, const std::vector<std::string>& cp437Lines,
                 const std::string& lastLine);

}  // namespace shell
