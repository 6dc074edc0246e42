/*
 * Turns the sheet's x and y columns into axis maxima, tick steps, label texts and pixels for the
 * xy plot. The largest value of an axis goes through AxisStep; its step then scales the points in
 * XyPoint, and the whole AxisScale decides how the y labels look. Nothing is stored between calls,
 * so the caller must pass the same steps for labels and points.
 */
#include "evaluation/xy_scales.h"

#include <cmath>

#include "evaluation/number_text.h"
#include "evaluation/scales.h"

namespace evaluation {

namespace {

constexpr int kXColumn = 2;
constexpr int kFirstYColumn = 3;
constexpr int kLastYColumn = 6;
// These four must match the tick distances and origin in xy_plot.cpp, or the curves no longer fit
// the drawn ticks.
constexpr int kXPixelsPerStep = 45;
constexpr int kYPixelsPerStep = 12;
constexpr int kOriginX = 60;
constexpr int kOriginY = 170;

}  // namespace

AxisScale AxisStep(double max) {
    AxisScale scale{0.1, max};
    if (max > 1.0) {
        scale.step = 1.0;
    }
    if (max > 10.0) {
        scale.max = max + 1.0;
        // Ten ticks still reach the largest value: 19 gives 20 / 10 + 0.45 = 2.45, so step 2 and
        // an axis up to 20.
        scale.step = std::round(scale.max / 10.0 + 0.45);
    }
    return scale;
}

double XMaximum(const sheet::Sheet& sheet) {
    // Starting at 0 keeps an empty or negative column at 0, for which AxisStep still gives a
    // usable step of 0.1.
    double max = 0.0;
    for (int row = 3; row <= 25; ++row) {
        const double x = sheet::CellNumber(sheet, kXColumn, row);
        if (x > max) {
            max = x;
        }
    }
    return max;
}

double YMaximum(const sheet::Sheet& sheet) {
    double max = sheet::CellNumber(sheet, kFirstYColumn, 3);
    for (int column = kFirstYColumn; column <= kLastYColumn; ++column) {
        for (int row = 4; row <= 22; ++row) {
            const double y = sheet::CellNumber(sheet, column, row);
            if (y > max) {
                max = y;
            }
        }
    }
    return max;
}

std::string XLabelText(double v) {
    return FixedText(v, 0, 1);
}

std::string YLabelText(double v, const AxisScale& yScale) {
    if (yScale.max < 10.0) {
        return FixedText(v, 3, 1);
    }
    return FixedText(std::round(v), 3, 0);
}

bool XyPoint(double x, double y, double xStep, double yStep, int& px, int& py) {
    int column = 0;
    int row = 0;
    if (!PixelFromValue(x * kXPixelsPerStep / xStep + kOriginX, column) ||
        !PixelFromValue(kOriginY - y * kYPixelsPerStep / yStep, row)) {
        return false;
    }
    // Written only once both conversions succeeded, so a failed point leaves px and py alone. With
    // both steps 1, the point (5, 3) lands at 285, 134.
    px = column;
    py = row;
    return true;
}

}  // namespace evaluation
