/*
 * Converts between a cursor position and the three sheet cells that keep it as text. Reading takes
 * only column and row, checks them against the shape and recomputes the offset, while writing
 * stores all three unchecked. The comparison skips the cells that writing fills, so their
 * addresses must stay in step.
 */
#include "editor/position_cells.h"

#include <cstdint>
#include <string>

namespace editor {

namespace {

// Leading blanks skipped, anything malformed reads as 0; the value is taken
// as a 16-bit integer, the range of the position cells in the file format.
int ReadInteger(const sheet::Sheet& sheet, int column, int row) {
    int errorPos = 0;
    const std::int32_t value = sheet::IntegerFromText(sheet::GetCell(sheet, column, row), errorPos);
    // The cast wraps modulo 65536, so a value of 65538 comes back as 2.
    return errorPos == 0 ? static_cast<std::int16_t>(value) : 0;
}

}  // namespace

GridPosition DefaultPosition(const EditorShape& shape) {
    return GridPosition{2, 3, ColumnOffsetOf(shape, 2)};
}

GridPosition ReadPosition(const sheet::Sheet& sheet, const EditorShape& shape) {
    const int column = ReadInteger(sheet, 1, 1);
    const int row = ReadInteger(sheet, 1, 2);
    if (column == 0) {
        return DefaultPosition(shape);
    }
    // A malformed row reads as 0 and ends here, discarding a valid column with it.
    if (column < 2 || column > shape.ColumnCount || row < 3 || row > shape.LastRow) {
        return DefaultPosition(shape);
    }
    // With CellWidth 8, column 3 gives (8 + 2) * 2 = 20.
    return GridPosition{column, row, ColumnOffsetOf(shape, column)};
}

void WritePosition(sheet::Sheet& sheet, const GridPosition& position) {
    sheet::SetCell(sheet, 1, 1, std::to_string(position.CursorColumn));
    sheet::SetCell(sheet, 1, 2, std::to_string(position.CursorRow));
    sheet::SetCell(sheet, 2, 2, std::to_string(position.ColumnOffset));
}

bool OnlyPositionDiffers(const sheet::Sheet& a, const sheet::Sheet& b) {
    // Covers the whole sheet, so differences outside the shown area count too.
    for (int column = 1; column <= sheet::kColumns; ++column) {
        for (int row = 1; row <= sheet::kRows; ++row) {
            const bool positionCell =
                (column == 1 && (row == 1 || row == 2)) || (column == 2 && row == 2);
            if (!positionCell && sheet::GetCell(a, column, row) != sheet::GetCell(b, column, row)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace editor
