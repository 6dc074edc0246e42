// The 16 colours: their numbers by name, for every layer (a text colour takes
// any of them, a text background only 0..7), and as the standard VGA colours,
// 0xRRGGBB.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

namespace color {
// clang-format off
inline constexpr int kBlack        = 0;
inline constexpr int kBlue         = 1;
inline constexpr int kGreen        = 2;
inline constexpr int kCyan         = 3;
inline constexpr int kRed          = 4;
inline constexpr int kMagenta      = 5;
inline constexpr int kBrown        = 6;
inline constexpr int kLightGray    = 7;
inline constexpr int kDarkGray     = 8;
inline constexpr int kLightBlue    = 9;
inline constexpr int kLightGreen   = 10;
inline constexpr int kLightCyan    = 11;
inline constexpr int kLightRed     = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow       = 14;
inline constexpr int kWhite        = 15;
// clang-format on
}  // namespace color

// clang-format off
inline constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA,  //  0 Black     1 Blue       2 Green       3 Cyan
    0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,  //  4 Red       5 Magenta    6 Brown       7 LightGray
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,  //  8 DarkGray  9 LightBlue 10 LightGreen 11 LightCyan
    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,  // 12 LightRed 13 LightMag. 14 Yellow     15 White
};
// clang-format on

}  // namespace platform
