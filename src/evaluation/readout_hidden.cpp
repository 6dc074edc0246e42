#include "evaluation/readout_hidden.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/line_raster.h"
#include "platform/palette.h"

namespace evaluation {

namespace {

// The curves have their points on the time ticks, 25 pixels apart from x 60;
// the last point lies at x 560.
constexpr int kGridLeft = 60;
constexpr int kGridStep = 25;
constexpr int kLastInterval = 19;
// Curves drawn after the 25 °C curves, which may cover them: the 35 °C
// curves and the Q10 curve.
constexpr int kLaterCurveColor = platform::color::kCyan;
constexpr int kQ10CurveColor = platform::color::kLightRed;

enum class Look : std::uint8_t { Curve, Hidden, Unknown, Other };

// What a pixel tells about the curve: seen, on the fixed drawing (so it may
// or may not be the curve), covered by a later curve (no telling), or
// something else (the curve is not there).
Look Classify(int x, int y, int curveColor, const PixelSource& pixel) {
    const int color = pixel(x, y);
    if (color == curveColor) {
        return OnFixedDrawing(x, y) ? Look::Hidden : Look::Curve;
    }
    if (color == kLaterCurveColor || color == kQ10CurveColor) {
        return Look::Unknown;
    }
    return Look::Other;
}

// The pixels of the screen between two time ticks, over the rows a curve of
// the panel can use.
struct Interval {
    int xa = 0, xb = 0;
    int top = 0, bottom = 0;
    std::vector<Look> looks;
    std::vector<LinePoint> innerCurve;  // seen curve pixels strictly between the ticks

    [[nodiscard]] Look At(int x, int y) const {
        return looks[static_cast<std::size_t>((x - xa) * (bottom - top + 1) + (y - top))];
    }
};

Interval ReadInterval(int k, const PanelScan& scan, int curveColor, const PixelSource& pixel) {
    Interval interval;
    interval.xa = kGridLeft + kGridStep * k;
    interval.xb = interval.xa + kGridStep;
    interval.top = scan.lastRow;
    interval.bottom = scan.baseline;
    for (int x = interval.xa; x <= interval.xb; ++x) {
        for (int y = interval.top; y <= interval.bottom; ++y) {
            const Look look = Classify(x, y, curveColor, pixel);
            interval.looks.push_back(look);
            if (look == Look::Curve && x != interval.xa && x != interval.xb) {
                interval.innerCurve.push_back({x, y});
            }
        }
    }
    return interval;
}

// Rows at a tick where the curve's point may lie, nearest the baseline
// first. Only the start at x 60 can lie on the volume baseline itself (a
// volume of 0); every later point is a positive reading.
std::vector<int> PointCandidates(const Interval& interval, int x, const PanelScan& scan) {
    if (x == kGridLeft && scan.startRow >= 0) {
        return {scan.startRow};
    }
    std::vector<int> rows;
    const int lowest = x == kGridLeft ? interval.bottom : scan.firstRow;
    for (int y = lowest; y >= interval.top; --y) {
        if (interval.At(x, y) != Look::Other) {
            rows.push_back(y);
        }
    }
    return rows;
}

// Does the line explain what is seen between the ticks? Every pixel of it
// must be able to carry the curve, at least one must be seen, and every
// curve pixel seen between the ticks must be on it.
bool LineFits(const Interval& interval, const std::vector<LinePoint>& line) {
    const int width = interval.xb - interval.xa + 1;
    std::vector<int> low(static_cast<std::size_t>(width), interval.bottom + 1);
    std::vector<int> high(static_cast<std::size_t>(width), interval.top - 1);
    int seen = 0;
    for (const LinePoint& p : line) {
        const Look look = interval.At(p.x, p.y);
        if (look == Look::Other) {
            return false;
        }
        seen += look == Look::Curve ? 1 : 0;
        const auto column = static_cast<std::size_t>(p.x - interval.xa);
        low[column] = std::min(low[column], p.y);
        high[column] = std::max(high[column], p.y);
    }
    if (seen == 0) {
        return false;
    }
    return std::all_of(interval.innerCurve.begin(), interval.innerCurve.end(),
                       [&](const LinePoint& p) {
                           const auto column = static_cast<std::size_t>(p.x - interval.xa);
                           return p.y >= low[column] && p.y <= high[column];
                       });
}

// The hidden pixels of a line in the cursor's columns, in the scanned rows.
std::vector<LinePoint> HiddenPixelsAtCursor(const Interval& interval,
                                            const std::vector<LinePoint>& line,
                                            const PanelScan& scan, int cx) {
    std::vector<LinePoint> hidden;
    for (const LinePoint& p : line) {
        if ((p.x == cx || p.x == cx + 1) && p.y <= scan.firstRow && p.y >= scan.lastRow &&
            interval.At(p.x, p.y) == Look::Hidden) {
            hidden.push_back(p);
        }
    }
    return hidden;
}

// Tries the possible points at the two ticks, nearest the baseline first,
// and takes the first line that fits. Where the later curves cover the
// pixels that would tell two lines apart, that is the line with the
// smaller values: the readings at 0 minutes and the rates of a finished
// fermentation are 0, and these are what lie on the baselines.
std::optional<std::vector<LinePoint>> HiddenInInterval(int k, const PanelScan& scan, int curveColor,
                                                       const PixelSource& pixel, int cx) {
    const Interval interval = ReadInterval(k, scan, curveColor, pixel);
    const std::vector<int> startRows = PointCandidates(interval, interval.xa, scan);
    const std::vector<int> endRows = PointCandidates(interval, interval.xb, scan);
    for (const int ya : startRows) {
        for (const int yb : endRows) {
            const std::vector<LinePoint> line = LinePixels(interval.xa, ya, interval.xb, yb);
            if (LineFits(interval, line)) {
                return HiddenPixelsAtCursor(interval, line, scan, cx);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<LinePoint> LinePixels(int x1, int y1, int x2, int y2) {
    std::vector<LinePoint> points;
    points.reserve(static_cast<std::size_t>(std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1));
    platform::ForEachLinePixel(x1, y1, x2, y2, [&points](int x, int y, int) {
        points.push_back({x, y});
    });
    return points;
}

void FindHiddenCurve(const PanelScan& scan, int curveColor, const PixelSource& pixel,
                     CursorColumns& columns) {
    const int cx = columns.cx;
    // The cursor's two columns lie in one interval between ticks, or in two
    // when one of them is a tick.
    int first = (cx - kGridLeft) / kGridStep;
    const int last = std::min((cx + 1 - kGridLeft) / kGridStep, kLastInterval);
    if ((cx - kGridLeft) % kGridStep == 0 && first > 0) {
        --first;
    }
    for (int k = first; k <= last; ++k) {
        const std::optional<std::vector<LinePoint>> hidden =
            HiddenInInterval(k, scan, curveColor, pixel, cx);
        if (!hidden) {
            continue;
        }
        for (const LinePoint& p : *hidden) {
            auto& marks = p.x == cx ? columns.hiddenAt : columns.hiddenNext;
            marks[static_cast<std::size_t>(p.y)] = true;
        }
    }
}

}  // namespace evaluation
