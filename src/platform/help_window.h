// The layout of a help window, the same on the text screen and the graphics
// screen: 51 x 16 cells, the lines inside a double frame on rows 1 to 15 and
// "<ESC> Hilfe beenden" on row 16 below it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kHelpWidth = 51;
inline constexpr int kHelpHeight = 16;

// One line of a help window, at a window-relative position (1-based); an
// arrow glyph (24..27) stands before the text, 0 for none. Text in UTF-8.
struct HelpLine {
    int x;
    int y;
    std::uint8_t arrow;
    std::string_view text;
};

// The window's 16 rows of 51 code page 437 characters, blanks where nothing is.
using HelpRows = std::array<std::string, kHelpHeight>;
[[nodiscard]] HelpRows HelpWindowRows(std::span<const HelpLine> lines);

}  // namespace platform
