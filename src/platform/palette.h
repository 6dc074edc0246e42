// The 16 colour numbers as the standard VGA colours, 0xRRGGBB.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// clang-format off
inline constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA,  //  0 Black     1 Blue       2 Green       3 Cyan
    0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,  //  4 Red       5 Magenta    6 Brown       7 LightGray
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,  //  8 DarkGray  9 LightBlue 10 LightGreen 11 LightCyan
    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,  // 12 LightRed 13 LightMag. 14 Yellow     15 White
};
// clang-format on

}  // namespace platform
