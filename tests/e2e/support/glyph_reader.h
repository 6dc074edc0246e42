// Reading texts back from a graphics screen: each 8 x 8 character cell is
// compared, pixel by pixel in one colour, with the glyphs of the program's
// font. Works on any pixel source (a snapshot image, or the live screen in a
// unit test), so tests read the values a screen shows instead of trusting the
// code that drew them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/font8x8.h"

namespace e2e {

// The character whose glyph is exactly the pixels of colour color in the cell
// at (x, y): a blank for an empty cell, '?' when no glyph matches (another
// drawing crosses the cell). Printable ASCII wins over look-alike glyphs.
template <typename PixelAt>
char ReadGlyph(const PixelAt& pixelAt, int x, int y, int color) {
    std::array<std::uint8_t, 8> rows{};
    for (int row = 0; row < 8; ++row) {
        unsigned bits = 0;
        for (int col = 0; col < 8; ++col) {
            if (pixelAt(x + col, y + row) == color) {
                bits |= 0x80u >> col;
            }
        }
        rows[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(bits);
    }
    for (int ch = 32; ch < 127; ++ch) {
        if (platform::kFont8x8[static_cast<std::size_t>(ch)] == rows) {
            return static_cast<char>(ch);
        }
    }
    for (int ch = 0; ch < 256; ++ch) {
        if (platform::kFont8x8[static_cast<std::size_t>(ch)] == rows) {
            return static_cast<char>(ch);
        }
    }
    return '?';
}

// The n characters drawn at (x, y) in color.
template <typename PixelAt>
std::string ReadGlyphs(const PixelAt& pixelAt, int x, int y, int n, int color) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += ReadGlyph(pixelAt, x + 8 * i, y, color);
    }
    return text;
}

// A right-aligned text that ends at rightEnd (the x just after its last
// character), read over maxChars cells, with the leading blanks dropped.
template <typename PixelAt>
std::string ReadRightAligned(const PixelAt& pixelAt, int rightEnd, int y, int maxChars, int color) {
    const std::string cells = ReadGlyphs(pixelAt, rightEnd - 8 * maxChars, y, maxChars, color);
    const std::size_t first = cells.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : cells.substr(first);
}

// A pixel source over a snapshot image (anything with width, height and
// At(x, y)); 0 outside it.
template <typename Image>
struct ImagePixels {
    const Image& image;
    int operator()(int x, int y) const {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
            return 0;
        }
        return image.At(x, y);
    }
};
template <typename Image>
ImagePixels(const Image&) -> ImagePixels<Image>;

}  // namespace e2e
