#include "evaluation/hardcopy_stripe.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace evaluation {

namespace {

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;

// Bit 7 of each byte set where that byte of word is not 0, all other bits 0.
[[nodiscard]] std::uint64_t NonZeroBytes(std::uint64_t word) {
    return (((word & kLow7) + kLow7) | word) & kHigh;
}

}  // namespace

void StripeColumnBytes(const std::uint8_t* screen, int width, int top, int maxY, int columns,
                       std::uint8_t* out) {
    const int rows = std::clamp(maxY - top + 1, 0, kStripeRows);
    const auto rowStart = [&](int i) {
        return screen + static_cast<std::size_t>(top + i) * static_cast<std::size_t>(width);
    };
    int x = 0;
    for (; x + 8 <= columns; x += 8) {
        // Row i's dots land in bit 7 - i of each column byte: bit 7 shifted
        // right by i, which never crosses into the next byte.
        std::uint64_t bytes = 0;
        for (int i = 0; i < rows; ++i) {
            std::uint64_t word = 0;
            std::memcpy(&word, rowStart(i) + x, sizeof word);
            bytes |= NonZeroBytes(word) >> i;
        }
        std::memcpy(out + x, &bytes, sizeof bytes);
    }
    const auto pixel = [&](int px, int y) { return rowStart(y - top)[px]; };
    for (; x < columns; ++x) {
        out[x] = ColumnByte(x, top, maxY, pixel);
    }
}

std::string BitImageHeader(int columns) {
    std::string header = "\x1B\x4C";
    header += static_cast<char>(columns % 256);
    header += static_cast<char>(columns / 256);
    return header;
}

}  // namespace evaluation
