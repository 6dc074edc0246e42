/*
 * Draws the frame by placing the cursor afresh for each cell before writing its glyph.
 */
#include "platform/double_frame.h"

#include "platform/text_screen.h"

namespace platform {

void DrawDoubleFrame(int x1, int y1, int x2, int y2) {
    ForEachDoubleFrameCell(x1, y1, x2, y2, [](int x, int y, std::uint8_t glyph) {
        GotoXY(x, y);
        WriteChar(glyph);
    });
}

}  // namespace platform
