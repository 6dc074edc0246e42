#include "sheet/sheet_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "cp437/cp437.h"

namespace sheet {

namespace {

// A cell's field on the editor's screen holds this many characters.
constexpr size_t kFieldChars = 9;

char Separator(CsvDialect dialect) {
    return dialect == CsvDialect::German ? ';' : ',';
}

bool IsEditorText(std::string_view text) {
    if (text.empty() || text.size() > kFieldChars) {
        return false;
    }
    int points = 0;
    for (const char ch : text) {
        if (ch == '.') {
            ++points;
        } else if (ch < '0' || ch > '9') {
            return false;
        }
    }
    return points <= 1 && text != ".";
}

std::string Quoted(const std::string& field, char separator) {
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
        int errorPos = 0;
        (void)NumberFromText(bytes, errorPos);
        if (errorPos == 0) {
            std::replace(text.begin(), text.end(), '.', ',');
        }
    }
    return text;
}

// Splits CSV text into lines of fields (RFC 4180: quoted fields may hold the
// separator, doubled quotes and line ends).
std::vector<std::vector<std::string>> ParseCsv(std::string_view csv, char separator) {
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") {
        csv.remove_prefix(3);  // the byte-order mark some spreadsheets write
    }
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    bool any = false;
    for (size_t i = 0; i < csv.size(); ++i) {
        const char ch = csv[i];
        if (quoted) {
            if (ch == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field += ch;
            }
            continue;
        }
        any = true;
        if (ch == '"') {
            quoted = true;
        } else if (ch == separator) {
            fields.push_back(field);
            field.clear();
        } else if (ch == '\n' || ch == '\r') {
            if (ch == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
                ++i;
            }
            fields.push_back(field);
            lines.push_back(fields);
            fields.clear();
            field.clear();
            any = false;
        } else {
            field += ch;
        }
    }
    if (any || !field.empty() || !fields.empty()) {
        fields.push_back(field);
        lines.push_back(fields);
    }
    return lines;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The cell text for one CSV value, or a German reason why it cannot go in.
bool CellTextFor(std::string_view field, CsvDialect dialect, std::string& text,
                 std::string& reason) {
    std::string value(Trimmed(field));
    if (dialect == CsvDialect::German) {
        std::replace(value.begin(), value.end(), ',', '.');
    }
    if (IsEditorText(value)) {
        text = value;
        return true;
    }
    std::string_view digits = value;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    double number = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        !std::isfinite(number)) {
        reason = "ist keine Zahl";
        return false;
    }
    if (number < 0.0) {
        reason = "ist negativ";
        return false;
    }
    if (!EditorTextFor(number, text)) {
        reason = "ist länger als ein Tabellenfeld";
        return false;
    }
    return true;
}

}  // namespace

SheetShape ShapeOf(SheetKind kind) {
    if (kind == SheetKind::Xy) {
        return {6, 40};
    }
    return {3, 23};
}

SheetKind KindFromFileName(std::string_view utf8Name) {
    if (utf8Name.size() < 4) {
        return SheetKind::None;
    }
    std::string extension(utf8Name.substr(utf8Name.size() - 4));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (extension == ".hfe") {
        return SheetKind::Fermentation;
    }
    if (extension == ".tb1") {
        return SheetKind::Xy;
    }
    return SheetKind::None;
}

std::string ExportCsv(const Sheet& sheet, SheetKind kind, CsvDialect dialect) {
    const SheetShape shape = ShapeOf(kind);
    const char separator = Separator(dialect);
    std::string out = kind == SheetKind::Xy ? "Nr." : "Zeit[min]";
    for (int column = 2; column <= shape.columnCount; ++column) {
        out += separator;
        out += Quoted(cp437::ToUtf8(GetCell(sheet, column, 1)), separator);
    }
    out += "\r\n";
    for (int row = 3; row <= shape.lastRow; ++row) {
        out += Quoted(cp437::ToUtf8(GetCell(sheet, 1, row)), separator);
        for (int column = 2; column <= shape.columnCount; ++column) {
            out += separator;
            out += Quoted(ExportField(GetCell(sheet, column, row), dialect), separator);
        }
        out += "\r\n";
    }
    return out;
}

CsvDialect DetectDialect(std::string_view csv) {
    const std::string_view firstLine = csv.substr(0, csv.find('\n'));
    return firstLine.find(';') != std::string_view::npos ? CsvDialect::German : CsvDialect::Plain;
}

bool ImportCsv(std::string_view csv, SheetKind kind, CsvDialect dialect, Sheet& out,
               std::vector<CsvProblem>& problems) {
    problems.clear();
    InitSheet(out, kind);
    const SheetShape shape = ShapeOf(kind);
    const std::vector<std::vector<std::string>> lines = ParseCsv(csv, Separator(dialect));
    for (size_t lineIndex = 1; lineIndex < lines.size(); ++lineIndex) {
        const std::vector<std::string>& fields = lines[lineIndex];
        const int line = static_cast<int>(lineIndex) + 1;
        const int row = static_cast<int>(lineIndex) + 2;
        for (size_t fieldIndex = 1; fieldIndex < fields.size(); ++fieldIndex) {
            const std::string_view field = Trimmed(fields[fieldIndex]);
            if (field.empty()) {
                continue;
            }
            const int csvColumn = static_cast<int>(fieldIndex) + 1;
            const int column = static_cast<int>(fieldIndex) + 1;
            if (row > shape.lastRow || column > shape.columnCount) {
                problems.push_back({line, csvColumn, "liegt außerhalb der Tabelle"});
                continue;
            }
            std::string text;
            std::string reason;
            if (!CellTextFor(field, dialect, text, reason)) {
                problems.push_back({line, csvColumn, "„" + std::string(field) + "“ " + reason});
                continue;
            }
            SetCell(out, column, row, cp437::FromUtf8(text));
        }
    }
    return problems.empty();
}

bool EditorTextFor(double value, std::string& text) {
    if (!std::isfinite(value) || value < 0.0) {
        return false;
    }
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                            value + 0.0, std::chars_format::fixed);
    if (error != std::errc{}) {
        return false;
    }
    std::string candidate(buffer.data(), end);
    if (candidate.size() > kFieldChars) {
        return false;
    }
    text = candidate;
    return true;
}

}  // namespace sheet
