// The picture the screen shows right now, as colour numbers: the text cells
// drawn with the 8 x 8 font, or the graphics pixels. Shared by the window and
// the snapshots so both show exactly the same thing.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct IndexedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // colour numbers, row by row
    int backgroundColor = 0;           // what index 0 shows (SetBkColor in graphics mode)
};

// Fills frame with the current screen. With cursorVisible, the text cursor is
// drawn as a PC draws it (the two bottom rows of its cell in the text colour).
void ComposeFrame(IndexedFrame& frame, bool cursorVisible);
// Redraws only the cell under the cursor of a frame composed before, for a
// blink of the cursor (anything else changed: compose the whole frame).
void ComposeCursorCell(IndexedFrame& frame, bool cursorVisible);

}  // namespace platform
