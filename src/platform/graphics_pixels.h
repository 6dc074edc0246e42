// The pixel plumbing shared by the graphics operations: coordinate clamping,
// the clipping test and the one place where a stored pixel changes. Private
// to src/platform.
#pragma once

#include <cstdint>

#include "platform/device.h"

namespace platform::detail {

// Coordinates are cut to the 16-bit range of the old integers, so that no
// sum overflows and no loop runs longer than a 65536-pixel line.
[[nodiscard]] int ClampCoordinate(int value);

// Is the screen pixel (x, y) drawable: on the screen, and inside the
// viewport when clipping is on?
[[nodiscard]] bool PixelVisible(const GraphDevice& graph, long long x, long long y);

// Stores value at the screen pixel (x, y), which must be on the screen. Only
// a real change counts as activity.
void StorePixel(Device& device, int x, int y, std::uint8_t value);

}  // namespace platform::detail
