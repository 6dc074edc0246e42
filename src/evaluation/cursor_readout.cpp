#include "evaluation/cursor_readout.h"

#include <array>
#include <string>
#include <string_view>

#include "evaluation/number_text.h"
#include "evaluation/readout_hidden.h"
#include "evaluation/readout_layout.h"
#include "evaluation/readout_scan.h"
#include "evaluation/screen_hardcopy.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/keys.h"

namespace evaluation {

namespace {

constexpr std::uint8_t kToTable = 't';
// The code left in lastKey once a key was handled and the loop goes on.
constexpr std::uint8_t kKeyHandled = platform::key::kSpace;

// The cursor's three pieces, one per panel, each drawn from its lower end up.
struct CursorPiece {
    int yFrom, yTo;
};
constexpr std::array<CursorPiece, 3> kCursorPieces{{{438, 360}, {319, 200}, {168, 50}}};

// Dashed and in XOR, so drawing it a second time at the same place removes it.
void DrawCursorLine(int cx, int axisColor) {
    platform::SetColor(axisColor);
    platform::SetLineStyle(platform::DashedLn, 0, platform::NormWidth);
    platform::SetWriteMode(platform::XorPut);
    for (const CursorPiece& piece : kCursorPieces) {
        platform::Line(cx, piece.yFrom, cx, piece.yTo);
    }
}

void FullScreenViewPort() {
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), 1);
}

void ShowInBox(const ValueBox& box, double value) {
    platform::SetFillStyle(1, box.color);
    platform::Bar(box.x1, box.y1, box.x2, box.y2);
    const std::string text = FixedText(value, box.width, box.decimals);
    platform::SetColor(kBoxTextColor);
    platform::OutTextXY(box.rightEnd - 8 * static_cast<int>(text.size()), box.textY, text);
}

// The text is drawn while the field's viewport is in force, so a value too
// long for the field is cut at its edge instead of running over the info
// box's own texts.
void ShowInField(const InfoField& field, double value) {
    const std::string text = FixedText(value, field.width, field.decimals);
    platform::SetViewPort(field.x1, field.y1, field.x2, field.y2, 1);
    platform::ClearViewPort();
    platform::SetColor(kFieldTextColor);
    platform::OutTextXY(field.rightEnd - 8 * static_cast<int>(text.size()) - field.x1, 0, text);
    FullScreenViewPort();
}

void ShowStartText(const ValueBox& box, std::string_view text, int color) {
    platform::SetFillStyle(1, box.color);
    platform::Bar(box.x1, box.y1, box.x2, box.y2);
    platform::SetColor(color);
    platform::OutTextXY(box.rightEnd - 8 * static_cast<int>(text.size()), box.textY, text);
}

// The boxes before the first move; the info box keeps its placeholders.
void ShowStartTexts(const EvaluationColors& colors) {
    ShowStartText(kSeriesBoxes[0], "0", kBoxTextColor);
    ShowStartText(kSeriesBoxes[1], "0", kBoxTextColor);
    ShowStartText(kSeriesBoxes[2], "0.0", kBoxTextColor);
    ShowStartText(kSeriesBoxes[3], "0.0", kBoxTextColor);
    ShowStartText(kQ10Box, "0.0", colors.BackgroundColor);
    ShowStartText(kEnergyBox, "0", colors.BackgroundColor);
}

// Which rows of column cx the cursor's dashes cover, as the graphics layer
// draws them: two more XOR drawings leave the screen as it was and show
// exactly the pixels the cursor changes.
void FindCursorDashes(CursorColumns& columns, int axisColor) {
    DrawCursorLine(columns.cx, axisColor);
    for (int y = 0; y < kScreenRows; ++y) {
        const auto index = static_cast<std::size_t>(y);
        columns.dash[index] = platform::GetPixel(columns.cx, y) != columns.at[index];
    }
    DrawCursorLine(columns.cx, axisColor);
}

CursorColumns ReadCursorColumns(int cx, const PanelScan& scan, const CurveKey& key, int axisColor) {
    CursorColumns columns;
    columns.cx = cx;
    // A plain key is looked for on the panel's rows only; a key sharing the
    // axis colour needs the whole column to tell the cursor's dashes.
    const int fromY = key.sharesAxisColor ? 0 : scan.lastRow;
    const int toY = key.sharesAxisColor ? kScreenRows - 1 : scan.firstRow;
    for (int y = fromY; y <= toY; ++y) {
        const auto index = static_cast<std::size_t>(y);
        columns.at[index] = static_cast<std::uint8_t>(platform::GetPixel(cx, y));
        columns.next[index] = static_cast<std::uint8_t>(platform::GetPixel(cx + 1, y));
    }
    if (key.sharesAxisColor) {
        FindCursorDashes(columns, axisColor);
        // The screen as the curves left it, under the cursor's dashes too.
        const PixelSource drawn = [&columns, axisColor](int x, int y) {
            const int color = platform::GetPixel(x, y);
            const bool dash = x == columns.cx && y >= 0 && y < kScreenRows &&
                              columns.dash[static_cast<std::size_t>(y)];
            return dash ? color ^ axisColor : color;
        };
        FindHiddenCurve(scan, key.color, drawn, columns);
    }
    return columns;
}

