#include "editor/printout_lines.h"

#include <cstddef>
#include <cstdint>

#include "platform/box_glyphs.h"

namespace editor {

using namespace platform::glyph;

namespace {

// Lines are built by appending; g++ 12 at -O2 mistakes concatenated
// temporaries for overlapping copies.
void AppendGlyph(std::string& line, std::uint8_t ch, int count = 1) {
    line.append(static_cast<std::size_t>(count < 0 ? 0 : count), static_cast<char>(ch));
}

// width - n blanks, then the text; never cut.
void AppendRightAligned(std::string& line, const std::string& text, int width) {
    const int pad = width - static_cast<int>(text.size());
    line.append(static_cast<std::size_t>(pad > 0 ? pad : 0), ' ');
    line.append(text);
}

std::string Rule(std::uint8_t left, std::uint8_t fill, std::uint8_t right, int width) {
    std::string line;
    AppendGlyph(line, left);
    AppendGlyph(line, fill, width);
    AppendGlyph(line, right);
    return line;
}

// ║ + blanks of the label field + │, the captions in fields of cellWidth + 2.
std::string CaptionLine(const sheet::Sheet& sheet, int cellWidth, int columnCount) {
    std::string line;
    AppendGlyph(line, kDoubleVertical);
    AppendGlyph(line, ' ', cellWidth + 2);
    AppendGlyph(line, kSingleVertical);
    for (int column = 2; column <= columnCount; ++column) {
        AppendRightAligned(line, sheet::GetCell(sheet, column, 1), cellWidth + 2);
    }
    line.push_back(' ');
    AppendGlyph(line, kDoubleVertical);
    return line;
}

// ║ label  │ then each cell in cellWidth followed by two blanks.
std::string DataLine(const sheet::Sheet& sheet, int cellWidth, int columnCount, int row) {
    std::string line;
    AppendGlyph(line, kDoubleVertical);
    AppendRightAligned(line, sheet::GetCell(sheet, 1, row), cellWidth);
    line.append("  ");
    AppendGlyph(line, kSingleVertical);
    for (int column = 2; column <= columnCount; ++column) {
        AppendRightAligned(line, sheet::GetCell(sheet, column, row), cellWidth);
        line.append("  ");
    }
    line.push_back(' ');
    AppendGlyph(line, kDoubleVertical);
    return line;
}

}  // namespace

std::vector<std::string> PrintoutLines(const std::string& title, const sheet::Sheet& sheet,
                                       int cellWidth, int columnCount, int lastRow) {
    // The inner width of the rules; with fields that fit, every framed line
    // is ruleWidth + 2 characters wide.
    const int ruleWidth = (cellWidth + 2) * columnCount + 2;
    std::vector<std::string> lines;
    std::string titleLine = "   ";
    titleLine.append(title);
    lines.push_back(titleLine);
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
