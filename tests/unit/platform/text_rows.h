// Test helpers that read the text screen back as rows of UTF-8 characters and
// of attribute digits, so that screens can be compared with literal rows.
#pragma once

#include <string>

#include "platform/codepage.h"
#include "platform/text_screen.h"

namespace platform::testing {

// Screen row `row`, columns x1..x2, as UTF-8 (code page 437 glyphs).
inline std::string ScreenRow(int row, int x1 = 1, int x2 = 80) {
    std::string bytes;
    for (int column = x1; column <= x2; ++column) {
        bytes.push_back(static_cast<char>(CellAt(column, row).ch));
    }
    return Utf8FromCp437(bytes);
}

// The attributes of the same cells, two hex digits a cell: text colour, then
// background colour ("E1" is Yellow on Blue).
inline std::string AttrRow(int row, int x1 = 1, int x2 = 80) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int column = x1; column <= x2; ++column) {
        const std::uint8_t attr = CellAt(column, row).attr;
        out.push_back(kHex[attr & 0x0F]);
        out.push_back(kHex[attr >> 4]);
    }
    return out;
}

}  // namespace platform::testing