// The columns are read afresh for each series: showing a value clears its
// info-box field, and the next series is read from the screen as it is then.
double ReadSeries(int cx, const PanelScan& scan, double top, const CurveKey& key, int axisColor) {
    const CursorColumns columns = ReadCursorColumns(cx, scan, key, axisColor);
    int row = 0;
    if (!FindCurveRow(scan, columns, key, row)) {
        return 0.0;
    }
    return ValueAtRow(top, scan.baseline, row);
}

void MoveCursor(int& cx, int delta, double rateTop, double volumeTop,
                const EvaluationColors& colors, const std::uint8_t& colorMode,
                std::uint8_t& lastKey) {
    DrawCursorLine(cx, colors.AxisColor);
    cx = MovedCursor(cx, delta);
    lastKey = kKeyHandled;
    DrawCursorLine(cx, colors.AxisColor);
    CursorReadout(cx, rateTop, volumeTop, colors, colorMode);
}

}  // namespace

void CursorReadout(int cx, double rateTop, double volumeTop, const EvaluationColors& colors,
                   const std::uint8_t& colorMode) {
    ShowInField(kTimeField, CursorMinutes(cx));

    const CurveKey key25 = Curve25Key(colors.AxisColor, colorMode);
    const CurveKey key35 = Curve35Key();
    struct Series {
        const PanelScan& scan;
        double top;
        const CurveKey& key;
    };
    const std::array<Series, 4> series{{
        {kVolumeScan, volumeTop, key25},
        {kVolumeScan, volumeTop, key35},
        {kRateScan, rateTop, key25},
        {kRateScan, rateTop, key35},
    }};
    std::array<double, 4> values{};
    for (std::size_t i = 0; i < series.size(); ++i) {
        values[i] = ReadSeries(cx, series[i].scan, series[i].top, series[i].key, colors.AxisColor);
        ShowInBox(kSeriesBoxes[i], values[i]);
        ShowInField(kSeriesFields[i], values[i]);
    }

    double q10 = 0.0;
    double energy = 0.0;
    Q10AndEnergy(values[2], values[3], q10, energy);
    ShowInBox(kQ10Box, q10);
    ShowInField(kQ10Field, q10);
    ShowInBox(kEnergyBox, energy);
    ShowInField(kEnergyField, energy);
}

void ShowCursorStart(const EvaluationColors& colors) {
    DrawCursorLine(kCursorLeft, colors.AxisColor);
    ShowStartTexts(colors);
}

void PlaceCursor(int cx, double rateTop, double volumeTop, const EvaluationColors& colors,
                 const std::uint8_t& colorMode) {
    // The loop's first move ends left of the info-box fields (at x 65 at
    // most), and its read-out clears them with whatever curve ran through
    // them. Every later read-out finds them cleared, so a move from x 61 to
    // cx leaves the screen as any way of getting to cx would.
    int at = kCursorLeft;
    std::uint8_t key = 0;
    MoveCursor(at, +1, rateTop, volumeTop, colors, colorMode, key);
    MoveCursor(at, cx - at, rateTop, volumeTop, colors, colorMode, key);
}

void RunCursorLoop(const EvaluationColors& colors, const std::uint8_t& colorMode, double volumeTop,
                   double rateTop, std::uint8_t& lastKey) {
    if (platform::KeyPressed()) {
        lastKey = platform::ReadKey();
    }
    int cx = kCursorLeft;
    ShowCursorStart(colors);

    // One byte per pass: an extended key's 0 does nothing, its scan code acts
    // in the next pass. Only the value counts, so "M" moves like Right.
    for (;;) {
        if (platform::KeyPressed()) {
            lastKey = platform::ReadKey();
        }
        switch (lastKey) {
            case platform::key::kRight:
                MoveCursor(cx, +1, rateTop, volumeTop, colors, colorMode, lastKey);
                break;
            case platform::key::kLeft:
                MoveCursor(cx, -1, rateTop, volumeTop, colors, colorMode, lastKey);
                break;
            case platform::key::kPgUp:
                MoveCursor(cx, +5, rateTop, volumeTop, colors, colorMode, lastKey);
                break;
            case platform::key::kPgDn:
                MoveCursor(cx, -5, rateTop, volumeTop, colors, colorMode, lastKey);
                break;
            case platform::key::kCtrlD:
                ScreenHardcopy();
                lastKey = kKeyHandled;
                break;
            case kToTable:
            case platform::key::kEsc:
                platform::SetWriteMode(platform::CopyPut);
                platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
                return;
            default:
                break;
        }
    }
}

}  // namespace evaluation
