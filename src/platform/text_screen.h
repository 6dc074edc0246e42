// The colour text screen: one current window, one current colour pair and a
// cursor, over an in-memory grid of code page 437 cells. Positions are 1-based
// and relative to the current window: column 1, row 1 is the window's top left.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kMode25 = 3;    // 80 x 25 colour text
inline constexpr int kMode50 = 259;  // 80 columns with the 8 x 8 font: 50 rows

// Sets the mode, the window to the whole screen and the colours to those found
// at start (LightGray on Black), clears the screen to blanks in those colours
// and puts the cursor at (1, 1). Bit 256 of the mode (the 8 x 8 font) gives 50 rows.
void TextMode(int mode);
[[nodiscard]] int CurrentTextMode();
[[nodiscard]] int ScreenColumns();
[[nodiscard]] int ScreenRows();

// Ignored when not wholly on the screen or inverted; else the cursor goes to (1, 1).
void Window(int x1, int y1, int x2, int y2);
void ClrScr();
// Window-relative; a position outside the window leaves the cursor where it is.
void GotoXY(int x, int y);
[[nodiscard]] int WhereX();  // window-relative
[[nodiscard]] int WhereY();
void TextColor(int color);       // 0..15
void TextBackground(int color);  // only color mod 8 is used

// Writes at the cursor in the current colours. Text is code page 437 bytes.
// A width larger than the text right-aligns it with leading blanks. CR, LF, BS
// and BEL (a short 800 Hz beep of 50 ms) act as control codes. After each
// character the cursor advances; past the window's right edge it goes to the
// next line, and past the last line the window scrolls up one line at once
// (so writing the bottom-right cell of a window scrolls it).
void Write(std::string_view text, int width = 0);
void WriteChar(std::uint8_t ch, int width = 0);
void WriteInt(long value, int width = 0);
// Writes the character itself, even a control code (for arrows 24..27).
void WriteGlyph(std::uint8_t ch);

// Line input at the cursor: echo, Backspace deletes the last character, Esc
// deletes all typed text, Enter ends; at most 126 characters. Extended keys
// are read and ignored. Enter moves the cursor nowhere, so the typed text stays
// visible even in a one-line window.
[[nodiscard]] std::string ReadLine();

// Read access for snapshots and tests (screen coordinates, 1-based).
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;  // low nibble text colour, high nibble background (0..7)
};
[[nodiscard]] Cell CellAt(int column, int row);
struct WindowRect {
    int x1, y1, x2, y2;
    bool operator==(const WindowRect&) const = default;
};
[[nodiscard]] WindowRect CurrentWindow();
[[nodiscard]] int CurrentTextColor();
[[nodiscard]] int CurrentTextBackground();
// Cursor in screen coordinates, 1-based.
[[nodiscard]] int CursorColumn();
[[nodiscard]] int CursorRow();

}  // namespace platform
