// The platform's device record: the text cells, the graphics pixels and the
// drawing state. Private to src/platform; the rest of the program uses the
// operations of text_screen.h and graphics.h.
#pragma once

#include <array>
#include <cstdint>

#include "platform/backend.h"
#include "platform/text_screen.h"

namespace platform::detail {

inline constexpr int kMaxColumns = 80;
inline constexpr int kMaxRows = 50;

// Every cell of the largest screen, row by row: its character and attribute.
using TextCells = std::array<Cell, kMaxColumns * kMaxRows>;

// The screen the program finds at start: blanks in LightGray on Black.
struct TextDevice {
    int mode = 3;
    int columns = 80;
    int rows = 25;
    TextCells cells{};  // each a blank in LightGray on Black (attr fg | bg << 4)
    int winX1 = 1, winY1 = 1, winX2 = 80, winY2 = 25;  // screen coordinates
    int cursorX = 1, cursorY = 1;                      // screen coordinates
    std::uint8_t fg = 7, bg = 0;
};

struct GraphDevice {
    bool active = false;
    std::array<std::uint8_t, 640 * 480> pixels{};
    int vx1 = 0, vy1 = 0, vx2 = 639, vy2 = 479;
    bool clip = true;
    int curX = 0, curY = 0;  // viewport-relative
    std::uint8_t color = 15;
    std::uint8_t bkColor = 0;
    std::uint8_t fillColor = 15;
    int lineStyle = 0;
    std::uint16_t pattern = 0xFFFF;
    int thickness = 1;
    int writeMode = 0;
};

struct Device {
    TextDevice text;
    GraphDevice graph;
    // Bumped on every change a user could notice: a cell, a pixel, a printer
    // byte, a tone. The scripted run uses it to tell when the program settled;
    // the window uses it to present only changed frames.
    std::uint64_t activity = 0;
    Backend backend{};
    void (*displayLost)() = nullptr;  // SetDisplayLostHandler
};

// The one device record. It is initialised at compile time, so reaching it
// is a plain memory access: the graphics layer does so for every pixel read.
extern Device TheDeviceRecord;

inline Device& TheDevice() {
    return TheDeviceRecord;
}

}  // namespace platform::detail
