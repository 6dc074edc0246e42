// Sheets as CSV, for spreadsheets: the used area of a sheet out as text, and
// a spreadsheet's numeric columns in as the data of a new sheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheet/sheet.h"
#include "sheet/sheet_kinds.h"

namespace sheet {

enum class CsvDialect : std::uint8_t {
    Plain,   // "," between fields, "." as decimal point
    German,  // ";" between fields, "," as decimal point
};

// The used area of each kind: columns 1..ColumnCount, data rows 3..LastRow
// (a fermentation table's for None).
[[nodiscard]] const SheetKindInfo& ShapeOf(SheetKind kind);

// The kind a file name's extension tells (".hfe", ".tb1", any letter case);
// None for any other name.
[[nodiscard]] SheetKind KindFromFileName(std::string_view utf8Name);

// The header row (a caption for the label column, then row 1 from column 2)
// and one line per data row with its label and the cells' texts as stored, in
// UTF-8 with CR LF line ends, quoted where a field needs it.
[[nodiscard]] std::string ExportCsv(const Sheet& sheet, SheetKind kind, CsvDialect dialect);

struct CsvProblem {
    int line = 0;    // 1-based line of the CSV text (0: the file as a whole)
    int column = 0;  // 1-based field of that line
    std::string message;
};

// How a CSV text is written: what stands between fields, and the decimal mark.
struct CsvForm {
    char separator = ',';
    char decimal = '.';
    bool operator==(const CsvForm&) const = default;
};

// The form of each dialect: "," and "." or ";" and ",".
[[nodiscard]] CsvForm FormOf(CsvDialect dialect);

// The form of a CSV text, told by the whole of it: tabs or ";" between the
// fields of most lines (outside quotes) make it tab-separated or German;
// else it is plain. The decimal mark of a German or tab-separated text is the
// comma unless its numbers are written with points only.
[[nodiscard]] CsvForm DetectForm(std::string_view csv);

// Builds the new sheet of that kind and fills its data cells from the CSV.
// Each line is matched to its row by its first field: the row's label as the
// sheet shows it ("00" ... "60", "01" ... "38") or its number (minutes "3",
// "3.0"). Lines before the first such line that hold no values (a title, the
// header) and blank lines are skipped; a line whose label matches no row or
// repeats one is a problem. Each value becomes a text the grid editor could
// have typed. A file that puts no value into the sheet is a problem too. On
// any problem, every problem is listed and the sheet must not be used.
[[nodiscard]] bool ImportCsv(std::string_view csv, SheetKind kind, CsvForm form, Sheet& out,
                             std::vector<CsvProblem>& problems);

// The text of a value the grid editor could have typed: digits and at most one
// ".", no sign, no exponent; false when the value is negative, not a number,
// or longer than a cell's field.
[[nodiscard]] bool EditorTextFor(double value, std::string& text);

}  // namespace sheet
