// The colour sets of the shell's text screens, each as a pair for Color and
// for Mono. The background is given as the program asks for it; the screen
// shows only its low three bits (14 appears as Brown, 15 as LightGray).
#pragma once

#include <cstdint>

#include "platform/palette.h"
#include "platform/text_screen.h"

namespace shell {

using namespace platform::color;

struct ColorPair {
    int text = kLightGray;
    int background = kBlack;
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
    return Pick(colorMode, {kYellow, kBlue}, {kBlack, kLightGray});
}
// The hot letters of the menu bar.
inline ColorPair HotLetterColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {kLightRed, kBlue}, {kLightGray, kBlack});
}
// The shaded background of the work area.
inline ColorPair PatternColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {kCyan, kBlue}, {kBlack, kLightGray});
}
// The emblem keeps the pattern's background.
inline constexpr int kEmblemTextColor = kYellow;
inline ColorPair TitlePictureColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {kLightCyan, kYellow}, {kBlack, kWhite});
}
inline ColorPair AfterTitleColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {kYellow, kBlue}, {kBlack, kWhite});
}
// Menu frames and ordinary items; a highlighted item swaps the two.
inline ColorPair MenuColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {kYellow, kBlue}, {kBlack, kLightGray});
}
inline ColorPair InfoWindowColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {kYellow, kRed}, {kBlack, kLightGray});
}
inline constexpr int kShadowColor = kBlack;

}  // namespace shell
