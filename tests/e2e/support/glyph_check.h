// Checking a text drawn on a graphics screen: every pixel that the glyphs of
// the program's font set must have the text's colour (the pixels they leave
// clear are not looked at). Works on any pixel source (the live screen in a
// unit test) and on a snapshot image, and names the first wrong pixel.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cp437/cp437.h"
#include "glyph_reader.h"
#include "platform/font8x8.h"

namespace e2e {

// Every set pixel of every glyph of the code page 437 text at (x, y) has the colour.
template <std::invocable<int, int> PixelAt>
[[nodiscard]] ::testing::AssertionResult TextAt(const PixelAt& pixelAt, int x, int y,
                                                std::string_view cp437, int color) {
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const auto& glyph = platform::kFont8x8[static_cast<std::uint8_t>(cp437[i])];
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                if ((glyph[static_cast<std::size_t>(row)] & (0x80 >> col)) == 0) {
                    continue;
                }
                const int px = x + 8 * static_cast<int>(i) + col;
                const int got = pixelAt(px, y + row);
                if (got != color) {
                    return ::testing::AssertionFailure()
                           << "\"" << cp437::ToUtf8(cp437) << "\" at (" << x << ", " << y
                           << "): pixel (" << px << ", " << y + row << ") is " << got << ", not "
                           << color;
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The same on a snapshot image (anything with width, height and At(x, y)).
template <typename Image>
requires requires(const Image& image) {
    image.At(0, 0);
}
[[nodiscard]] ::testing::AssertionResult TextAt(const Image& image, int x, int y,
                                                std::string_view cp437, int color) {
    return TextAt(ImagePixels{image}, x, y, cp437, color);
}

}  // namespace e2e
