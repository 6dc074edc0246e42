// Line, LineTo and Rectangle: Bresenham lines in the current colour, line
// style, thickness and write mode.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/graphics_pixels.h"
#include "platform/line_raster.h"

namespace platform {

namespace {

using detail::ClampCoordinate;
using detail::GraphDevice;

// The visible pixels of one drawing call, as screen indices. Collecting them
// first lets a call touch every pixel exactly once, which is what makes an
// XOR figure vanish when it is drawn a second time.
struct PixelSet {
    std::vector<int> indices;
};

// Draws one pixel: the colour in copy mode, old XOR colour in XOR mode. Only
// a real change counts as activity, as in StorePixel.
inline void DrawPixel(detail::Device& device, int index) {
    GraphDevice& graph = device.graph;
    std::uint8_t& pixel = graph.pixels[static_cast<std::size_t>(index)];
    const std::uint8_t value = graph.writeMode == XorPut
                                   ? static_cast<std::uint8_t>(pixel ^ (graph.color & 15))
                                   : graph.color;
    if (pixel != value) {
        pixel = value;
        ++device.activity;
    }
}

// Calls visit(x, y) for each pixel of the line from (x1, y1) to (x2, y2),
// screen coordinates, that its pattern sets, visible or not (line_raster.h
// says which pixels make the line). The pattern counts every pixel of the
// unclipped line, starting at bit 0. A thick line puts three pixels across
// the major axis at each step, so nothing reaches past the ends.
template <typename Visit>
void WalkLine(const GraphDevice& graph, int x1, int y1, int x2, int y2, Visit visit) {
    const bool xMajor = LineIsXMajor(x1, y1, x2, y2);
    const bool thick = graph.thickness == ThickWidth;
    const unsigned pattern = graph.pattern;
    ForEachLinePixel(x1, y1, x2, y2, [&](int x, int y, int k) {
        if (((pattern >> (k & 15)) & 1) == 0) {
            return;
        }
        if (!thick) {
            visit(x, y);
        } else if (xMajor) {
            for (int offset = -1; offset <= 1; ++offset) {
                visit(x, y + offset);
            }
        } else {
            for (int offset = -1; offset <= 1; ++offset) {
                visit(x + offset, y);
            }
        }
    });
}

// Adds the visible pixels of a line to set.
void AddLine(PixelSet& set, const GraphDevice& graph, int x1, int y1, int x2, int y2) {
    WalkLine(graph, x1, y1, x2, y2, [&set, &graph](int x, int y) {
        if (detail::PixelVisible(graph, x, y)) {
            set.indices.push_back(y * kGraphWidth + x);
        }
    });
}

// Draws every collected pixel once.
void DrawPixels(PixelSet& set) {
    detail::Device& device = detail::TheDevice();
    // A single line comes in order already, one way or the other: no sort then.
    if (!std::is_sorted(set.indices.begin(), set.indices.end())) {
        if (std::is_sorted(set.indices.rbegin(), set.indices.rend())) {
            std::reverse(set.indices.begin(), set.indices.end());
        } else {
            std::sort(set.indices.begin(), set.indices.end());
        }
    }
    set.indices.erase(std::unique(set.indices.begin(), set.indices.end()), set.indices.end());
    for (const int index : set.indices) {
        DrawPixel(device, index);
    }
}

// A thin line along a row or a column, as WalkLine draws it: the pattern
// bit k for the k-th pixel from the first end, each visible pixel once. The
// visible stretch is found once instead of at every pixel.
void DrawStraightLine(detail::Device& device, int x1, int y1, int x2, int y2) {
    const GraphDevice& graph = device.graph;
    const bool alongRow = y1 == y2;
    const int fixed = alongRow ? y1 : x1;
    const int from = alongRow ? x1 : y1;
    const int to = alongRow ? x2 : y2;
    const int fixedSize = alongRow ? kGraphHeight : kGraphWidth;
    int fixedLow = 0;
    int fixedHigh = fixedSize - 1;
    int low = 0;
    int high = (alongRow ? kGraphWidth : kGraphHeight) - 1;
    if (graph.clip) {
        fixedLow = std::max(fixedLow, alongRow ? graph.vy1 : graph.vx1);
        fixedHigh = std::min(fixedHigh, alongRow ? graph.vy2 : graph.vx2);
        low = std::max(low, alongRow ? graph.vx1 : graph.vy1);
        high = std::min(high, alongRow ? graph.vx2 : graph.vy2);
    }
    if (fixed < fixedLow || fixed > fixedHigh) {
        return;
    }
    const int step = to >= from ? 1 : -1;
    const int length = std::abs(to - from);
    const int stride = alongRow ? 1 : kGraphWidth;
    const unsigned pattern = graph.pattern;
    for (int k = 0; k <= length; ++k) {
        const int at = from + k * step;
        if (((pattern >> (k & 15)) & 1) != 0 && at >= low && at <= high) {
            const int index = alongRow ? fixed * kGraphWidth + at : at * stride + fixed;
            DrawPixel(device, index);
        }
    }
}

// Draws a line's pixels as they come: right for a thin line, which meets
// each pixel once, and for any line in copy mode, where a pixel drawn twice
// looks as if drawn once.
void DrawLineAtOnce(detail::Device& device, int x1, int y1, int x2, int y2) {
    const GraphDevice& graph = device.graph;
    if (graph.thickness != ThickWidth && (x1 == x2 || y1 == y2)) {
        DrawStraightLine(device, x1, y1, x2, y2);
        return;
    }
    WalkLine(graph, x1, y1, x2, y2, [&device, &graph](int x, int y) {
        if (detail::PixelVisible(graph, x, y)) {
            DrawPixel(device, y * kGraphWidth + x);
        }
    });
}

void DrawLine(int x1, int y1, int x2, int y2) {
    detail::Device& device = detail::TheDevice();
    const GraphDevice& graph = device.graph;
    const int fromX = ClampCoordinate(x1) + graph.vx1;
    const int fromY = ClampCoordinate(y1) + graph.vy1;
    const int toX = ClampCoordinate(x2) + graph.vx1;
    const int toY = ClampCoordinate(y2) + graph.vy1;
    if (graph.thickness == ThickWidth && graph.writeMode == XorPut) {
        PixelSet set;
        AddLine(set, graph, fromX, fromY, toX, toY);
        DrawPixels(set);
        return;
    }
    DrawLineAtOnce(device, fromX, fromY, toX, toY);
}

}  // namespace

void Line(int x1, int y1, int x2, int y2) {
    DrawLine(x1, y1, x2, y2);
}

void LineTo(int x, int y) {
    GraphDevice& graph = detail::TheDevice().graph;
    const int toX = ClampCoordinate(x);
    const int toY = ClampCoordinate(y);
    DrawLine(graph.curX, graph.curY, toX, toY);
    graph.curX = toX;
    graph.curY = toY;
}

// Four sides clockwise from (x1, y1), each with its own pattern start. In
// XOR mode the sides are gathered into one set, so a corner (and the overlap
// of thick sides) is drawn once; in copy mode a pixel drawn twice looks as if
// drawn once, so the sides are drawn as they come.
void Rectangle(int x1, int y1, int x2, int y2) {
    const GraphDevice& graph = detail::TheDevice().graph;
    const int left = ClampCoordinate(x1) + graph.vx1;
    const int top = ClampCoordinate(y1) + graph.vy1;
    const int right = ClampCoordinate(x2) + graph.vx1;
    const int bottom = ClampCoordinate(y2) + graph.vy1;
    if (graph.writeMode != XorPut) {
        detail::Device& device = detail::TheDevice();
        DrawLineAtOnce(device, left, top, right, top);
        DrawLineAtOnce(device, right, top, right, bottom);
        DrawLineAtOnce(device, right, bottom, left, bottom);
        DrawLineAtOnce(device, left, bottom, left, top);
        return;
    }
    PixelSet set;
    AddLine(set, graph, left, top, right, top);
    AddLine(set, graph, right, top, right, bottom);
    AddLine(set, graph, right, bottom, left, bottom);
    AddLine(set, graph, left, bottom, left, top);
    DrawPixels(set);
}

}  // namespace platform
