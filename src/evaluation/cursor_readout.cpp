#include "evaluation/cursor_readout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "evaluation/course_mouse.h"
#include "evaluation/evaluation_help.h"
#include "evaluation/number_text.h"
#include "evaluation/readout_layout.h"
#include "evaluation/readout_scan.h"
#include "evaluation/readout_shown.h"
#include "evaluation/report_key.h"
#include "evaluation/screen_hardcopy.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "sheet/exact_values.h"

namespace evaluation {

namespace {

constexpr std::uint8_t kToTable = 't';
// The code left in lastKey once a key was handled and the loop goes on.
constexpr std::uint8_t kKeyHandled = platform::key::kSpace;
// "g" for "genau": a key the loop has no other use for.
constexpr std::uint8_t kToggleExact = 'g';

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

// The text of a value, made again only when the value is not the one the
// text was last made of.
const std::string& TextOf(ShownValue& shown, double value, int width, int decimals) {
    if (!shown.valueKnown ||
        std::memcmp(&shown.value, &value, sizeof value) != 0) {  // bit for bit, as -0 and NaN count
        shown.valueText = FixedText(value, width, decimals);
        shown.value = value;
        shown.valueKnown = true;
    }
    return shown.valueText;
}

void ShowInBox(const ValueBox& box, double value, ShownValue& shown) {
    const std::string text = TextOf(shown, value, box.width, box.decimals);
    const int textLeft = box.rightEnd - 8 * static_cast<int>(text.size());
    const ShownArea area{std::min(box.x1, textLeft), std::min(box.y1, box.textY),
                         std::max(box.x2, box.rightEnd - 1), std::max(box.y2, box.textY + 7)};
    if (StillShown(shown, text, area)) {
        return;
    }
    platform::SetFillStyle(1, box.color);
    platform::Bar(box.x1, box.y1, box.x2, box.y2);
    platform::SetColor(kBoxTextColor);
    platform::OutTextXY(textLeft, box.textY, text);
    RememberShown(shown, text, area);
}

// The text is drawn while the field's viewport is in force, so a value too
// long for the field is cut at its edge instead of running over the info
// box's own texts.
void ShowInField(const InfoField& field, double value, ShownValue& shown) {
    const std::string text = TextOf(shown, value, field.width, field.decimals);
    const ShownArea area{field.x1, field.y1, field.x2, field.y2};
    if (StillShown(shown, text, area)) {
        return;
    }
    platform::SetViewPort(field.x1, field.y1, field.x2, field.y2, 1);
    platform::ClearViewPort();
    platform::SetColor(kFieldTextColor);
    platform::OutTextXY(field.rightEnd - 8 * static_cast<int>(text.size()) - field.x1, 0, text);
    FullScreenViewPort();
    RememberShown(shown, text, area);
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

// Beside the heading, left of it, where nothing else is drawn; in the axis
// colour, which stands out on both backgrounds.
constexpr int kExactMarkX = 100;
constexpr int kExactMarkY = 30;
constexpr std::string_view kExactMark = "Tabelle";

void ShowExactMark(const CourseReadout& readout) {
    if (readout.exact) {
        platform::SetColor(readout.colors.AxisColor);
        platform::OutTextXY(kExactMarkX, kExactMarkY, kExactMark);
        return;
    }
    // The place was plain background (colour 0, which SetBkColor shows as
    // the background colour) before the mark came.
    const int right = kExactMarkX + 8 * static_cast<int>(kExactMark.size()) - 1;
    platform::SetFillStyle(1, 0);
    platform::Bar(kExactMarkX, kExactMarkY, right, kExactMarkY + 7);
}

struct Values {
    std::array<double, 4> series{};  // 25 °C and 35 °C volume, 25 °C and 35 °C rate
    double q10 = 0.0;
    double energy = 0.0;
};

Values PixelValues(int cx, const CourseReadout& readout) {
    const CurveKey key25 = Curve25Key(readout.colors.AxisColor, readout.colorMode);
    const CurveKey key35 = Curve35Key();
    Values values;
    values.series = {
        ReadSeries(readout.picture, cx, kVolumeScan, readout.volumeTop, key25),
        ReadSeries(readout.picture, cx, kVolumeScan, readout.volumeTop, key35),
        ReadSeries(readout.picture, cx, kRateScan, readout.rateTop, key25),
        ReadSeries(readout.picture, cx, kRateScan, readout.rateTop, key35),
    };
    Q10AndEnergy(values.series[2], values.series[3], values.q10, values.energy);
    return values;
}

Values ExactValues(int cx, const CourseReadout& readout) {
    const sheet::CourseValues exact = sheet::ExactValuesAt(readout.sheet, CursorMinutes(cx));
    Values values;
    values.series = {exact.volume25, exact.volume35, exact.rate25, exact.rate35};
    values.q10 = exact.q10;
    values.energy = exact.energy;
    return values;
}

void MoveCursor(int& cx, int delta, CourseReadout& readout, std::uint8_t& lastKey) {
    DrawCursorLine(cx, readout.colors.AxisColor);
    cx = MovedCursor(cx, delta);
    lastKey = kKeyHandled;
    DrawCursorLine(cx, readout.colors.AxisColor);
    CursorReadout(cx, readout);
}

}  // namespace

CourseReadout StartReadout(const sheet::Sheet& sheet, const EvaluationColors& colors,
                           const std::uint8_t& colorMode, double volumeTop, double rateTop) {
    CourseReadout readout;
    readout.sheet = sheet;
    readout.colors = colors;
    readout.colorMode = colorMode;
    readout.volumeTop = volumeTop;
    readout.rateTop = rateTop;
    const auto rows = static_cast<std::size_t>(kPictureBottom - kPictureTop + 1);
    platform::ViewPortType view;
    platform::GetViewSettings(view);
    if (view.x1 == 0 && view.y1 == 0) {
        // GetPixel(x, y) is then the stored pixel itself: the rows at once.
        const std::uint8_t* first =
            platform::GraphPixels() + static_cast<std::ptrdiff_t>(kPictureTop) * kScreenColumns;
        readout.picture.pixels.assign(first, first + rows * kScreenColumns);
        return readout;
    }
    readout.picture.pixels.reserve(rows * kScreenColumns);
    for (int y = kPictureTop; y <= kPictureBottom; ++y) {
        for (int x = 0; x < kScreenColumns; ++x) {
            readout.picture.pixels.push_back(static_cast<std::uint8_t>(platform::GetPixel(x, y)));
        }
    }
    return readout;
}

void CursorReadout(int cx, CourseReadout& readout) {
    std::array<ShownValue, kShownValues>& shown = readout.shown;
    ShowInField(kTimeField, CursorMinutes(cx), shown[0]);
    const Values values = readout.exact ? ExactValues(cx, readout) : PixelValues(cx, readout);
    for (std::size_t i = 0; i < values.series.size(); ++i) {
        ShowInBox(kSeriesBoxes[i], values.series[i], shown[1 + 2 * i]);
        ShowInField(kSeriesFields[i], values.series[i], shown[2 + 2 * i]);
    }
    ShowInBox(kQ10Box, values.q10, shown[9]);
    ShowInField(kQ10Field, values.q10, shown[10]);
    ShowInBox(kEnergyBox, values.energy, shown[11]);
    ShowInField(kEnergyField, values.energy, shown[12]);
    // The drawing state as the last box and field leave it, drawn or not.
    platform::SetFillStyle(1, kEnergyBox.color);
    platform::SetColor(kFieldTextColor);
    FullScreenViewPort();
}

void ToggleExact(CourseReadout& readout) {
    readout.exact = !readout.exact;
    ShowExactMark(readout);
}

void ShowCursorStart(const EvaluationColors& colors) {
    DrawCursorLine(kCursorLeft, colors.AxisColor);
    ShowStartTexts(colors);
}

void PlaceCursor(int cx, CourseReadout& readout, bool exact) {
    int at = kCursorLeft;
    std::uint8_t key = 0;
    if (exact) {
        ToggleExact(readout);
    }
    MoveCursor(at, cx - at, readout, key);
}

void RunCursorLoop(const sheet::Sheet& sheet, const EvaluationColors& colors,
                   const std::uint8_t& colorMode, double volumeTop, double rateTop,
                   std::uint8_t& lastKey, const std::string& tablePath) {
    CourseReadout readout = StartReadout(sheet, colors, colorMode, volumeTop, rateTop);
    // A mouse event typed ahead waits until the cursor is there to move.
    platform::MouseEvent event;
    bool mouseWaiting = false;
    if (platform::KeyPressed() && !(mouseWaiting = platform::TakeMouse(event))) {
        lastKey = platform::ReadKey();
    }
    int cx = kCursorLeft;
    ShowCursorStart(colors);
    CourseDrag drag;

    // One byte per pass: an extended key's 0 does nothing, its scan code acts
    // in the next pass. Only the value counts, so "M" moves like Right.
    for (;;) {
        if (mouseWaiting || platform::KeyPressed()) {
            int delta = 0;
            if (!mouseWaiting && !platform::TakeMouse(event)) {
                lastKey = platform::ReadKey();
            } else if (CourseMouseMove(event, cx, drag, delta)) {
                MoveCursor(cx, delta, readout, lastKey);
            }
            mouseWaiting = false;
        }
        switch (lastKey) {
            case platform::key::kRight:
                MoveCursor(cx, +1, readout, lastKey);
                break;
            case platform::key::kLeft:
                MoveCursor(cx, -1, readout, lastKey);
                break;
            case platform::key::kPgUp:
                MoveCursor(cx, +5, readout, lastKey);
                break;
            case platform::key::kPgDn:
                MoveCursor(cx, -5, readout, lastKey);
                break;
            case platform::key::kCtrlD:
                ScreenHardcopy();
                // A press that stopped the hardcopy is used up: dragged on,
                // it moves nothing.
                drag = CourseDrag{};
                lastKey = kKeyHandled;
                break;
            case kToggleExact:
                ToggleExact(readout);
                lastKey = kKeyHandled;
                CursorReadout(cx, readout);
                break;
            case platform::key::kF1:
                ShowEvaluationHelp(colorMode, HelpScreen::Course);
                // A press that closed the help was on the help, not in a
                // panel: dragged on, it moves nothing.
                drag = CourseDrag{};
                lastKey = kKeyHandled;
                break;
            case kReportKey:
                WriteReportForKey(sheet, sheet::SheetKind::Fermentation, tablePath, colors);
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
