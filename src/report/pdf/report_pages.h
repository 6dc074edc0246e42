// The pages of the two kinds of report, drawn on a PDF surface's context.
#pragma once

#include "report/pdf/page.h"
#include "report/report.h"
#include "sheet/sheet.h"

namespace report {

// The head every report starts with: title, the table's file, the date and
// the names, each broken into lines within the margins; returns the y
// below it.
double DrawHead(const Page& page, const ReportOptions& options);

// A fermentation table: page 1 the readings, the means and the course as
// two charts; page 2 every interval's results and the formulas used.
void DrawFermentationReport(const Page& page, const sheet::Sheet& sheet,
                            const ReportOptions& options);

// An xy table: page 1 the xy plot, page 2 the table.
void DrawXyReport(const Page& page, const sheet::Sheet& sheet, const ReportOptions& options);

}  // namespace report
