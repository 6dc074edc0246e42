// An evaluation screen drawn for a picture instead of the user: the same
// drawing as on the screen, stopped where the key loop would begin, so a
// report shows exactly what the program shows.
#pragma once

#include <cstdint>
#include <string>

#include "evaluation/show_evaluation.h"
#include "sheet/sheet.h"

namespace evaluation {

inline constexpr int kNoCursor = -1;

// Starts the graphics screen and draws the evaluation of that kind as it
// stands when its key loop starts.
// With cursorX of 60 ... 585 the course shows the cursor moved there with its
// read-out, the exact one ("Tabelle") when exact. Leaves the graphics screen
// open for the caller to read.
void DrawEvaluationPicture(const sheet::Sheet& sheet, EvaluationKind kind,
                           const std::uint8_t& colorMode, const std::string& fileName, int cursorX,
                           bool exact = false);

// The cursor's x for a time of the course in minutes (0.12 minutes a pixel).
[[nodiscard]] int CursorXForMinutes(double minutes);

}  // namespace evaluation
