#include "evaluation/readout_scan.h"

#include <algorithm>

#include "evaluation/number_text.h"
#include "evaluation/readout_layout.h"

namespace evaluation {

namespace {

constexpr int kCurve35Color = 3;
constexpr int kPanelPixels = 120;
constexpr double kEnergyFactor = 175.491;

struct PixelRect {
    int x1, y1, x2, y2;
    [[nodiscard]] constexpr bool Holds(int x, int y) const {
        return x >= x1 && x <= x2 && y >= y1 && y <= y2;
    }
};

// The 3-pixel axes cover one pixel on each side of their centre line; the
// info box is a 1-pixel frame.
constexpr std::array<PixelRect, 8> kFixedDrawing{{
    {59, 50, 61, 170},     // volume value axis
    {60, 169, 585, 171},   // volume baseline
    {59, 200, 61, 320},    // rate value axis
    {60, 319, 585, 321},   // rate baseline
    {470, 22, 627, 22},    // info box, top
    {470, 130, 627, 130},  // info box, bottom
    {470, 22, 470, 130},   // info box, left
    {627, 22, 627, 130},   // info box, right
}};

}  // namespace

CurveKey Curve25Key(int axisColor, std::uint8_t colorMode) {
    if (colorMode != 0) {
        return CurveKey{kCurve25Color, false};
    }
    return CurveKey{axisColor, true};
}

CurveKey Curve35Key() {
    return CurveKey{kCurve35Color, false};
}

bool OnFixedDrawing(int x, int y) {
    return std::any_of(kFixedDrawing.begin(), kFixedDrawing.end(),
                       [x, y](const PixelRect& rect) { return rect.Holds(x, y); });
}

bool InInfoField(int x, int y) {
    return std::any_of(kAllFields.begin(), kAllFields.end(), [x, y](const InfoField& field) {
        return PixelRect{field.x1, field.y1, field.x2, field.y2}.Holds(x, y);
    });
}

bool IsCurvePixel(const CurveKey& key, int x, int y, int color, bool dash, bool hidden) {
    if (!key.sharesAxisColor) {
        return color == key.color;
    }
    // Colour 12 is what Color mode would find here too (a Q10 point above
    // its panel); the shared colour only away from everything else drawn in it.
    if (color == kCurve25Color) {
        return true;
    }
    return color == key.color && !dash && !InInfoField(x, y) && (hidden || !OnFixedDrawing(x, y));
}

bool FindCurveRow(const PanelScan& scan, const CursorColumns& columns, const CurveKey& key,
                  int& row) {
    for (int y = scan.firstRow; y >= scan.lastRow; --y) {
        const auto index = static_cast<std::size_t>(y);
        // The cursor's XOR changes the curve's colour under its dashes, so the
        // column beside it is looked at as well.
        if (IsCurvePixel(key, columns.cx, y, columns.at[index], columns.dash[index],
                         columns.hiddenAt[index]) ||
            IsCurvePixel(key, columns.cx + 1, y, columns.next[index], false,
                         columns.hiddenNext[index])) {
            row = y;
            return true;
        }
    }
    return false;
}

double ValueAtRow(double top, int baseline, int row) {
    return std::min(top, top * (baseline - row) / kPanelPixels);
}

double CursorMinutes(int cx) {
    return (cx - kCursorLeft) * 60.0 / 500.0;
}

int MovedCursor(int cx, int delta) {
    return std::clamp(cx + delta, kCursorLeft, kCursorRight);
}

void Q10AndEnergy(double rate25, double rate35, double& q10, double& energy) {
    q10 = 0.0;
    energy = 0.0;
    if (rate25 > 0.0 && rate35 > 0.0) {
        q10 = rate35 / rate25;
        energy = kEnergyFactor * LogBase(10.0, q10);
    }
}

}  // namespace evaluation
