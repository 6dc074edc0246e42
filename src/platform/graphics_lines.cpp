// Line, LineTo and Rectangle: Bresenham lines in the current colour, line
// style, thickness and write mode.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/graphics_pixels.h"

namespace platform {

namespace {

using detail::ClampCoordinate;
using detail::GraphDevice;

// The visible pixels of one drawing call, as screen indices. Collecting them
// first lets a call touch every pixel exactly once, which is what makes an
// XOR figure vanish when it is drawn a second time.
struct PixelSet {
    std::vector<int> indices;
    // A thin line meets each of its pixels once anyway (one per step along
    // its major axis), so its pixels are drawn at once instead of collected.
    bool drawAtOnce = false;
};

// Draws one pixel: the colour in copy mode, old XOR colour in XOR mode.
void DrawPixel(detail::Device& device, int index) {
    const GraphDevice& graph = device.graph;
    const std::uint8_t old = graph.pixels[static_cast<std::size_t>(index)];
    const std::uint8_t value = graph.writeMode == XorPut
                                   ? static_cast<std::uint8_t>(old ^ (graph.color & 15))
                                   : graph.color;
    detail::StorePixel(device, index % kGraphWidth, index / kGraphWidth, value);
}

void AddPixel(PixelSet& set, const GraphDevice& graph, int x, int y) {
    if (detail::PixelVisible(graph, x, y)) {
        if (set.drawAtOnce) {
            DrawPixel(detail::TheDevice(), y * kGraphWidth + x);
        } else {
            set.indices.push_back(y * kGraphWidth + x);
        }
    }
}

// Adds the pixels of the line from (x1, y1) to (x2, y2), screen coordinates.
// Bresenham from the first endpoint as given, both ends drawn, the minor
// coordinate stepping when the error term is >= 0. The pattern counts every
// pixel of the unclipped line, starting at bit 0. A thick line puts three
// pixels across the major axis at each step, so nothing reaches past the ends.
void AddLine(PixelSet& set, const GraphDevice& graph, int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int stepX = x2 >= x1 ? 1 : -1;
    const int stepY = y2 >= y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    const int straightGain = 2 * minor;
    const int diagonalGain = 2 * (minor - major);
    const bool thick = graph.thickness == ThickWidth;

    int d = 2 * minor - major;
    int x = x1;
    int y = y1;
    for (int k = 0; k <= major; ++k) {
        if (((graph.pattern >> (k & 15)) & 1) != 0) {
            if (!thick) {
                AddPixel(set, graph, x, y);
            } else if (xMajor) {
                for (int offset = -1; offset <= 1; ++offset) {
                    AddPixel(set, graph, x, y + offset);
                }
            } else {
                for (int offset = -1; offset <= 1; ++offset) {
                    AddPixel(set, graph, x + offset, y);
                }
            }
        }
        if (d < 0) {
            d += straightGain;
        } else {
            d += diagonalGain;
            if (xMajor) {
                y += stepY;
            } else {
                x += stepX;
            }
        }
        if (xMajor) {
            x += stepX;
        } else {
            y += stepY;
        }
    }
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

void DrawLine(int x1, int y1, int x2, int y2) {
    const GraphDevice& graph = detail::TheDevice().graph;
    PixelSet set;
    set.drawAtOnce = graph.thickness != ThickWidth;
    AddLine(set, graph, ClampCoordinate(x1) + graph.vx1, ClampCoordinate(y1) + graph.vy1,
            ClampCoordinate(x2) + graph.vx1, ClampCoordinate(y2) + graph.vy1);
    DrawPixels(set);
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

// Four sides clockwise from (x1, y1), each with its own pattern start. The
// sides are gathered into one set, so in XOR mode a corner (and the overlap
// of thick sides) is drawn once, and in copy mode the result is the outline.
void Rectangle(int x1, int y1, int x2, int y2) {
    const GraphDevice& graph = detail::TheDevice().graph;
    const int left = ClampCoordinate(x1) + graph.vx1;
    const int top = ClampCoordinate(y1) + graph.vy1;
    const int right = ClampCoordinate(x2) + graph.vx1;
    const int bottom = ClampCoordinate(y2) + graph.vy1;
    PixelSet set;
    AddLine(set, graph, left, top, right, top);
    AddLine(set, graph, right, top, right, bottom);
    AddLine(set, graph, right, bottom, left, bottom);
    AddLine(set, graph, left, bottom, left, top);
    DrawPixels(set);
}

}  // namespace platform
