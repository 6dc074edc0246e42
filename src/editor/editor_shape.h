// The shape of the grid editor on the screen: where its window stands, how
// wide a cell field is and which part of the sheet it shows, and the window
// geometry that follows from it.
#pragma once

namespace editor {

// Sheet columns 1..ColumnCount and rows 1..LastRow are shown (row 2 is not);
// the data cells are columns 2..ColumnCount, rows 3..LastRow.
struct EditorShape {
    int Left = 1;         // screen column of the outer window's left edge
    int Top = 1;          // screen row of the outer window's top edge
    int CellWidth = 8;    // a field is CellWidth + 1 characters wide
    int ColumnCount = 3;  // the label column 1 included
    int LastRow = 23;
};

// W: ColumnCount fields of CellWidth plus three columns between each pair.
[[nodiscard]] constexpr int GridWidth(const EditorShape& shape) {
    return shape.ColumnCount * shape.CellWidth + 3 * (shape.ColumnCount - 1);
}
// Inner-window column where the field of a sheet column begins.
[[nodiscard]] constexpr int FieldColumn(const EditorShape& shape, int column) {
    return (shape.CellWidth + 3) * (column - 1) + 1;
}
// Inner-window column of the separator in front of a sheet column (2 and up).
[[nodiscard]] constexpr int SeparatorColumn(const EditorShape& shape, int column) {
    return (shape.CellWidth + 3) * (column - 1) - 1;
}
// Positions of a field: CharPos 0..CellWidth.
[[nodiscard]] constexpr int FieldLength(const EditorShape& shape) {
    return shape.CellWidth + 1;
}
// The stored column offset that belongs to a cursor column.
[[nodiscard]] constexpr int ColumnOffsetOf(const EditorShape& shape, int column) {
    return (shape.CellWidth + 2) * (column - 1);
}
// Inner-window row of the status numbers and the "░" line.
[[nodiscard]] constexpr int StatusRow(const EditorShape& shape) {
    return shape.LastRow + 1;
}

struct WindowBox {
    int X1, Y1, X2, Y2;  // screen coordinates
};

[[nodiscard]] constexpr WindowBox OuterWindow(const EditorShape& shape) {
    return {shape.Left, shape.Top, shape.Left + GridWidth(shape) + 2,
            shape.Top + shape.LastRow + 4};
}
[[nodiscard]] constexpr WindowBox InnerWindow(const EditorShape& shape) {
    return {shape.Left + 1, shape.Top + 2, shape.Left + GridWidth(shape) + 1,
            shape.Top + shape.LastRow + 2};
}

struct SheetCell {
    int Column = 0;
    int Row = 0;
};

// The data cell whose field covers the screen cell (column, row); false on
// the captions, labels, separators and frame, and outside the grid.
[[nodiscard]] constexpr bool DataCellAt(const EditorShape& shape, int column, int row,
                                        SheetCell& cell) {
    const WindowBox inner = InnerWindow(shape);
    const int x = column - inner.X1 + 1;
    const int y = row - inner.Y1 + 1;
    if (y < 3 || y > shape.LastRow) {
        return false;
    }
    for (int j = 2; j <= shape.ColumnCount; ++j) {
        if (x >= FieldColumn(shape, j) && x < FieldColumn(shape, j) + FieldLength(shape)) {
            cell = SheetCell{j, y};
            return true;
        }
    }
    return false;
}

}  // namespace editor
