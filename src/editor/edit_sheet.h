// The grid editor: a framed grid of the sheet's cells in a text window, where
// the user moves between cells and types numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sheet/sheet.h"

namespace editor {

// Called after each key the editor handled, with the sheet as it now is (for
// the window's recovery copy).
using AfterKey = std::function<void(const sheet::Sheet&)>;

// Draws the editor and runs its key loop until an ending key (27, 13, 20, 24,
// 30 or 32), which it leaves in key. Sets changed when a key touched the sheet
// (a cell or the stored cursor position); never clears it.
void EditSheet(int left, int top, int cellWidth, int columnCount, int lastRow,
               const std::uint8_t& colorMode, const std::string& title, sheet::Sheet& sheet,
               std::uint8_t& key, std::uint8_t& changed, std::string fileName,
               const AfterKey& afterKey = {});

}  // namespace editor
