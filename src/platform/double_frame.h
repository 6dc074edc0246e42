// The double frame of the text screens: the main screen's border, the
// dialogs, the editor's grid and the help windows.
//
//   ╔══════╗   (x1, y1) to (x2, y2), the corners included
//   ║      ║
//   ╚══════╝
#pragma once

#include <array>
#include <cstdint>

#include "platform/box_glyphs.h"

namespace platform {

// clang-format off
// The frame's glyphs, laid out as it is drawn (the middle is left alone).
inline constexpr std::array<std::uint8_t, 9> kDoubleFrameGlyphs = {
    glyph::kTopLeft,        glyph::kDoubleHorizontal, glyph::kTopRight,
    glyph::kDoubleVertical, ' ',                      glyph::kDoubleVertical,
    glyph::kBottomLeft,     glyph::kDoubleHorizontal, glyph::kBottomRight,
};
// clang-format on

// Calls put(x, y, glyph) for every cell of the frame: the top and bottom
// rules, the two sides, then the four corners, the bottom-right one last.
template <typename Put>
void ForEachDoubleFrameCell(int x1, int y1, int x2, int y2, Put&& put) {
    const auto& g = kDoubleFrameGlyphs;
    for (int x = x1 + 1; x <= x2 - 1; ++x) {
        put(x, y1, g[1]);
        put(x, y2, g[7]);
    }
    for (int y = y1 + 1; y <= y2 - 1; ++y) {
        put(x1, y, g[3]);
        put(x2, y, g[5]);
    }
    put(x1, y1, g[0]);
    put(x2, y1, g[2]);
    put(x1, y2, g[6]);
    put(x2, y2, g[8]);
}

// Draws the frame on the text screen in window coordinates and the current
// colours, a character at a time; the cursor is left after the bottom-right
// corner.
void DrawDoubleFrame(int x1, int y1, int x2, int y2);

}  // namespace platform
