// Drawing the grid editor: the outer window with file name, title, frame and
// "F1-Hilfe", the inner window with captions, row labels, cell texts and
// separators, the status numbers, and one field after an edit.
//
// The fermentation table's editor (file "ABC     .hfe", cursor behind 12.5):
//
//    ABC                  Hefegärung        row 1: file name, title
//   ╔═══════════════════════════════╗
//   ║         │ Vol[25°C]│ Vol[35°C]║       grid row 1: captions
//   ║───────────────────────────────║
//   ║00       │ 12.5     │ 14       ║       grid rows 3..LastRow
//   ║ ░1 ░1 ░5 ░░░░░░░░░░░░░░░░░░░░ ║       status: data column, data row, position
//   ╚═══════════════════════════════╝
//    F1-Hilfe
#pragma once

#include <string>

#include "editor/editor_shape.h"
#include "sheet/sheet.h"

namespace editor {

// Entry drawing: the outer window and the grid. The inner window is current
// afterwards.
void DrawEditorScreen(const EditorShape& shape, bool color, const std::string& title,
                      const std::string& fileName, const sheet::Sheet& sheet);

// The inner window cleared and the grid drawn anew; the inner window is current.
void DrawGrid(const EditorShape& shape, bool color, const sheet::Sheet& sheet);

// Shows cell (column, row) as stored after an edit; oldLength is the length of
// its text before the edit. Texts longer than a field run over the separator,
// so a row holding one is drawn anew as a whole, in the entry order. Needs the
// inner window current; leaves the cell colours set.
void RedrawField(const EditorShape& shape, bool color, const sheet::Sheet& sheet, int column,
                 int row, int oldLength);

// The data column, data row and 1-based cursor position at columns 3, 6 and 9
// of the status line, Black on LightGray.
void DrawStatus(const EditorShape& shape, int cursorColumn, int cursorRow, int charPos);

// Yellow on Cyan in Color, LightGray on Black in Mono.
void SetCellColors(bool color);

}  // namespace editor
