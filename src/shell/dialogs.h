// The building blocks of every dialog: a double-line frame with a black
// shadow, and a vertical list chooser drawn in such a frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace shell {

// A table of texts indexed 0 to 20 (code page 437), of which 1..count are used:
// the items of a menu, the titles of the menu bar.
using TextTable = std::array<std::string, 21>;

// Sets the window to columns x..x+w+5, rows y..y+h+3 and draws the frame in
// the colours in effect and its shadow in black. The interior is not cleared.
void ShadowFrame(int x, int y, int w, int h);

// Shows items 1..count and lets the user pick one with Up, Down and Enter.
// choice: in, the item highlighted first; out, the chosen item or 0 after Esc.
void PullDownMenu(int column, int row, int count, const TextTable& items, std::int16_t& choice,
                  const std::uint8_t& colorMode);

// The title and the maker's notice in a framed window; returns as soon as a key
// is waiting, leaving it unread.
void InfoWindow(const std::uint8_t& colorMode, const std::string& title);

}  // namespace shell
