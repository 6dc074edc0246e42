// A line chart for paper: axes with ticks, numbers and titles with units,
// light grid lines, and each series told apart without colour by its line
// (solid, dashed, dotted, dash-dotted) and its marker at every reading, with a
// legend that shows both.
#pragma once

#include <string>
#include <vector>

#include "report/pdf/page.h"

namespace report {

enum class Marker : std::uint8_t { Circle, Square, Triangle, Diamond };
enum class Stroke : std::uint8_t { Solid, Dashed, Dotted, DashDotted };

struct ChartPoint {
    double x = 0.0;
    double y = 0.0;
};

struct ChartSeries {
    std::string label;  // UTF-8, for the legend
    std::vector<ChartPoint> points;
    Stroke stroke = Stroke::Solid;
    Marker marker = Marker::Circle;
};

struct Chart {
    std::string title;   // above the plot
    std::string xTitle;  // with its unit, e.g. "Zeit (min)"
    std::string yTitle;
    std::vector<ChartSeries> series;
    // The x range; when xMax is not above xMin it is taken from the data.
    double xMin = 0.0;
    double xMax = 0.0;
    double xStep = 0.0;  // 0: chosen
};

struct Box {
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
};

// Draws the chart into the box (title, axes, plot and legend all inside it).
void DrawChart(const Page& page, const Box& box, const Chart& chart);

// A tick step of 1, 2 or 5 times a power of ten that splits span into about
// five to ten parts.
[[nodiscard]] double NiceStep(double span);

}  // namespace report
