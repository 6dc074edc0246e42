// The cursor read-out of the fermentation course: a dashed cursor line moved
// along the time axis, and the values read back from the curves' pixels.
#pragma once

#include <cstdint>

#include "evaluation/evaluation_colors.h"

namespace evaluation {

// Runs the cursor loop on the drawn fermentation course until 27 or 116, which
// stays in lastKey. colorMode selects how the 25 °C curves are found.
void RunCursorLoop(const EvaluationColors& colors, const std::uint8_t& colorMode, double volumeTop,
                   double rateTop, std::uint8_t& lastKey);

// Reads, computes and shows every value for cursor position cx, with the
// cursor drawn there as the loop leaves it; ends with the full-screen viewport.
void CursorReadout(int cx, double rateTop, double volumeTop, const EvaluationColors& colors,
                   const std::uint8_t& colorMode);

}  // namespace evaluation
