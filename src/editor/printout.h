// The sheet printout: the table on the editor's screen as a framed text table
// on the printer, and the message when the printer is not ready.
#pragma once

#include <string>

#include "sheet/sheet.h"

namespace editor {

// Prints the shown area of the sheet. False when the printer was not ready:
// the message has then been shown in the current window and a key is waiting.
[[nodiscard]] bool PrintSheet(const std::string& title, const sheet::Sheet& sheet, int cellWidth,
                              int columnCount, int lastRow);

}  // namespace editor
