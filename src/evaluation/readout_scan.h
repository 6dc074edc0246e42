// How the cursor read-out finds a curve at the cursor: the panel rows it
// scans, which pixels count as the curve, and how a pixel row becomes a
// value. The read-out looks at the course as its drawing left it, kept when
// the cursor loop starts, so neither the cursor nor a cleared info-box field
// hides a curve from it. Pure functions over copied pixels, so every rule
// can be checked without a screen.
//
// The 25 °C curves are colour 12 in Color mode. In Mono they share colour 1
// with the axes and the info-box frame, so there a colour-1 pixel counts
// only off that fixed drawing, or where the curve is known to run over it.
// Colour 12 still counts, as in Color mode.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace evaluation {

inline constexpr int kCursorLeft = 60;
inline constexpr int kCursorRight = 585;
inline constexpr int kScreenRows = 480;
inline constexpr int kScreenColumns = 640;

// The rows of one panel, scanned from firstRow upward to lastRow; startRow
// is where its curves begin at x 60, or -1 when that depends on the data.
struct PanelScan {
    int firstRow;
    int lastRow;
    int baseline;
    int startRow;
};
inline constexpr PanelScan kVolumeScan{169, 50, 170, -1};
inline constexpr PanelScan kRateScan{320, 200, 320, 320};

// The rows of the course that a read-out looks at, from the volume panel's
// top to the rate panel's baseline, as the drawing left them: before any
// cursor, box or read-out was drawn.
inline constexpr int kPictureTop = 50;
inline constexpr int kPictureBottom = 320;
struct CoursePicture {
    std::vector<std::uint8_t> pixels;  // kScreenColumns a row, from kPictureTop
    // The colour at (x, y); 0 outside the kept rows.
    [[nodiscard]] int At(int x, int y) const;
};

// The two pixel columns at the cursor, cx and cx + 1, in the course picture,
// and the pixels on the fixed drawing that are known to carry the curve all
// the same.
struct CursorColumns {
    int cx = kCursorLeft;
    std::array<std::uint8_t, kScreenRows> at{};
    std::array<std::uint8_t, kScreenRows> next{};
    std::array<bool, kScreenRows> hiddenAt{};
    std::array<bool, kScreenRows> hiddenNext{};
};

// What a curve pixel looks like. A plain key matches its colour only; a key
// that shares the axis colour passes over what else is drawn in that colour.
struct CurveKey {
    int color = 12;
    bool sharesAxisColor = false;
};
inline constexpr int kCurve25Color = 12;

// The key for the 25 °C curves in this colour mode (axisColor: AxisColor).
[[nodiscard]] CurveKey Curve25Key(int axisColor, std::uint8_t colorMode);
// The key for the 35 °C curves, colour 3 in both modes.
[[nodiscard]] CurveKey Curve35Key();

// Pixels of the fixed drawing that Mono mode draws in colour 1 inside the
// scanned area: the 3-pixel axes of the volume and the rate panel and the
// frame of the info box.
[[nodiscard]] bool OnFixedDrawing(int x, int y);
// Does pixel (x, y) of this colour belong to the curve? hidden: whether the
// curve is known to run there although the pixel lies on the fixed drawing.
[[nodiscard]] bool IsCurvePixel(const CurveKey& key, int x, int y, int color, bool hidden);

// The first row, from the bottom up, where either column shows the curve;
// false when none does.
[[nodiscard]] bool FindCurveRow(const PanelScan& scan, const CursorColumns& columns,
                                const CurveKey& key, int& row);

// The value of a curve found at row: top x (baseline - row) / 120, not more
// than top.
[[nodiscard]] double ValueAtRow(double top, int baseline, int row);

// The time at the cursor in minutes: 0.12 minutes per pixel from x 60.
[[nodiscard]] double CursorMinutes(int cx);

// The cursor after a move by delta, held within 60 ... 585.
[[nodiscard]] int MovedCursor(int cx, int delta);

// Q10 and E (kJ) from the two rates: both 0 unless both rates are positive.
void Q10AndEnergy(double rate25, double rate35, double& q10, double& energy);

// The value of one series at the cursor, read from the course picture.
[[nodiscard]] double ReadSeries(const CoursePicture& picture, int cx, const PanelScan& scan,
                                double top, const CurveKey& key);

}  // namespace evaluation
