// The cursor read-out of the fermentation course: a dashed cursor line moved
// along the time axis, and the values read back from the curves' pixels, or
// in the exact mode ("Tabelle") taken from the sheet along the same curves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "evaluation/evaluation_colors.h"
#include "evaluation/readout_scan.h"
#include "evaluation/readout_shown.h"
#include "sheet/sheet.h"

namespace evaluation {

inline constexpr std::size_t kShownValues = 13;

// What the read-out works from: the course's colours and scales, the sheet
// for the exact values, and the course as drawn before the loop began.
struct CourseReadout {
    sheet::Sheet sheet;
    EvaluationColors colors;
    std::uint8_t colorMode = 1;
    double volumeTop = 0.0;
    double rateTop = 0.0;
    CoursePicture picture;
    bool exact = false;  // "Tabelle": the values from the sheet, not the pixels
    // What each field and box shows: the time field, the four series (box,
    // then field), Q10 (box, field) and E (box, field).
    std::array<ShownValue, kShownValues> shown{};
};

// The read-out of the course just drawn on the screen; keeps its picture.
[[nodiscard]] CourseReadout StartReadout(const sheet::Sheet& sheet, const EvaluationColors& colors,
                                         const std::uint8_t& colorMode, double volumeTop,
                                         double rateTop);

// Runs the cursor loop on the drawn fermentation course until 27 or 116, which
// stays in lastKey. colorMode selects how the 25 °C curves are found; "r"
// writes the lab report beside the table at tablePath.
void RunCursorLoop(const sheet::Sheet& sheet, const EvaluationColors& colors,
                   const std::uint8_t& colorMode, double volumeTop, double rateTop,
                   std::uint8_t& lastKey, const std::string& tablePath = {});

// The start of the cursor loop: the cursor at x 60 and the boxes with their
// starting texts.
void ShowCursorStart(const EvaluationColors& colors);

// After ShowCursorStart: the cursor moved from x 60 to cx (held within
// 60 ... 585) with its read-out, the screen as the loop leaves it when the
// user's keys have brought the cursor there (with "g" first when exact).
void PlaceCursor(int cx, CourseReadout& readout, bool exact);

// Reads, computes and shows every value for cursor position cx, with the
// cursor drawn there as the loop leaves it; ends with the full-screen viewport.
// Fields and boxes whose value and pixels are still as this read-out last
// drew them are left as they are.
void CursorReadout(int cx, CourseReadout& readout);

// Switches between the pixel read-out and the exact one, showing "Tabelle"
// beside the heading while exact; the read-out itself is left to the caller.
void ToggleExact(CourseReadout& readout);

}  // namespace evaluation
