#include "evaluation/hardcopy_stripe.h"

namespace evaluation {

std::string BitImageHeader(int columns) {
    std::string header = "\x1B\x4C";
    header += static_cast<char>(columns % 256);
    header += static_cast<char>(columns / 256);
    return header;
}

std::uint8_t ColumnByte(int x, int top, int maxY, int (*pixel)(int x, int y)) {
    unsigned byte = 0;
    for (int i = 0; i < kStripeRows; ++i) {
        const int y = top + i;
        if (y <= maxY && pixel(x, y) != 0) {
            byte |= 0x80u >> i;
        }
    }
    return static_cast<std::uint8_t>(byte);
}

}  // namespace evaluation
