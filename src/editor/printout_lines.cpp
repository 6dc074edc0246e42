#include "editor/printout_lines.h"

#include <cstddef>

#include "editor/frame_glyphs.h"

namespace editor {

namespace {

std::string Glyph(std::uint8_t ch, int count = 1) {
    return std::string(static_cast<std::size_t>(count < 0 ? 0 : count), static_cast<char>(ch));
}

// width - n blanks, then the text; never cut.
std::string RightAligned(const std::string& text, int width) {
    const int pad = width - static_cast<int>(text.size());
    return std::string(static_cast<std::size_t>(pad > 0 ? pad : 0), ' ') + text;
}

std::string Rule(std::uint8_t left, std::uint8_t fill, std::uint8_t right, int width) {
    return Glyph(left) + Glyph(fill, width) + Glyph(right);
}

// ║ + blanks of the label field + │, the captions in fields of cellWidth + 2.
std::string CaptionLine(const sheet::Sheet& sheet, int cellWidth, int columnCount) {
    std::string line = Glyph(kDoubleVertical) +
                       std::string(static_cast<std::size_t>(cellWidth + 2), ' ') +
                       Glyph(kSingleVertical);
    for (int column = 2; column <= columnCount; ++column) {
        line += RightAligned(sheet::GetCell(sheet, column, 1), cellWidth + 2);
    }
    return line + " " + Glyph(kDoubleVertical);
}

// ║ label  │ then each cell in cellWidth followed by two blanks.
std::string DataLine(const sheet::Sheet& sheet, int cellWidth, int columnCount, int row) {
    std::string line = Glyph(kDoubleVertical) +
                       RightAligned(sheet::GetCell(sheet, 1, row), cellWidth) + "  " +
                       Glyph(kSingleVertical);
    for (int column = 2; column <= columnCount; ++column) {
        line += RightAligned(sheet::GetCell(sheet, column, row), cellWidth) + "  ";
    }
    return line + " " + Glyph(kDoubleVertical);
}

}  // namespace

std::vector<std::string> PrintoutLines(const std::string& title, const sheet::Sheet& sheet,
                                       int cellWidth, int columnCount, int lastRow) {
    // The inner width of the rules; with fields that fit, every framed line
    // is ruleWidth + 2 characters wide.
    const int ruleWidth = (cellWidth + 2) * columnCount + 2;
    std::vector<std::string> lines;
    lines.push_back("   " + title);
    lines.push_back(Rule(kTopLeft, kDoubleHorizontal, kTopRight, ruleWidth));
    lines.push_back(CaptionLine(sheet, cellWidth, columnCount));
    lines.push_back(Rule(kDoubleVertical, kSingleHorizontal, kDoubleVertical, ruleWidth));
    for (int row = 3; row <= lastRow; ++row) {
        lines.push_back(DataLine(sheet, cellWidth, columnCount, row));
    }
    lines.push_back(Rule(kBottomLeft, kDoubleHorizontal, kBottomRight, ruleWidth));
    return lines;
}

}  // namespace editor
