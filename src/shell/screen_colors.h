// The colour sets of the shell's text screens, each as a pair for Color and
// for Mono. The background is given as the program asks for it; the screen
// shows only its low three bits (14 appears as Brown, 15 as LightGray).
#pragma once

#include <cstdint>

#include "platform/text_screen.h"

namespace shell {

struct ColorPair {
    int text = 7;
    int background = 0;
};

inline void SetColors(const ColorPair& colors) {
    platform::TextColor(colors.text);
    platform::TextBackground(colors.background);
}

inline ColorPair Pick(const std::uint8_t& colorMode, ColorPair color, ColorPair mono) {
    return colorMode != 0 ? color : mono;
}

// Menu bar, borders, titles, "Info" and "Exit".
inline ColorPair BarColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {14, 1}, {0, 7});
}
// The hot letters of the menu bar.
inline ColorPair HotLetterColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {12, 1}, {7, 0});
}
// The shaded background of the work area.
inline ColorPair PatternColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {3, 1}, {0, 7});
}
// The emblem keeps the pattern's background.
inline constexpr int kEmblemTextColor = 14;
inline ColorPair TitlePictureColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {11, 14}, {0, 15});
}
inline ColorPair AfterTitleColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {14, 1}, {0, 15});
}
// Menu frames and ordinary items; a highlighted item swaps the two.
inline ColorPair MenuColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {14, 1}, {0, 7});
}
inline ColorPair InfoWindowColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {14, 4}, {0, 7});
}
inline constexpr int kShadowColor = 0;

}  // namespace shell
