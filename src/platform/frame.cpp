#include "platform/frame.h"

#include <cstddef>

#include "platform/device.h"
#include "platform/font8x8.h"

namespace platform {

namespace {

void DrawCell(IndexedFrame& frame, const detail::TextDevice& text, int col, int row,
              bool withCursor) {
    const Cell& cell = text.cells[static_cast<std::size_t>(row * detail::kMaxColumns + col)];
    const auto& glyph = kFont8x8[cell.ch];
    const std::uint8_t fg = cell.attr & 0x0F;
    const std::uint8_t bg = (cell.attr >> 4) & 0x07;
    for (int y = 0; y < 8; ++y) {
        std::uint8_t* out =
            &frame.pixels[static_cast<std::size_t>((row * 8 + y) * frame.width + col * 8)];
        // A PC shows its text cursor as the two bottom rows of the cell.
        const bool cursorRow = withCursor && y >= 6;
        for (int x = 0; x < 8; ++x) {
            out[x] = cursorRow || (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0 ? fg : bg;
        }
    }
}

bool CursorOnScreen(const detail::TextDevice& text) {
    return text.cursorX >= 1 && text.cursorX <= text.columns && text.cursorY >= 1 &&
           text.cursorY <= text.rows;
}

void ComposeText(IndexedFrame& frame, const detail::TextDevice& text, bool cursorVisible) {
    frame.width = text.columns * 8;
    frame.height = text.rows * 8;
    frame.backgroundColor = 0;
    frame.pixels.resize(static_cast<std::size_t>(frame.width * frame.height));
    for (int row = 0; row < text.rows; ++row) {
        for (int col = 0; col < text.columns; ++col) {
            DrawCell(frame, text, col, row, false);
        }
    }
    if (cursorVisible && CursorOnScreen(text)) {
        DrawCell(frame, text, text.cursorX - 1, text.cursorY - 1, true);
    }
}

}  // namespace

void ComposeCursorCell(IndexedFrame& frame, bool cursorVisible) {
    const detail::Device& device = detail::TheDevice();
    const detail::TextDevice& text = device.text;
    if (device.graph.active || !CursorOnScreen(text) || frame.width != text.columns * 8 ||
        frame.height != text.rows * 8) {
        ComposeFrame(frame, cursorVisible);
        return;
    }
    DrawCell(frame, text, text.cursorX - 1, text.cursorY - 1, cursorVisible);
}

void ComposeFrame(IndexedFrame& frame, bool cursorVisible) {
    const detail::Device& device = detail::TheDevice();
    if (!device.graph.active) {
        ComposeText(frame, device.text, cursorVisible);
        return;
    }
    frame.width = 640;
    frame.height = 480;
    frame.backgroundColor = device.graph.bkColor & 0x0F;
    frame.pixels.assign(device.graph.pixels.begin(), device.graph.pixels.end());
}

}  // namespace platform
