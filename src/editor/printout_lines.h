// The lines of the sheet printout, as code page 437 text without line ends:
// the title, the framed table with its captions, row labels and data.
#pragma once

#include <string>
#include <vector>

#include "sheet/sheet.h"

namespace editor {

// The title line, the top rule, the caption line, the separator, one line per
// sheet row 3..lastRow and the bottom rule. Fields are right-aligned; a text
// longer than its field is printed in full and makes its line longer.
[[nodiscard]] std::vector<std::string> PrintoutLines(const std::string& title,
                                                     const sheet::Sheet& sheet, int cellWidth,
                                                     int columnCount, int lastRow);

}  // namespace editor
