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

// The start of the cursor loop: the cursor at x 60 and the boxes with their
// starting texts.
void ShowCursorStart(const EvaluationColors& colors);

// After ShowCursorStart: the cursor moved from x 60 to cx (held within
// 60 ... 585) with its read-out, the screen as the loop leaves it when the
// user's keys have brought the cursor there.
void PlaceCursor(int cx, double rateTop, double volumeTop, const EvaluationColors& colors,
                 const std::uint8_t& colorMode);

// Reads, computes and shows every value for cursor position cx, with the
// cursor drawn there as the loop leaves it; ends with the full-screen viewport.
void CursorReadout(int cx, double rateTop, double volumeTop, const EvaluationColors& colors,
                   const std::uint8_t& colorMode);

}  // namespace evaluation
