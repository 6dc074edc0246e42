// The picture the screen shows right now, as colour numbers: the text cells
// drawn with the 8 x 8 font, or the graphics pixels. Shared by the window and
// the snapshots so both show exactly the same thing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frame_rect.h"
#include "platform/text_screen.h"

namespace platform {

struct IndexedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // colour numbers, row by row
    int backgroundColor = 0;           // what index 0 shows (SetBkColor in graphics mode)
    // What the pixels were made of, so that UpdateFrame redraws only what changed.
    bool composed = false;
    bool graphics = false;
    std::vector<Cell> cells;  // text mode: each cell as drawn, row by row
    int cursorCell = -1;      // text mode: the cell drawn with the cursor, -1 none
};

// The text cursor blinks about twice a second on every front end: shown for
// this long, then hidden for as long.
inline constexpr int kCursorBlinkMs = 267;

// Fills frame with the current screen. With cursorVisible, the text cursor is
// drawn as the two bottom rows of its cell in the text colour.
void ComposeFrame(IndexedFrame& frame, bool cursorVisible);
// Brings a frame composed before to what ComposeFrame would make of the
// screen now, redrawing only the cells and pixels that changed, and gives
// those as a few rectangles (none when nothing changed). A frame of another
// mode, size or background colour is composed whole and given whole.
void UpdateFrame(IndexedFrame& frame, bool cursorVisible, std::vector<FrameRect>& changed);

// What a back end reads of the screen besides the picture, so that it never
// reaches into the device record: whether anything changed since it last
// looked (activity grows with every cell, pixel, printer byte and tone that
// changed), whether the graphics screen is on, and where the text cursor
// stands (screen coordinates).
struct ScreenState {
    std::uint64_t activity = 0;
    bool graphics = false;
    int cursorX = 1;
    int cursorY = 1;
};
[[nodiscard]] ScreenState CurrentScreen();

}  // namespace platform
