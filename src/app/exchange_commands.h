// The commands beside the interactive program: a sheet out as CSV, a CSV in as
// a new sheet, and an evaluation screen as a picture for reports.
#pragma once

#include <string>

namespace app {

struct ExportRequest {
    std::string sheetPath;
    std::string outPath;  // empty: standard output
    bool german = false;
    bool results = false;  // the course's results per interval instead of the table
    bool force = false;    // replace an existing --out file
};

struct ImportRequest {
    std::string csvPath;
    std::string outPath;
    bool force = false;
    bool german = false;  // named on the command line; else told by the text
    bool plain = false;
};

struct RenderRequest {
    std::string sheetPath;
    std::string evaluation = "course";  // "course" or "xy"
    bool mono = false;
    double cursorMinutes = -1.0;  // below 0: no cursor read-out
    bool exact = false;           // the read-out's values from the table, not the pixels
    int scale = 1;
    std::string outPath;
    bool force = false;  // replace an existing --out file
};

struct ReportRequest {
    std::string sheetPath;
    std::string outPath;
    std::string title;  // empty: the kind's caption
    std::string names;
    bool germanNumbers = false;
    bool force = false;  // replace an existing --out file
};

// Each returns the exit code: 0 done, 1 with a one-line message on standard
// error when the input is bad or a file cannot be read or written. An --out
// file that exists is replaced only with force, and never when it is the
// command's own input; it is replaced whole or not at all.
[[nodiscard]] int RunExport(const ExportRequest& request);
[[nodiscard]] int RunImport(const ImportRequest& request);
[[nodiscard]] int RunRender(const RenderRequest& request);
[[nodiscard]] int RunReport(const ReportRequest& request);

}  // namespace app
