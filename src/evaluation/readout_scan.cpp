#include "evaluation/readout_scan.h"

#include <algorithm>

#include "evaluation/readout_hidden.h"
#include "sheet/exact_values.h"

namespace evaluation {

namespace {

constexpr int kCurve35Color = 3;
constexpr int kPanelPixels = 120;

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

int CoursePicture::At(int x, int y) const {
    if (x < 0 || x >= kScreenColumns || y < kPictureTop || y > kPictureBottom) {
        return 0;
    }
    const auto index = static_cast<std::size_t>((y - kPictureTop) * kScreenColumns + x);
    return index < pixels.size() ? pixels[index] : 0;
}

bool IsCurvePixel(const CurveKey& key, int x, int y, int color, bool hidden) {
    if (!key.sharesAxisColor) {
        return color == key.color;
    }
    // Colour 12 is what Color mode would find here too (a Q10 point above
    // its panel); the shared colour only away from everything else drawn in it.
    if (color == kCurve25Color) {
        return true;
    }
    return color == key.color && (hidden || !OnFixedDrawing(x, y));
}

bool FindCurveRow(const PanelScan& scan, const CursorColumns& columns, const CurveKey& key,
                  int& row) {
    for (int y = scan.firstRow; y >= scan.lastRow; --y) {
        const auto index = static_cast<std::size_t>(y);
        // The column beside the cursor counts as well, as it always has: on
        // the screen the cursor's XOR changes the curve's colour under its
        // dashes.
        if (IsCurvePixel(key, columns.cx, y, columns.at[index], columns.hiddenAt[index]) ||
            IsCurvePixel(key, columns.cx + 1, y, columns.next[index], columns.hiddenNext[index])) {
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
    sheet::Q10AndEnergyFromRates(rate25, rate35, q10, energy);
}

double ReadSeries(const CoursePicture& picture, int cx, const PanelScan& scan, double top,
                  const CurveKey& key) {
    CursorColumns columns;
    columns.cx = cx;
    const bool inside =
        cx >= 0 && cx + 1 < kScreenColumns && scan.lastRow >= kPictureTop &&
        scan.firstRow <= kPictureBottom &&
        picture.pixels.size() ==
            static_cast<std::size_t>((kPictureBottom - kPictureTop + 1) * kScreenColumns);
    for (int y = scan.lastRow; y <= scan.firstRow; ++y) {
        const auto index = static_cast<std::size_t>(y);
        if (inside) {
            // Both columns lie in the kept rows: read them straight.
            const std::uint8_t* row =
                &picture.pixels[static_cast<std::size_t>((y - kPictureTop) * kScreenColumns + cx)];
            columns.at[index] = row[0];
            columns.next[index] = row[1];
        } else {
            columns.at[index] = static_cast<std::uint8_t>(picture.At(cx, y));
            columns.next[index] = static_cast<std::uint8_t>(picture.At(cx + 1, y));
        }
    }
    if (key.sharesAxisColor) {
        const PixelSource drawn = [&picture](int x, int y) { return picture.At(x, y); };
        FindHiddenCurve(scan, key.color, drawn, columns);
    }
    int row = 0;
    if (!FindCurveRow(scan, columns, key, row)) {
        return 0.0;
    }
    return ValueAtRow(top, scan.baseline, row);
}

}  // namespace evaluation
