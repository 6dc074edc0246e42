// Where Mono mode hides the 25 °C curves. They share colour 1 with the
// 3-pixel axes and the info-box frame, so where a curve runs along a baseline
// or crosses the box frame its pixels cannot be told from the drawing under
// them. Between two time ticks a curve is one straight line, so the line
// through the cursor is rebuilt from the pixels of it that can be seen; then
// its pixels on the fixed drawing are known as well.
//
//        seen ...........
//   ════════ hidden ════════   3-pixel baseline (colour 1, like the curve)
//   x(k)                 x(k + 1)
#pragma once

#include <functional>
#include <vector>

#include "evaluation/readout_scan.h"

namespace evaluation {

struct LinePoint {
    int x, y;
};

// The pixels of a thin solid line from (x1, y1) to (x2, y2) as the graphics
// layer draws them (platform/line_raster.h).
[[nodiscard]] std::vector<LinePoint> LinePixels(int x1, int y1, int x2, int y2);

// The course as its drawing left it.
using PixelSource = std::function<int(int x, int y)>;

// Marks in columns.hiddenAt / hiddenNext the pixels of columns cx and cx + 1
// that lie on the fixed drawing of this panel and belong to the curve of
// colour curveColor. Nothing is marked where no line between the ticks fits
// what is seen: none of the curve is seen there, or it is no single line
// (a reading left out between them).
void FindHiddenCurve(const PanelScan& scan, int curveColor, const PixelSource& pixel,
                     CursorColumns& columns);

}  // namespace evaluation
