// The one function of the report module, as the program looks it up.
#pragma once

#include <string>

#include "report/report.h"
#include "sheet/sheet.h"

namespace report {

using RenderFunction = bool (*)(const sheet::Sheet& sheet, sheet::SheetKind kind,
                                const ReportOptions& options, std::string& pdf, std::string& why);
inline constexpr const char* kRenderSymbol = "FermentRenderReport";
inline constexpr const char* kModuleName = "fermentalyskopie-report";

}  // namespace report
