// The help windows of the evaluation screens: their keys (and what the mouse
// does), shown on F1 over the picture in the style of the editor's help, and
// the picture put back as it was once a key or a click closed the window.
#pragma once

#include <cstdint>

namespace evaluation {

enum class HelpScreen : std::uint8_t { Course, XyPlot };

// Shows the help until a key or a click comes, which is used up (Esc and t
// would leave the screen otherwise), then restores the pixels below, the
// drawing colour and the viewport.
void ShowEvaluationHelp(const std::uint8_t& colorMode, HelpScreen screen);

}  // namespace evaluation
