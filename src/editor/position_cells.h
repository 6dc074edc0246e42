// The editor's remembered cursor position, kept in the sheet itself: cell
// (1,1) holds the cursor column, (1,2) the cursor row and (2,2) the column
// offset, each as a plain decimal integer text.
#pragma once

#include "editor/editor_shape.h"
#include "sheet/sheet.h"

namespace editor {

struct GridPosition {
    int CursorColumn = 2;  // 2..ColumnCount
    int CursorRow = 3;     // 3..LastRow
    int ColumnOffset = 0;  // (CellWidth + 2) * (CursorColumn - 1)
};

// Column 2, row 3: where a new sheet opens.
[[nodiscard]] GridPosition DefaultPosition(const EditorShape& shape);

// The position stored in the sheet. A cursor column that reads 0 (a new
// sheet, an empty or malformed text) gives the default position, and so does
// a column or row outside the shown data area, which only a damaged file can
// hold. The column offset is always derived from the column, so that the
// cursor always stands in a field of the grid.
[[nodiscard]] GridPosition ReadPosition(const sheet::Sheet& sheet, const EditorShape& shape);

void WritePosition(sheet::Sheet& sheet, const GridPosition& position);

// True when two sheets differ at most in the cells that hold the position:
// an edit that only moved the cursor changed nothing a user wrote.
[[nodiscard]] bool OnlyPositionDiffers(const sheet::Sheet& a, const sheet::Sheet& b);

}  // namespace editor
