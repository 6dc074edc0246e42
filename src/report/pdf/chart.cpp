/*
 * Turns a Chart into cairo drawing calls inside a given box. DrawChart scans the points for the
 * extent of both axes, has RangeOf and NiceStep round it to whole tick steps, and builds from that
 * the mappings px and py, which place grid, ticks, lines and markers alike. The series are drawn
 * over the grid and the legend comes last. A series without points is left out of both plot and
 * legend.
 */
#include "report/pdf/chart.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double kLegendGap = 14.0;
constexpr double kMarkerSize = 2.6;

struct Range {
    double min = 0.0, max = 1.0, step = 0.2;
};

// Digits after the point that a tick number needs: a step of 0.2 gets 1, a step of 0.05 gets 2.
// The small subtraction keeps 0.01 at 2 should its logarithm come out a hair too large.
int DecimalsOf(double step) {
    return step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

// Widens the bounds outwards to multiples of the step: 0 to 47 with no step given takes 10 and
// becomes 0 to 50. Equal bounds are first spread by 1, so that there is a span to divide.
Range RangeOf(double low, double high, double step) {
    if (!(high > low)) {
        high = low + 1.0;
    }
    const double chosen = step > 0.0 ? step : NiceStep(high - low);
    // The 1e-9 absorbs rounding in the division: 0.6 / 0.2 comes out just below 3, and a bare
    // floor would start the axis a step too low.
    return {std::floor(low / chosen + 1e-9) * chosen, std::ceil(high / chosen - 1e-9) * chosen,
            chosen};
}

void SetStroke(cairo_t* cr, Stroke stroke) {
    static constexpr double kDash[] = {5.0, 3.0};
    static constexpr double kDot[] = {1.0, 2.0};
    static constexpr double kDashDot[] = {5.0, 2.0, 1.0, 2.0};
    switch (stroke) {
        case Stroke::Solid:
            cairo_set_dash(cr, nullptr, 0, 0.0);
            break;
        case Stroke::Dashed:
            cairo_set_dash(cr, kDash, 2, 0.0);
            break;
        case Stroke::Dotted:
            cairo_set_dash(cr, kDot, 2, 0.0);
            break;
        case Stroke::DashDotted:
            cairo_set_dash(cr, kDashDot, 4, 0.0);
            break;
    }
}

// Open circles and squares, filled triangles and diamonds: four that stay
// apart in black and white.
void DrawMarker(cairo_t* cr, Marker marker, double x, double y) {
    cairo_save(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_set_line_width(cr, 0.8);
    const double s = kMarkerSize;
    switch (marker) {
        case Marker::Circle:
            // cairo_save does not cover the path; without a new sub-path the arc would be joined
            // by a line to a point left current.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, s, 0.0, 2.0 * M_PI);
            // White inside hides the series line beneath; the fill preserves the path for the
            // black outline.
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
            break;
        case Marker::Square:
            cairo_rectangle(cr, x - s, y - s, 2 * s, 2 * s);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
            break;
        case Marker::Triangle:
            cairo_move_to(cr, x, y - s * 1.2);
            cairo_line_to(cr, x + s * 1.1, y + s * 0.8);
            cairo_line_to(cr, x - s * 1.1, y + s * 0.8);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Marker::Diamond:
            cairo_move_to(cr, x, y - s * 1.3);
            cairo_line_to(cr, x + s, y);
            cairo_line_to(cr, x, y + s * 1.3);
            cairo_line_to(cr, x - s, y);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

// The legend in one row below the axis title: each series' line with its
// marker, then its label.
void DrawLegend(const Page& page, const Box& box, const Chart& chart) {
    UseFont(page, 7.5);
    const double y = box.top + box.height - 3.0;
    double x = box.left + 42.0;
    for (const ChartSeries& series : chart.series) {
        if (series.points.empty()) {
            continue;
        }
        cairo_save(page.cr);
        cairo_set_line_width(page.cr, 1.0);
        SetStroke(page.cr, series.stroke);
        cairo_move_to(page.cr, x, y - 2.5);
        cairo_line_to(page.cr, x + 22.0, y - 2.5);
        cairo_stroke(page.cr);
        cairo_restore(page.cr);
        DrawMarker(page.cr, series.marker, x + 11.0, y - 2.5);
        // Moves past the line sample, the label's width as Text returns it, and the gap.
        x += 27.0 + Text(page, x + 27.0, y, series.label) + kLegendGap;
    }
}

}  // namespace

double NiceStep(double span) {
    if (!(span > 0.0) || !std::isfinite(span)) {
        return 1.0;
    }
    // Aims at six parts, then rounds up to 1, 2, 5 or 10 times the power of ten below: a span of
    // 47 gives 7.83 and so 10, a span of 7 gives 1.17 and so 2.
    const double raw = span / 6.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= factor * power * 1.0000001) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

void DrawChart(const Page& page, const Box& box, const Chart& chart) {
    cairo_t* cr = page.cr;
    double xLow = chart.xMin, xHigh = chart.xMax;
    double yLow = 0.0, yHigh = 0.0;
    const bool xFromData = !(chart.xMax > chart.xMin);
    bool first = true;
    for (const ChartSeries& series : chart.series) {
        for (const ChartPoint& p : series.points) {
            if (xFromData) {
                xLow = first ? std::min(0.0, p.x) : std::min(xLow, p.x);
                xHigh = first ? p.x : std::max(xHigh, p.x);
            }
            // Both y bounds start at 0, so the axis includes zero even when the readings lie far
            // from it.
            yLow = std::min(yLow, p.y);
            yHigh = std::max(yHigh, p.y);
            first = false;
        }
    }
    const Range xs = RangeOf(xLow, xHigh, chart.xStep);
    const Range ys = RangeOf(yLow, yHigh, 0.0);

    // Title above, the y title turned along the axis, numbers left and below.
    UseFont(page, 9.5, true);
    Text(page, box.left, box.top + 10.0, chart.title);
    // Leaves 42 on the left for the y numbers and title, and 44 below for the x numbers, the x
    // title and the legend.
    const Box plot{box.left + 42.0, box.top + 20.0, box.width - 50.0, box.height - 64.0};
    auto px = [&](double x) { return plot.left + (x - xs.min) / (xs.max - xs.min) * plot.width; };
    // Page y grows downwards, so a value is measured up from the plot's bottom edge.
    auto py = [&](double y) {
        return plot.top + plot.height - (y - ys.min) / (ys.max - ys.min) * plot.height;
    };

    UseFont(page, 7.5);
    const int xDecimals = DecimalsOf(xs.step);
    // Repeated adding drifts: 0.1 added three times ends just above 0.3. The tolerance keeps the
    // last tick.
    for (double x = xs.min; x <= xs.max + xs.step * 1e-6; x += xs.step) {
        Rule(page, px(x), plot.top, px(x), plot.top + plot.height, 0.3, 0.8);
        Rule(page, px(x), plot.top + plot.height, px(x), plot.top + plot.height + 3.0, 0.6);
        Text(page, px(x), plot.top + plot.height + 12.0, Number(page, x, xDecimals), Align::Centre);
    }
    const int yDecimals = DecimalsOf(ys.step);
    for (double y = ys.min; y <= ys.max + ys.step * 1e-6; y += ys.step) {
        Rule(page, plot.left, py(y), plot.left + plot.width, py(y), 0.3, 0.8);
        Rule(page, plot.left - 3.0, py(y), plot.left, py(y), 0.6);
        Text(page, plot.left - 5.0, py(y) + 2.6, Number(page, y, yDecimals), Align::Right);
    }
    Rule(page, plot.left, plot.top + plot.height, plot.left + plot.width, plot.top + plot.height,
         0.8);
    Rule(page, plot.left, plot.top, plot.left, plot.top + plot.height, 0.8);
    // Without negative values zero is the bottom axis, already drawn.
    if (ys.min < 0.0) {
        Rule(page, plot.left, py(0.0), plot.left + plot.width, py(0.0), 0.6);
    }

    UseFont(page, 8.0);
    Text(page, plot.left + plot.width / 2.0, plot.top + plot.height + 25.0, chart.xTitle,
         Align::Centre);
    cairo_save(cr);
    // The origin moves to the middle of the axis first, so the quarter turn leaves the title
    // centred there, reading upwards.
    cairo_translate(cr, box.left + 8.0, plot.top + plot.height / 2.0);
    cairo_rotate(cr, -M_PI / 2.0);
    Text(page, 0.0, 0.0, chart.yTitle, Align::Centre);
    cairo_restore(cr);

    for (const ChartSeries& series : chart.series) {
        if (series.points.empty()) {
            continue;
        }
        cairo_save(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1.0);
        SetStroke(cr, series.stroke);
        for (std::size_t i = 0; i < series.points.size(); ++i) {
            const ChartPoint& p = series.points[i];
            if (i == 0) {
                cairo_move_to(cr, px(p.x), py(p.y));
            } else {
                cairo_line_to(cr, px(p.x), py(p.y));
            }
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        // Markers follow the finished line so that the open ones cover it; a series of one reading
        // shows its marker alone.
        for (const ChartPoint& p : series.points) {
            DrawMarker(cr, series.marker, px(p.x), py(p.y));
        }
    }
    DrawLegend(page, box, chart);
}

}  // namespace report
