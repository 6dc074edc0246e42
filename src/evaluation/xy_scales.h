// The numbers behind the xy plot: the axis maxima taken from the sheet, the
// step of one axis tick, the tick label texts and the pixel of a data point.
// Pure functions, so each rule can be checked without drawing.
#pragma once

#include <string>

#include "sheet/sheet.h"

namespace evaluation {

// The step of one of the ten ticks of an axis whose largest value is max, and
// that maximum as the label rule sees it afterwards (one more above 10).
struct AxisScale {
    double step = 0.1;
    double max = 0.0;
};
// Up to 1: step 0.1, so a maximum of exactly 1 sits on the last tick. Above
// 1: step 1. Above 10: the maximum grows by 1 and the step is
// Round(max / 10 + 0.45), halves away from zero.
[[nodiscard]] AxisScale AxisStep(double max);

// Largest x: column 2, rows 3 to 25, at least 0.
[[nodiscard]] double XMaximum(const sheet::Sheet& sheet);
// Largest y: cell (3, 3), then columns 3 to 6 over rows 4 to 22.
[[nodiscard]] double YMaximum(const sheet::Sheet& sheet);

// Label of the x tick of value v: one decimal ("0.1", "1.0", "10.0").
[[nodiscard]] std::string XLabelText(double v);
// Label of the y tick of value v, right-justified in 3 characters: one
// decimal when the scale's maximum is below 10, else v rounded to whole.
[[nodiscard]] std::string YLabelText(double v, const AxisScale& yScale);

// The pixel of the point (x, y): x 60 + x * 45 / xStep, y 170 - y * 12 / yStep,
// each truncated toward zero and held within the 16-bit coordinate range.
// False when a coordinate is no number at all.
[[nodiscard]] bool XyPoint(double x, double y, double xStep, double yStep, int& px, int& py);

}  // namespace evaluation
