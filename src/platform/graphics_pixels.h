// The pixel plumbing shared by the graphics operations: coordinate clamping,
// the clipping test and the one place where a stored pixel changes. Private
// to src/platform.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/device.h"
#include "platform/graphics.h"

namespace platform::detail {

// Coordinates are cut to the 16-bit range -32768..32767 of the graphics
// interface's integers, so that no sum overflows and no loop runs longer
// than a 65536-pixel line.
[[nodiscard]] inline int ClampCoordinate(int value) {
    return std::clamp(value, -32768, 32767);
}

// Is the screen pixel (x, y) drawable: on the screen, and inside the
// viewport when clipping is on?
// Inline, as these run once per pixel.
[[nodiscard]] inline bool PixelVisible(const GraphDevice& graph, long long x, long long y) {
    if (x < 0 || y < 0 || x >= kGraphWidth || y >= kGraphHeight) {
        return false;
    }
    if (graph.clip && (x < graph.vx1 || x > graph.vx2 || y < graph.vy1 || y > graph.vy2)) {
        return false;
    }
    return true;
}

// Stores value at the screen pixel (x, y), which must be on the screen. Only
// a real change counts as activity.
inline void StorePixel(Device& device, int x, int y, std::uint8_t value) {
    std::uint8_t& pixel = device.graph.pixels[static_cast<std::size_t>(y * kGraphWidth + x)];
    if (pixel != value) {
        pixel = value;
        ++device.activity;
    }
}

}  // namespace platform::detail
