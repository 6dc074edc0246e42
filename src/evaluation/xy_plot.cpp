#include "evaluation/xy_plot.h"

#include <array>
#include <string>

#include "evaluation/evaluation_help.h"
#include "evaluation/report_key.h"
#include "evaluation/screen_hardcopy.h"
#include "evaluation/xy_scales.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/mouse.h"

namespace evaluation {

namespace {

constexpr std::uint8_t kToTable = 't';
// The code left in lastKey once a key was handled and the loop goes on.
constexpr std::uint8_t kKeyHandled = platform::key::kSpace;

constexpr int kOriginX = 60;
constexpr int kOriginY = 170;
constexpr int kXAxisEnd = 585;
constexpr int kYAxisEnd = 50;
constexpr int kXTickPixels = 45;
constexpr int kYTickPixels = 12;
constexpr int kTicks = 10;
constexpr int kXColumn = 2;
constexpr int kFirstPlottedRow = 3;
constexpr int kLastPlottedRow = 23;

// y4 is drawn solid like y1.
struct Series {
    int column;
    int lineStyle;
};
constexpr std::array<Series, 4> kSeries{{
    {3, platform::SolidLn},
    {4, platform::DottedLn},
    {5, platform::CenterLn},
    {6, platform::SolidLn},
}};

void DrawHeading(const EvaluationColors& colors) {
    platform::SetColor(colors.FrameColor);
    platform::OutTextXY(170, 30, "xy-Darstellung");
    platform::Line(165, 40, 290, 40);
}

void DrawAxes(const EvaluationColors& colors) {
    platform::SetColor(colors.AxisColor);
    platform::SetLineStyle(platform::SolidLn, 0, platform::ThickWidth);
    platform::Line(kOriginX, kOriginY, kXAxisEnd, kOriginY);
    platform::Line(kOriginX, kOriginY, kOriginX, kYAxisEnd);
    platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
}

void DrawXScale(double xStep) {
    double v = 0.0;
    for (int i = 1; i <= kTicks; ++i) {
        v += xStep;
        const int x = kOriginX + kXTickPixels * i;
        platform::Line(x, kOriginY, x, kOriginY + 5);
        platform::OutTextXY(x - 7, 178, XLabelText(v));
    }
    platform::OutTextXY(600, 186, "x");
    platform::OutTextXY(40, 35, "y");
    for (int i = 1; i <= kTicks; ++i) {
        const int y = kOriginY - kYTickPixels * i;
        platform::Line(kOriginX, y, kOriginX - 5, y);
    }
}

void DrawYLabels(const AxisScale& yScale) {
    double v = 0.0;
    for (int i = 1; i <= kTicks; ++i) {
        v += yScale.step;
        const std::string text = YLabelText(v, yScale);
        platform::OutTextXY(50 - 8 * static_cast<int>(text.size()), 167 - kYTickPixels * i, text);
    }
}

// Rows without a positive y add no point; the polyline joins the others in
// row order from the origin.
void DrawSeries(const sheet::Sheet& sheet, const Series& series, double xStep, double yStep) {
    platform::SetLineStyle(series.lineStyle, 0, platform::NormWidth);
    platform::MoveTo(kOriginX, kOriginY);
    for (int row = kFirstPlottedRow; row <= kLastPlottedRow; ++row) {
        const double y = sheet::CellNumber(sheet, series.column, row);
        if (y > 0.0) {
            const double x = sheet::CellNumber(sheet, kXColumn, row);
            int px = 0;
            int py = 0;
            if (XyPoint(x, y, xStep, yStep, px, py)) {
                platform::LineTo(px, py);
            }
        }
    }
    platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
}

}  // namespace

void DrawXyPlot(const sheet::Sheet& sheet, const EvaluationColors& colors,
                const std::uint8_t& colorMode) {
    DrawHeading(colors);
    DrawAxes(colors);

    const AxisScale xScale = AxisStep(XMaximum(sheet));
    DrawXScale(xScale.step);
    const AxisScale yScale = AxisStep(YMaximum(sheet));
    DrawYLabels(yScale);

    // In Mono the curves stay in the axis colour.
    if (colorMode != 0) {
        platform::SetColor(colors.LegendColor);
    }
    for (const Series& series : kSeries) {
        DrawSeries(sheet, series, xScale.step, yScale.step);
    }
}

void XyPlot(const sheet::Sheet& sheet, const EvaluationColors& colors,
            const std::uint8_t& colorMode, std::uint8_t& lastKey, const std::string& tablePath) {
    DrawXyPlot(sheet, colors, colorMode);

    // lastKey still holds the key that opened the plot, which asks for nothing
    // here; it is tested on every pass, also when no key was read.
    do {
        // The plot has nothing to point at: the mouse is passed over.
        platform::MouseEvent event;
        if (platform::KeyPressed() && !platform::TakeMouse(event)) {
            lastKey = platform::ReadKey();
        }
        if (lastKey == platform::key::kCtrlD) {
            ScreenHardcopy();
            lastKey = kKeyHandled;
        }
        if (lastKey == platform::key::kF1) {
            ShowEvaluationHelp(colorMode, HelpScreen::XyPlot);
            lastKey = kKeyHandled;
        }
        if (lastKey == kReportKey) {
            WriteReportForKey(sheet, sheet::SheetKind::Xy, tablePath, colors);
            lastKey = kKeyHandled;
        }
    } while (lastKey != kToTable && lastKey != platform::key::kEsc);
}

}  // namespace evaluation
