/*
 * Paints the editor in two nested text windows and repairs single fields after edits.
 * DrawEditorScreen draws the outer window first, then the grid, so the inner window is current at
 * the end, and the later field and status calls use its coordinates. Every drawing step relies on
 * the window and colours currently set in the platform layer, so colours are chosen just before
 * the text they apply to. Cell texts come straight from the sheet, which is not changed here.
 */
#include "editor/editor_screen.h"

#include <cstdint>
#include <string_view>

#include "editor/editor_colors.h"
#include "platform/box_glyphs.h"
#include "platform/double_frame.h"
#include "platform/text_screen.h"

namespace editor {

using namespace platform::glyph;

namespace {

void SetFrameColors(bool color) {
    platform::TextColor(color ? kYellow : kLightGray);
    platform::TextBackground(color ? kCyan : kBlack);
}

void SetLabelColors(bool color) {
    platform::TextColor(color ? kBlue : kLightGray);
    platform::TextBackground(color ? kCyan : kBlack);
}

void Repeat(std::uint8_t glyph, int count) {
    for (int i = 0; i < count; ++i) {
        platform::WriteChar(glyph);
    }
}

void PutGlyphAt(int x, int y, std::uint8_t glyph) {
    platform::GotoXY(x, y);
    platform::WriteChar(glyph);
}

// A cell text as stored, every byte as its glyph (a stray control code in a
// file must not move the cursor), cut at the window's right edge so that the
// last column never wraps onto the next row.
void WriteCellText(const EditorShape& shape, std::string_view text, int x, int y) {
    platform::GotoXY(x, y);
    // The grid has one column more than GridWidth. With a GridWidth of 30, a text starting at
    // column 29 shows three characters, in columns 29 to 31, and the rest is dropped.
    const int lastColumn = GridWidth(shape) + 1;
    for (std::size_t i = 0; i < text.size() && x + static_cast<int>(i) <= lastColumn; ++i) {
        platform::WriteGlyph(static_cast<std::uint8_t>(text[i]));
    }
}

void DrawOuterWindow(const EditorShape& shape, bool color, const std::string& title,
                     const std::string& fileName) {
    const int width = GridWidth(shape);
    const WindowBox outer = OuterWindow(shape);
    SetFrameColors(color);
    platform::Window(outer.X1, outer.Y1, outer.X2, outer.Y2);
    platform::ClrScr();
    // In colour, only the file name and title get the red background; cyan returns before the help
    // hint and the frame are drawn.
    if (color) {
        platform::TextBackground(kRed);
    }
    platform::GotoXY(2, 1);
    platform::Write(std::string_view(fileName).substr(0, 8));
    // Right-aligns the title to end at column width + 2: with width 31, a 10-byte title fills
    // columns 24 to 33. A title too long for that starts at column 1.
    const int titleColumn = width + 3 - static_cast<int>(title.size());
    platform::GotoXY(titleColumn < 1 ? 1 : titleColumn, 1);
    platform::Write(title);
    if (color) {
        platform::TextBackground(kCyan);
    }
    platform::GotoXY(2, shape.LastRow + 5);
    platform::Write("F1-Hilfe");

    platform::DrawDoubleFrame(1, 2, width + 3, shape.LastRow + 4);
}

void DrawSeparators(const EditorShape& shape, int row) {
    for (int column = 2; column <= shape.ColumnCount; ++column) {
        PutGlyphAt(SeparatorColumn(shape, column), row, kSingleVertical);
    }
}

void DrawCells(const EditorShape& shape, const sheet::Sheet& sheet, int row) {
    for (int column = 2; column <= shape.ColumnCount; ++column) {
        WriteCellText(shape, sheet::GetCell(sheet, column, row), FieldColumn(shape, column), row);
    }
}

bool RowHasLongText(const EditorShape& shape, const sheet::Sheet& sheet, int row) {
    // Starts at column 1, unlike DrawCells, because a long row label can run over its separator
    // too.
    for (int column = 1; column <= shape.ColumnCount; ++column) {
        if (static_cast<int>(sheet::GetCell(sheet, column, row).size()) > FieldLength(shape)) {
            return true;
        }
    }
    return false;
}

// One data row exactly as the entry drawing leaves it.
void RedrawRow(const EditorShape& shape, bool color, const sheet::Sheet& sheet, int row) {
    // Separators go down before the texts, so a long text covers them and is itself covered by the
    // characters of the next cell.
    SetFrameColors(color);
    platform::GotoXY(1, row);
    Repeat(' ', GridWidth(shape) + 1);
    DrawSeparators(shape, row);
    SetLabelColors(color);
    WriteCellText(shape, sheet::GetCell(sheet, 1, row), 1, row);
    SetCellColors(color);
    DrawCells(shape, sheet, row);
}

}  // namespace

void SetCellColors(bool color) {
    platform::TextColor(color ? kYellow : kLightGray);
    platform::TextBackground(color ? kCyan : kBlack);
}

void DrawGrid(const EditorShape& shape, bool color, const sheet::Sheet& sheet) {
    const WindowBox inner = InnerWindow(shape);
    SetFrameColors(color);
    platform::Window(inner.X1, inner.Y1, inner.X2, inner.Y2);
    platform::ClrScr();
    DrawSeparators(shape, 1);
    for (int row = 3; row <= shape.LastRow; ++row) {
        DrawSeparators(shape, row);
    }
    platform::GotoXY(1, 2);
    Repeat(kSingleHorizontal, GridWidth(shape) + 1);
    platform::GotoXY(2, StatusRow(shape));
    // Shades columns 2 to GridWidth, leaving the row's first and last cells blank.
    Repeat(kLightShade, GridWidth(shape) - 1);

    SetLabelColors(color);
    for (int row = 3; row <= shape.LastRow; ++row) {
        WriteCellText(shape, sheet::GetCell(sheet, 1, row), 1, row);
    }
    for (int column = 2; column <= shape.ColumnCount; ++column) {
        WriteCellText(shape, sheet::GetCell(sheet, column, 1), FieldColumn(shape, column), 1);
    }
    SetCellColors(color);
    for (int row = 3; row <= shape.LastRow; ++row) {
        DrawCells(shape, sheet, row);
    }
}

void DrawEditorScreen(const EditorShape& shape, bool color, const std::string& title,
                      const std::string& fileName, const sheet::Sheet& sheet) {
    DrawOuterWindow(shape, color, title, fileName);
    DrawGrid(shape, color, sheet);
}

void RedrawField(const EditorShape& shape, bool color, const sheet::Sheet& sheet, int column,
                 int row, int oldLength) {
    // The old length matters when an edit shortens a text from 11 to 10 characters in a 10-wide
    // field: nothing is too long any more, yet the separator still needs restoring. The row check
    // covers a long neighbour whose overflow lies in this field and would be blanked.
    if (oldLength > FieldLength(shape) || RowHasLongText(shape, sheet, row)) {
        RedrawRow(shape, color, sheet, row);
        return;
    }
    SetCellColors(color);
    const int x = FieldColumn(shape, column);
    platform::GotoXY(x, row);
    Repeat(' ', FieldLength(shape));
    WriteCellText(shape, sheet::GetCell(sheet, column, row), x, row);
}

void DrawStatus(const EditorShape& shape, int cursorColumn, int cursorRow, int charPos) {
    constexpr int kColumnX = 3, kRowX = 6, kPosX = 9;
    const int y = StatusRow(shape);
    platform::TextColor(kBlack);
    platform::TextBackground(kLightGray);
    // Blanks the second digit of the previous number; otherwise going from 10 to 9 would show 90.
    for (const int x : {kColumnX, kRowX, kPosX}) {
        platform::GotoXY(x, y);
        platform::Write("0 ");
    }
    platform::GotoXY(kColumnX, y);
    // Data starts at sheet column 2 and row 3, so the first data cell shows as 1 and 1.
    platform::WriteInt(cursorColumn - 1);
    platform::GotoXY(kRowX, y);
    platform::WriteInt(cursorRow - 2);
    platform::GotoXY(kPosX, y);
    platform::WriteInt(charPos + 1);
}

}  // namespace editor
