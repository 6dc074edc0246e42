/*
 * Draws one evaluation in a single pass, with no key loop of its own. The x-y plot is finished
 * after its own drawing call, while the course goes on to the cursor read-out, which needs the
 * panel tops that drawing the curves has just yielded.
 */
#include "evaluation/evaluation_picture.h"

#include <algorithm>
#include <cmath>

#include "evaluation/cursor_readout.h"
#include "evaluation/evaluation_colors.h"
#include "evaluation/fermentation_course.h"
#include "evaluation/show_evaluation.h"
#include "evaluation/start_graphics.h"
#include "evaluation/xy_plot.h"

namespace evaluation {

void DrawEvaluationPicture(const sheet::Sheet& sheet, EvaluationKind kind,
                           const std::uint8_t& colorMode, const std::string& fileName, int cursorX,
                           bool exact) {
    const EvaluationColors colors = ColorsFor(colorMode);
    StartGraphics();
    DrawCommonFrame(colors);
    if (kind == EvaluationKind::XyPlot) {
        DrawXyPlot(sheet, colors, colorMode);
        return;
    }
    double volumeTop = 0.0;
    double rateTop = 0.0;
    DrawFermentationCourse(sheet, colors, colorMode, fileName, volumeTop, rateTop);
    CourseReadout readout = StartReadout(sheet, colors, colorMode, volumeTop, rateTop);
    ShowCursorStart(colors);
    if (cursorX != kNoCursor) {
        PlaceCursor(cursorX, readout, exact);
    }
}

int CursorXForMinutes(double minutes) {
    // 500 pixels stand for 60 minutes, so 30 minutes give 60 + 250 = 310. The clamp to 63 minutes
    // ends at 60 + 525 = 585, the right end of the panels.
    const double x = 60.0 + std::round(std::clamp(minutes, 0.0, 63.0) * 500.0 / 60.0);
    return static_cast<int>(x);
}

}  // namespace evaluation
