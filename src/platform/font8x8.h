// The 8 x 8 code page 437 font of the text screen and of OutTextXY: eight row
// bytes per glyph, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

extern const std::array<std::array<std::uint8_t, 8>, 256> kFont8x8;

}  // namespace platform
