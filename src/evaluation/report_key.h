// The key "r" of the evaluation screens: the lab report of the table on the
// screen, written beside the table as NAME-bericht.pdf, and a line in the
// bottom margin of the screen that says so (or why not).
#pragma once

#include <string>

#include "evaluation/evaluation_colors.h"
#include "sheet/sheet.h"

namespace evaluation {

inline constexpr std::uint8_t kReportKey = 'r';

// Writes the report of the sheet of that kind beside the table at tablePath
// (none when tablePath is empty or the sheet holds no readings) and tells the user on the bottom
// line.
void WriteReportForKey(const sheet::Sheet& sheet, sheet::SheetKind kind,
                       const std::string& tablePath, const EvaluationColors& colors);

}  // namespace evaluation
