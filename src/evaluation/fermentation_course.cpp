/*
 * Turns the readings of a sheet into the course picture. DrawFermentationCourse reads the data
 * once, then treats the volume and the rate panel alike: frame, a step per value tick taken from
 * the largest value, labels for that step, and the 25 °C curve followed by the 35 °C curve. Labels
 * and curves must use the same step, or the axis would not match the curves. Colour and line style
 * are drawing state that carries over from call to call, so each helper sets its colour, and a
 * changed line style is set back to solid.
 */
#include "evaluation/fermentation_course.h"

#include <array>

#include "cp437/cp437.h"
#include "evaluation/number_text.h"
#include "evaluation/q10_panel.h"
#include "evaluation/scales.h"
#include "platform/graphics.h"

namespace evaluation {

namespace {

using Column = std::array<double, kLastRow + 1>;

// The time axis has 25 pixels per 3 minutes from x 60, so 60 minutes lie at x 560 and the right
// end, 585, is one step further.
constexpr int kPanelLeft = 60;
constexpr int kPanelRight = 585;
// Ten value ticks of 12 pixels make 120 pixels, the distance from baseline to top in both panels
// (170 - 50 and 320 - 200). Changing one of these numbers means changing the others.
constexpr int kTickPixels = 12;
constexpr int kInfoTextColor = 14;
constexpr int kInfoX = 478;
// The label's 8 characters of 8 pixels end at x 542, and ten more end at 622, inside the frame at
// 627; an eleventh would reach 630.
constexpr std::size_t kShownNameMax = 10;  // what fits between "Datei:  " and the box frame

struct PanelGeometry {
    int baseline;
    int top;
    int timeLabelY;
    int timeCaptionY;
    const char* caption;
    int captionX;
    int captionY;
};

constexpr PanelGeometry kVolumePanel{170, 50, 178, 186, "Volumen", 40, 39};
constexpr PanelGeometry kRatePanel{320, 200, 328, 336, "Geschwindigkeit", 30, 189};

void DrawTitleAndInfoBox(const EvaluationColors& colors, const std::string& fileName) {
    platform::SetColor(colors.FrameColor);
    platform::OutTextXY(170, 30, cp437::FromUtf8("Zeitlicher Ablauf der Hefegärung"));
    platform::Line(165, 40, 430, 40);
    platform::Rectangle(470, 22, 627, 130);

    // The "0.00" fields are placeholders until the first read-out.
    platform::SetColor(kInfoTextColor);
    platform::OutTextXY(kInfoX, 28, "Datei:  " + ShownFileName(fileName));
    platform::OutTextXY(kInfoX, 38, "Zeit :  0.00  min");
    platform::OutTextXY(kInfoX, 55, cp437::FromUtf8("      25°C    35°C"));
    platform::OutTextXY(kInfoX, 65, "Vol.  0.00    0.00");
    platform::OutTextXY(kInfoX, 75, "V     0.00    0.00");
    platform::OutTextXY(kInfoX, 100, "Q    :     0.00");
    platform::OutTextXY(kInfoX, 115, "E    :     0.00 kJ");
    // The index of each symbol is a separate text, 3 pixels lower, placed in the blanks that the
    // lines above leave between the letter and the colon.
    platform::OutTextXY(488, 103, "10");
    platform::OutTextXY(488, 118, "A");
}

void DrawLegend(const EvaluationColors& colors, const std::uint8_t& colorMode) {
    platform::SetColor(colorMode != 0 ? colors.LegendColor : kInfoTextColor);
    platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
    platform::Line(60, 463, 100, 463);
    platform::SetLineStyle(platform::CenterLn, 0, platform::NormWidth);
    platform::Line(180, 463, 220, 463);
    // Back to solid before leaving, since the panels that follow would otherwise inherit the
    // dashed style.
    platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
    platform::SetColor(colors.AxisColor);
    platform::OutTextXY(105, 460, cp437::FromUtf8("25°C"));
    platform::OutTextXY(225, 460, cp437::FromUtf8("35°C"));
}

void DrawPanelFrame(const PanelGeometry& panel, const EvaluationColors& colors) {
    platform::SetColor(colors.AxisColor);
    platform::SetLineStyle(platform::SolidLn, 0, platform::ThickWidth);
    platform::Line(kPanelLeft, panel.baseline, kPanelRight, panel.baseline);
    platform::Line(kPanelLeft, panel.baseline, kPanelLeft, panel.top);
    // The axes are thick, the ticks thin. The switch has to come before DrawTimeAxis, which draws
    // in whatever style and colour are current.
    platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
    DrawTimeAxis(panel.baseline, panel.timeLabelY, panel.timeCaptionY);
    platform::OutTextXY(panel.captionX, panel.captionY, panel.caption);
    for (int i = 1; i <= 10; ++i) {
        const int y = panel.baseline - kTickPixels * i;
        platform::Line(kPanelLeft, y, kPanelLeft - 5, y);
    }
}

// Ten labels ending at x 50, one per value tick, in the axis colour.
void DrawValueLabels(const PanelGeometry& panel, double step, const EvaluationColors& colors) {
    platform::SetColor(colors.AxisColor);
    for (int i = 1; i <= 10; ++i) {
        const std::string text = ScaleLabel(step, i);
        // Right-justified by moving the start 8 pixels left per character: a text of 3 characters
        // starts at x 26 and ends at 50. The - 3 centres the glyph's height on the tick.
        platform::OutTextXY(50 - 8 * static_cast<int>(text.size()),
                            panel.baseline - 3 - kTickPixels * i, text);
    }
}

// The y of a value on a panel, held within the coordinate range; the baseline
// for a value that is no number.
int PanelY(int baseline, double value, double step) {
    int y = baseline;
    // With baseline 170, step 0.5 and value 2.0 this is 170 - 2.0 * 12 / 0.5 = 122. A larger value
    // has a smaller y, as y grows downwards.
    if (!PixelFromValue(baseline - value * kTickPixels / step, y)) {
        y = baseline;
    }
    return y;
}

// A row without a positive volume is left out, so the line joins the last
// drawn point straight to the next positive one.
void DrawVolumeCurve(const Column& v, double step, int color) {
    platform::SetColor(color);
    const int baseline = kVolumePanel.baseline;
    platform::MoveTo(kPanelLeft, PanelY(baseline, v[kFirstRow], step));
    for (int row = kFirstRow + 1; row <= kLastRow; ++row) {
        const double value = v[static_cast<std::size_t>(row)];
        if (value > 0.0) {
            platform::LineTo(TimeX(row), PanelY(baseline, value, step));
        }
    }
}

// Each rate curve starts at rate 0 at time 0; an interval that ends on an
// empty reading, or whose rate is negative, is left out.
void DrawRateCurve(const Column& v, double step, int color) {
    platform::SetColor(color);
    const int baseline = kRatePanel.baseline;
    platform::MoveTo(kPanelLeft, baseline);
    // Interval r runs from row r to row r + 1 and is plotted at its end, so the loop stops one row
    // early to keep r + 1 inside the column.
    for (int r = kFirstRow; r <= kLastRow - 1; ++r) {
        // Kept as a double until the tests are done: a negative rate gives a y below the baseline
        // and is dropped by y <= baseline before any conversion to a pixel.
        const double y = baseline - Rate(v, r) * kTickPixels / step;
        int pixel = baseline;
        if (v[static_cast<std::size_t>(r + 1)] != 0.0 && y <= baseline &&
            PixelFromValue(y, pixel)) {
            platform::LineTo(TimeX(r + 1), pixel);
        }
    }
}

}  // namespace

std::string ShownFileName(std::string_view fileName) {
    const std::size_t point = fileName.find('.');
    if (point == std::string_view::npos) {
        return {};
    }
    // The cut is at the first point, so "a.b.dat" shows as "a". Blanks are removed before the cut
    // to ten characters, so padding does not use up the room.
    std::string_view name = fileName.substr(0, point);
    while (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    return std::string(name.substr(0, kShownNameMax));
}

void DrawTimeAxis(int baseline, int labelY, int captionY) {
    for (int i = 1; i <= 20; ++i) {
        const int x = kPanelLeft + 25 * i;
        platform::Line(x, baseline, x, baseline + 5);
        // The two-digit label is 16 pixels wide, so starting 7 to the left centres it: tick 1 at x
        // 85 reads "03", tick 20 at x 560 reads "60".
        platform::OutTextXY(x - 7, labelY, TwoDigitText(3 * i));
    }
    platform::OutTextXY(550, captionY, "Zeit[min]");
}

int Curve25Color(const EvaluationColors& colors, const std::uint8_t& colorMode) {
    return colorMode != 0 ? 12 : colors.AxisColor;
}

void DrawFermentationCourse(const sheet::Sheet& sheet, const EvaluationColors& colors,
                            const std::uint8_t& colorMode, const std::string& fileName,
                            double& volumeTop, double& rateTop) {
    const CourseData data = ReadCourseData(sheet);
    const int color25 = Curve25Color(colors, colorMode);

    DrawTitleAndInfoBox(colors, fileName);
    DrawLegend(colors, colorMode);

    DrawPanelFrame(kVolumePanel, colors);
    const double volumeStep = VolumeStep(VolumeMax(data));
    DrawValueLabels(kVolumePanel, volumeStep, colors);
    // Where the curves meet, the 35 °C curve covers the 25 °C one because it is drawn second;
    // swapping the calls changes which colour remains on the screen.
    DrawVolumeCurve(data.V25, volumeStep, color25);
    DrawVolumeCurve(data.V35, volumeStep, kCurve35Color);

    DrawPanelFrame(kRatePanel, colors);
    const double rateStep = RateStep(RateMax(data));
    DrawValueLabels(kRatePanel, rateStep, colors);
    DrawRateCurve(data.V25, rateStep, color25);
    DrawRateCurve(data.V35, rateStep, kCurve35Color);

    DrawQ10Panel(data, colors);

    // The read-out converts pixel heights with these, so they are the exact
    // tops the curves were scaled to.
    volumeTop = 10.0 * volumeStep;
    // Ten ticks of one step each reach the top, so a step of 0.5 gives a top of 5.0.
    rateTop = 10.0 * rateStep;
}

}  // namespace evaluation
