// The bytes of the screen hardcopy for ESC/P dot-matrix printers: a start
// that sets 24/216-inch line spacing and letter quality, then per stripe of
// eight pixel rows a margin of nine blanks, a 120-dpi bit image with one byte
// per pixel column (bit 7 the top row) and CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace evaluation {

inline constexpr int kStripeRows = 8;
// ESC "3" 24, CR; ESC "x" "1".
inline constexpr std::string_view kHardcopyStart = "\x1B\x33\x18\x0D\x1B\x78\x31";
inline constexpr std::string_view kStripeMargin = "         ";
inline constexpr std::string_view kStripeEnd = "\x0D\x0A";

// ESC "L" with the column count as low and high byte.
[[nodiscard]] std::string BitImageHeader(int columns);

// The column byte of pixel column x in the stripe whose top row is top: bit
// 7 - i is set when the pixel of row top + i is not 0. Rows below maxY count
// as 0. pixel(x, y) gives a pixel's colour; a template, so that the hardcopy's
// reader of the stored screen is inlined into its 300 000 calls.
template <typename PixelSource>
[[nodiscard]] std::uint8_t ColumnByte(int x, int top, int maxY, PixelSource pixel) {
    unsigned byte = 0;
    for (int i = 0; i < kStripeRows; ++i) {
        const int y = top + i;
        if (y <= maxY && pixel(x, y) != 0) {
            byte |= 0x80u >> i;
        }
    }
    return static_cast<std::uint8_t>(byte);
}

// The column bytes of a whole stripe of a screen stored row by row (width
// pixels a row, rows 0 to maxY), as ColumnByte gives them one by one, into
// out[0] to out[columns - 1]: eight columns at a time in one 64-bit word.
void StripeColumnBytes(const std::uint8_t* screen, int width, int top, int maxY, int columns,
                       std::uint8_t* out);

}  // namespace evaluation
