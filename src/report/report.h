// The lab report: a sheet's table, its course or xy plot and, for a
// fermentation, the rates, Q10 and activation energy of every interval, as an
// A4 PDF for the student to hand in. The numbers come from the same
// computation as export --results and the read-out's "Tabelle" mode. The
// drawing itself lives in a module (cairo and its fonts), loaded at the first
// report, so that no other run of the program pays for loading it.
#pragma once

#include <string>

#include "sheet/sheet.h"

namespace report {

struct ReportOptions {
    std::string title;           // UTF-8; empty: "Hefegärung" or "xy-Tabelle"
    std::string names;           // UTF-8; the students' names, may be empty
    std::string fileName;        // UTF-8; the table's file name as the head shows it
    std::string date;            // UTF-8; empty: today, as DD.MM.YYYY
    bool germanNumbers = false;  // decimal commas instead of points
};

// Renders the report of the sheet of that kind into PDF bytes. False with a
// one-line reason when the table holds no reading at all, or the report
// cannot be drawn (the module missing in a build without cairo).
[[nodiscard]] bool RenderReport(const sheet::Sheet& sheet, sheet::SheetKind kind,
                                const ReportOptions& options, std::string& pdf, std::string& why);

// Whether any data cell of the sheet holds a number.
[[nodiscard]] bool HasReadings(const sheet::Sheet& sheet, sheet::SheetKind kind);

// The name beside a table for its report: "versuch.hfe" -> "versuch-bericht.pdf".
[[nodiscard]] std::string ReportPathFor(const std::string& tablePath);

// Today's date as DD.MM.YYYY (SOURCE_DATE_EPOCH's, when it is set, so that a
// build or a test makes the same file twice).
[[nodiscard]] std::string TodayText();

}  // namespace report
