#include "platform/text_screen.h"
#include "platform/keys.h"

#include <cstddef>

#include "platform/device.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace platform {

namespace {

using detail::kMaxColumns;
using detail::TextDevice;

constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kReturn = 13;
constexpr std::uint8_t kBlank = ' ';

// A short click of a beep, so that a stray BEL does not hold up the program.
constexpr int kBellHz = 800;
constexpr int kBellMs = 50;

constexpr std::size_t kMaxLineInput = 126;

TextDevice& Text() {
    return detail::TheDevice().text;
}

std::size_t IndexOf(int column, int row) {
    return static_cast<std::size_t>((row - 1) * kMaxColumns + (column - 1));
}

std::uint8_t CurrentAttr(const TextDevice& text) {
    return static_cast<std::uint8_t>(text.fg | (text.bg << 4));
}

// The one place where a cell changes; only a real change counts as activity,
// so that a program redrawing the same screen still settles.
void PutCell(int column, int row, std::uint8_t ch, std::uint8_t attr) {
    detail::Device& device = detail::TheDevice();
    const std::size_t i = IndexOf(column, row);
    Cell& cell = device.text.cells[i];
    if (cell.ch != ch || cell.attr != attr) {
        cell = Cell{ch, attr};
        ++device.activity;
    }
}

void FillRect(int x1, int y1, int x2, int y2, std::uint8_t attr) {
    for (int row = y1; row <= y2; ++row) {
        for (int column = x1; column <= x2; ++column) {
            PutCell(column, row, kBlank, attr);
        }
    }
}

// Moves the window's rows up by one; the new bottom row is blank in the
// current colours.
void ScrollWindowUp() {
    TextDevice& text = Text();
    for (int row = text.winY1; row < text.winY2; ++row) {
        for (int column = text.winX1; column <= text.winX2; ++column) {
            const std::size_t below = IndexOf(column, row + 1);
            PutCell(column, row, text.cells[below].ch, text.cells[below].attr);
        }
    }
    FillRect(text.winX1, text.winY2, text.winX2, text.winY2, CurrentAttr(text));
}

void LineFeed() {
    TextDevice& text = Text();
    if (text.cursorY < text.winY2) {
        ++text.cursorY;
    } else {
        ScrollWindowUp();
    }
}

// Puts a character at the cursor and advances it: past the right edge to the
// start of the next line, and past the last line the window scrolls. So the
// write into the window's bottom-right cell scrolls at once.
void PutGlyph(std::uint8_t ch) {
    TextDevice& text = Text();
    PutCell(text.cursorX, text.cursorY, ch, CurrentAttr(text));
    if (text.cursorX < text.winX2) {
        ++text.cursorX;
    } else {
        text.cursorX = text.winX1;
        LineFeed();
    }
}

void Beep() {
    Sound(kBellHz);
    Delay(kBellMs);
    NoSound();
}

void PutByte(std::uint8_t ch) {
    TextDevice& text = Text();
    switch (ch) {
        case kBell:
            Beep();
            break;
        case kBackspace:
            if (text.cursorX > text.winX1) {
                --text.cursorX;
            }
            break;
        case kLineFeed:
            LineFeed();
            break;
        case kReturn:
            text.cursorX = text.winX1;
            break;
        default:
            PutGlyph(ch);
            break;
    }
}

void PadTo(std::size_t length, int width) {
    for (int i = static_cast<int>(length); i < width; ++i) {
        PutGlyph(kBlank);
    }
}

// Takes back the last echoed character of a line input: one cell back, over
// the line start to the end of the line above, and blanks it.
void EraseLastEcho() {
    TextDevice& text = Text();
    if (text.cursorX > text.winX1) {
        --text.cursorX;
    } else if (text.cursorY > text.winY1) {
        --text.cursorY;
        text.cursorX = text.winX2;
    } else {
        return;  // scrolled out of the window: nothing left to blank
    }
    PutCell(text.cursorX, text.cursorY, kBlank, CurrentAttr(text));
}

}  // namespace

