/*
 * Writes a sheet out as CSV text and tells a sheet's kind from a file name's ending. The export
 * takes its column and row limits from ShapeOf and its field mark from the dialect. Data cells are
 * turned into UTF-8, then given the decimal comma where the German form asks for it, and quoted
 * last, so that the test for quoting sees the text that really goes out.
 */
#include "sheet/sheet_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "cp437/cp437.h"

namespace sheet {

namespace {

char Separator(CsvDialect dialect) {
    return dialect == CsvDialect::German ? ';' : ',';
}

std::string Quoted(const std::string& field, char separator) {
    // A line end forces quotes as much as the separator does. A quote inside is doubled: a"b goes
    // out as "a""b".
    if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) {
        return field;
    }
    std::string out = "\"";
    for (const char ch : field) {
        if (ch == '"') {
            out += '"';
        }
        out += ch;
    }
    out += '"';
    return out;
}

// A stored text as it goes into the CSV: UTF-8, and in the German form a
// number's point becomes the decimal comma.
std::string ExportField(const std::string& bytes, CsvDialect dialect) {
    std::string text = cp437::ToUtf8(bytes);
    if (dialect == CsvDialect::German) {
        // Only a text that is a number as a whole is changed: "1.5" becomes "1,5", while "v1.2"
        // keeps its point.
        int errorPos = 0;
        (void)NumberFromText(bytes, errorPos);
        if (errorPos == 0) {
            std::replace(text.begin(), text.end(), '.', ',');
        }
    }
    return text;
}

}  // namespace

const SheetKindInfo& ShapeOf(SheetKind kind) {
    return kind == SheetKind::Xy ? kXySheet : kFermentationSheet;
}

SheetKind KindFromFileName(std::string_view utf8Name) {
    // For a shorter name size() - 4 would wrap around and substr would throw.
    if (utf8Name.size() < 4) {
        return SheetKind::None;
    }
    std::string extension(utf8Name.substr(utf8Name.size() - 4));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (const SheetKindInfo* info : {&kFermentationSheet, &kXySheet}) {
        if (extension == info->Extension) {
            return info->Kind;
        }
    }
    return SheetKind::None;
}

std::string ExportCsv(const Sheet& sheet, SheetKind kind, CsvDialect dialect) {
    const SheetKindInfo& shape = ShapeOf(kind);
    const char separator = Separator(dialect);
    std::string out = kind == SheetKind::Xy ? "Nr." : "Zeit[min]";
    for (int column = 2; column <= shape.ColumnCount; ++column) {
        out += separator;
        out += Quoted(cp437::ToUtf8(GetCell(sheet, column, 1)), separator);
    }
    out += "\r\n";
    for (int row = kFirstDataRow; row <= shape.LastRow; ++row) {
        // Labels bypass ExportField, so a point in one stays a point in the German form too.
        out += Quoted(cp437::ToUtf8(GetCell(sheet, 1, row)), separator);
        for (int column = 2; column <= shape.ColumnCount; ++column) {
            out += separator;
            out += Quoted(ExportField(GetCell(sheet, column, row), dialect), separator);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace sheet
