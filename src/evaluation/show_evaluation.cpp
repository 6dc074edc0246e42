#include "evaluation/show_evaluation.h"

#include "evaluation/cursor_readout.h"
#include "evaluation/evaluation_colors.h"
#include "evaluation/fermentation_course.h"
#include "evaluation/start_graphics.h"
#include "evaluation/xy_plot.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/text_screen.h"

namespace evaluation {

namespace {

// The whole text screen is cleared, not just the window the last dialog left,
// so that a "Graphikfehler" stands alone and readable at the top left.
void ClearTextScreen() {
    platform::Window(1, 1, platform::ScreenColumns(), platform::ScreenRows());
    platform::TextColor(7);
    platform::TextBackground(0);
    platform::ClrScr();
}

}  // namespace

void DrawCommonFrame(const EvaluationColors& colors) {
    const int maxX = platform::GetMaxX();
    const int maxY = platform::GetMaxY();
    platform::SetBkColor(colors.BackgroundColor);
    platform::SetColor(colors.FrameColor);
    platform::Rectangle(0, 0, maxX, maxY);
    platform::SetTextStyle(0, 0, 1);
    platform::OutTextXY((maxX + 1) / 3, 10, "Graphische Darstellung");
    platform::Rectangle(10, 20, maxX - 10, maxY - 10);
}

void ShowEvaluation(const sheet::Sheet& sheet, EvaluationKind kind, const std::uint8_t& colorMode,
                    const std::string& fileName, std::uint8_t& lastKey,
                    const std::string& tablePath) {
    const EvaluationColors colors = ColorsFor(colorMode);
    ClearTextScreen();
    StartGraphics();
    DrawCommonFrame(colors);

    if (kind == EvaluationKind::FermentationCourse) {
        double volumeTop = 0.0;
        double rateTop = 0.0;
        DrawFermentationCourse(sheet, colors, colorMode, fileName, volumeTop, rateTop);
        RunCursorLoop(sheet, colors, colorMode, volumeTop, rateTop, lastKey, tablePath);
    } else if (kind == EvaluationKind::XyPlot) {
        XyPlot(sheet, colors, colorMode, lastKey, tablePath);
    } else {
        // No evaluation of that kind: the screen closes again at once.
        lastKey = platform::key::kEsc;
    }

    platform::CloseGraph();
    platform::TextMode(platform::kMode50);
}

}  // namespace evaluation
