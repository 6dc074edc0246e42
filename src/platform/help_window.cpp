/*
 * Lays out a help window as rows of code page 437 bytes: blank rows first, then the caller's
 * lines, then the frame and the closing hint over them.
 */
#include "platform/help_window.h"

#include "cp437/cp437.h"
#include "platform/double_frame.h"

namespace platform {

namespace {

constexpr int kFrameBottom = 15;

void PutAt(HelpRows& rows, int x, int y, std::string_view cp437) {
    std::string& row = rows[static_cast<std::size_t>(y - 1)];
    // Text past column 51 is dropped, so a row keeps its length.
    for (std::size_t i = 0; i < cp437.size() && x - 1 + static_cast<int>(i) < kHelpWidth; ++i) {
        row[static_cast<std::size_t>(x - 1) + i] = cp437[i];
    }
}

void PutGlyph(HelpRows& rows, int x, int y, std::uint8_t glyph) {
    PutAt(rows, x, y, std::string(1, static_cast<char>(glyph)));
}

}  // namespace

HelpRows HelpWindowRows(std::span<const HelpLine> lines) {
    HelpRows rows;
    rows.fill(std::string(kHelpWidth, ' '));
    for (const HelpLine& line : lines) {
        int x = line.x;
        // The arrow takes the line's own column and pushes the text one to the right.
        if (line.arrow != 0) {
            PutGlyph(rows, x++, line.y, line.arrow);
        }
        // Converting first makes one byte one cell.
        PutAt(rows, x, line.y, cp437::FromUtf8(line.text));
    }
    ForEachDoubleFrameCell(1, 1, kHelpWidth, kFrameBottom,
                           [&rows](int x, int y, std::uint8_t g) { PutGlyph(rows, x, y, g); });
    PutAt(rows, 2, kHelpHeight, "<ESC> Hilfe beenden");
    return rows;
}

}  // namespace platform