void TextMode(int mode) {
    detail::Device& device = detail::TheDevice();
    TextDevice& text = device.text;
    text.mode = mode;
    text.columns = kMaxColumns;
    // The 8 x 8 font flag (256) gives the 50-line screen.
    text.rows = (mode & 0x100) != 0 ? detail::kMaxRows : 25;
    text.fg = 7;
    text.bg = 0;
    text.winX1 = 1;
    text.winY1 = 1;
    text.winX2 = text.columns;
    text.winY2 = text.rows;
    FillRect(1, 1, kMaxColumns, detail::kMaxRows, CurrentAttr(text));
    text.cursorX = 1;
    text.cursorY = 1;
    // A new mode is a new picture even when every cell was blank already.
    ++device.activity;
    if (device.backend.modeChanged != nullptr) {
        device.backend.modeChanged();
    }
}

int CurrentTextMode() {
    return Text().mode;
}
int ScreenColumns() {
    return Text().columns;
}
int ScreenRows() {
    return Text().rows;
}

void Window(int x1, int y1, int x2, int y2) {
    TextDevice& text = Text();
    if (x1 < 1 || y1 < 1 || x2 > text.columns || y2 > text.rows || x1 > x2 || y1 > y2) {
        return;
    }
    text.winX1 = x1;
    text.winY1 = y1;
    text.winX2 = x2;
    text.winY2 = y2;
    text.cursorX = x1;
    text.cursorY = y1;
}

void ClrScr() {
    TextDevice& text = Text();
    FillRect(text.winX1, text.winY1, text.winX2, text.winY2, CurrentAttr(text));
    text.cursorX = text.winX1;
    text.cursorY = text.winY1;
}

void GotoXY(int x, int y) {
    TextDevice& text = Text();
    const int column = text.winX1 + x - 1;
    const int row = text.winY1 + y - 1;
    if (x < 1 || y < 1 || column > text.winX2 || row > text.winY2) {
        return;
    }
    text.cursorX = column;
    text.cursorY = row;
}

int WhereX() {
    return Text().cursorX - Text().winX1 + 1;
}
int WhereY() {
    return Text().cursorY - Text().winY1 + 1;
}

void TextColor(int color) {
    Text().fg = static_cast<std::uint8_t>(color & 0x0F);
}
void TextBackground(int color) {
    Text().bg = static_cast<std::uint8_t>(color & 0x07);
}

void Write(std::string_view text, int width) {
    PadTo(text.size(), width);
    for (const char c : text) {
        PutByte(static_cast<std::uint8_t>(c));
    }
}

void WriteChar(std::uint8_t ch, int width) {
    PadTo(1, width);
    PutByte(ch);
}

void WriteInt(long value, int width) {
    Write(std::to_string(value), width);
}

void WriteGlyph(std::uint8_t ch) {
    PutGlyph(ch);
}

std::string ReadLine() {
    std::string line;
    for (;;) {
        const std::uint8_t key = ReadKey();
        if (key == 0) {
            (void)ReadKey();  // the scan code of an extended key: no meaning here
        } else if (key == key::kEnter) {
            return line;
        } else if (key == key::kBackspace) {
            if (!line.empty()) {
                line.pop_back();
                EraseLastEcho();
            }
        } else if (key == key::kEsc) {
            while (!line.empty()) {
                line.pop_back();
                EraseLastEcho();
            }
        } else if (key >= kBlank && line.size() < kMaxLineInput) {
            line.push_back(static_cast<char>(key));
            PutGlyph(key);
        }
    }
}

Cell CellAt(int column, int row) {
    const TextDevice& text = Text();
    if (column < 1 || row < 1 || column > kMaxColumns || row > detail::kMaxRows) {
        return Cell{};
    }
    const std::size_t i = IndexOf(column, row);
    return text.cells[i];
}

WindowRect CurrentWindow() {
    const TextDevice& text = Text();
    return WindowRect{text.winX1, text.winY1, text.winX2, text.winY2};
}

int CurrentTextColor() {
    return Text().fg;
}
int CurrentTextBackground() {
    return Text().bg;
}
int CursorColumn() {
    return Text().cursorX;
}
int CursorRow() {
    return Text().cursorY;
}

}  // namespace platform
