// The one line rasteriser: which pixels make a line. The graphics layer draws
// its lines with it, and the read-out uses it to tell where a line it cannot
// see must run.
#pragma once

#include <cstdlib>

namespace platform {

// Whether a line from (x1, y1) to (x2, y2) steps along x at every pixel.
[[nodiscard]] constexpr bool LineIsXMajor(int x1, int y1, int x2, int y2) {
    return std::abs(x2 - x1) >= std::abs(y2 - y1);
}

// Calls visit(x, y, k) for the k-th pixel (from 0) of the line from (x1, y1)
// to (x2, y2): Bresenham from the first end as given, both ends included,
// the minor coordinate stepping when the error term is not negative.
template <typename Visit>
constexpr void ForEachLinePixel(int x1, int y1, int x2, int y2, Visit&& visit) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int stepX = x2 >= x1 ? 1 : -1;
    const int stepY = y2 >= y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    const int straightGain = 2 * minor;
    const int diagonalGain = 2 * (minor - major);

    int d = 2 * minor - major;
    int x = x1;
    int y = y1;
    for (int k = 0; k <= major; ++k) {
        visit(x, y, k);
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

}  // namespace platform
