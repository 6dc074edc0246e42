// The CSV importer on arbitrary bytes, for both kinds of table, and the
// export/import round trip. Besides the sanitizers' checks:
//  - an import either fills at least one cell, only data cells and only with
//    texts the grid editor could have typed, or lists its problems;
//  - a sheet an import made comes back cell for cell when it is exported and
//    imported again, in either form;
//  - a sheet of editor texts built from the bytes comes back the same way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/sheet.h"
#include "sheet/sheet_csv.h"

namespace {

using sheet::CsvDialect;
using sheet::SheetKind;

[[noreturn]] void Fault(const char* what, SheetKind kind) {
    std::fprintf(stderr, "fuzz_csv: %s (%s table)\n", what,
                 kind == SheetKind::Xy ? "an xy" : "a fermentation");
    std::abort();
}

bool IsDataCell(SheetKind kind, int column, int row) {
    const sheet::SheetKindInfo& shape = sheet::ShapeOf(kind);
    return column >= 2 && column <= shape.ColumnCount && row >= 3 && row <= shape.LastRow;
}

bool IsEditorText(const std::string& text) {
    int points = 0;
    for (const char ch : text) {
        if (ch == '.') {
            ++points;
        } else if (ch < '0' || ch > '9') {
            return false;
        }
    }
    return !text.empty() && text.size() <= 9 && points <= 1 && text != ".";
}

// What an import that said yes must have made.
void CheckImported(const sheet::Sheet& imported, SheetKind kind) {
    sheet::Sheet fresh;
    sheet::InitSheet(fresh, kind);
    int filled = 0;
    for (int column = 1; column <= sheet::kColumns; ++column) {
        for (int row = 1; row <= sheet::kRows; ++row) {
            const std::string cell = sheet::GetCell(imported, column, row);
            if (!IsDataCell(kind, column, row)) {
                if (cell != sheet::GetCell(fresh, column, row)) {
                    Fault("a cell outside the data changed", kind);
                }
            } else if (!cell.empty()) {
                if (!IsEditorText(cell)) {
                    Fault("a cell holds a text the editor could not have typed", kind);
                }
                ++filled;
            }
        }
    }
    if (filled == 0) {
        Fault("an import without a value was taken", kind);
    }
}

// Export in both forms and import again: the same sheet, byte for byte.
void CheckRoundTrip(const sheet::Sheet& original, SheetKind kind) {
    for (const CsvDialect dialect : {CsvDialect::Plain, CsvDialect::German}) {
        const std::string csv = sheet::ExportCsv(original, kind, dialect);
        if (!(sheet::DetectForm(csv) == sheet::FormOf(dialect))) {
            Fault("an exported text is not told as its form", kind);
        }
        sheet::Sheet back;
        std::vector<sheet::CsvProblem> problems;
        if (!sheet::ImportCsv(csv, kind, sheet::FormOf(dialect), back, problems)) {
            Fault("an exported sheet cannot be imported", kind);
        }
        if (back.Bytes != original.Bytes) {
            Fault("the round trip changed the sheet", kind);
        }
    }
}

// A sheet whose data cells hold editor texts made of the bytes: each byte a
// digit, a point or the end of a cell.
sheet::Sheet SheetOfTexts(std::string_view bytes, SheetKind kind, bool& any) {
    sheet::Sheet made;
    sheet::InitSheet(made, kind);
    const sheet::SheetKindInfo& shape = sheet::ShapeOf(kind);
    any = false;
    std::size_t at = 0;
    for (int row = 3; row <= shape.LastRow && at < bytes.size(); ++row) {
        for (int column = 2; column <= shape.ColumnCount && at < bytes.size(); ++column) {
            std::string text;
            while (at < bytes.size() && bytes[at] % 12 != 11) {
                const int code = static_cast<unsigned char>(bytes[at++]) % 12;
                text += code == 10 ? '.' : static_cast<char>('0' + code);
            }
            ++at;
            if (IsEditorText(text)) {
                sheet::SetCell(made, column, row, text);
                any = true;
            }
        }
    }
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view csv(reinterpret_cast<const char*>(data), size);
    for (const SheetKind kind : {SheetKind::Fermentation, SheetKind::Xy}) {
        sheet::Sheet imported;
        std::vector<sheet::CsvProblem> problems;
        if (sheet::ImportCsv(csv, kind, sheet::DetectForm(csv), imported, problems)) {
            CheckImported(imported, kind);
            CheckRoundTrip(imported, kind);
        } else if (problems.empty()) {
            Fault("a refused import names no problem", kind);
        }
        bool any = false;
        const sheet::Sheet made = SheetOfTexts(csv, kind, any);
        if (any) {
            CheckRoundTrip(made, kind);
        }
    }
    return 0;
}
