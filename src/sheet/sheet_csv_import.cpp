// A spreadsheet's CSV in as the data of a new sheet: its form told from the
// whole text, each line put into the row its first field names.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "cp437/cp437.h"
#include "i18n/messages.h"
#include "sheet/number_chars.h"
#include "sheet/sheet_csv.h"

namespace sheet {

namespace {

// A cell's field on the editor's screen holds this many characters.
constexpr size_t kFieldChars = 9;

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

std::string_view WithoutByteOrderMark(std::string_view csv) {
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") {
        csv.remove_prefix(3);  // the byte-order mark some spreadsheets write
    }
    return csv;
}

// One line of fields and the line of the text it starts on.
struct Record {
    int line = 0;
    std::vector<std::string> fields;
};

// Splits CSV text into lines of fields (RFC 4180: quoted fields may hold the
// separator, doubled quotes and line ends).
std::vector<Record> ParseCsv(std::string_view csv, char separator) {
    csv = WithoutByteOrderMark(csv);
    std::vector<Record> records;
    Record record{1, {}};
    int line = 1;
    std::string field;
    bool quoted = false;
    bool any = false;
    for (size_t i = 0; i < csv.size(); ++i) {
        const char ch = csv[i];
        if (ch == '\n' || (ch == '\r' && (i + 1 == csv.size() || csv[i + 1] != '\n'))) {
            ++line;
        }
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
            record.fields.push_back(std::move(field));
            field.clear();
        } else if (ch == '\n' || ch == '\r') {
            if (ch == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
                ++i;
                ++line;
            }
            record.fields.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record = Record{line, {}};
            any = false;
        } else {
            field += ch;
        }
    }
    if (any || !field.empty() || !record.fields.empty()) {
        record.fields.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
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

// The number a field writes in this form ("+3", "1,5", "1e1"), if any.
std::optional<double> NumberIn(std::string_view field, char decimal) {
    std::string value(Trimmed(field));
    if (decimal == ',') {
        std::replace(value.begin(), value.end(), ',', '.');
    }
    std::string_view digits = value;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    double number = 0.0;
    const auto [end, error] = DoubleFromChars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

// The cell text for one CSV value, or the reason why it cannot go in: a
// message pattern whose "{}" stands for the field.
bool CellTextFor(std::string_view field, char decimal, std::string& text, const char*& reason) {
    std::string value(Trimmed(field));
    if (decimal == ',') {
        std::replace(value.begin(), value.end(), ',', '.');
    }
    if (IsEditorText(value)) {
        text = value;
        return true;
    }
    const std::optional<double> number = NumberIn(value, '.');
    if (!number) {
        reason = i18n::Tr("\"{}\" is not a number");
        return false;
    }
    if (*number < 0.0) {
        reason = i18n::Tr("\"{}\" is negative");
        return false;
    }
    if (!EditorTextFor(*number, text)) {
        reason = i18n::Tr("\"{}\" is longer than a table field");
        return false;
    }
    return true;
}

// How often each separator stands between fields, outside quotes.
struct SeparatorCounts {
    int lines = 0;  // lines with anything on them
    int tabLines = 0;
    int semicolonLines = 0;
    int commaNumbers = 0;  // fields like "1,5"
    int pointNumbers = 0;  // fields like "1.5"
};

void CountNumberMarks(std::string_view field, SeparatorCounts& counts) {
    field = Trimmed(field);
    const size_t comma = field.find(',');
    const size_t point = field.find('.');
    const auto digitsOnly = [&](char mark) {
        return !field.empty() && std::all_of(field.begin(), field.end(), [&](char ch) {
            return (ch >= '0' && ch <= '9') || ch == mark;
        });
    };
    if (comma != std::string_view::npos && point == std::string_view::npos && digitsOnly(',')) {
        ++counts.commaNumbers;
    } else if (point != std::string_view::npos && comma == std::string_view::npos &&
               digitsOnly('.')) {
        ++counts.pointNumbers;
    }
}

SeparatorCounts CountSeparators(std::string_view csv) {
    csv = WithoutByteOrderMark(csv);
    SeparatorCounts counts;
    bool quoted = false;
    bool tab = false;
    bool semicolon = false;
    bool any = false;
    std::string field;
    const auto endField = [&] {
        CountNumberMarks(field, counts);
        field.clear();
    };
    const auto endLine = [&] {
        endField();
        counts.lines += any ? 1 : 0;
        counts.tabLines += tab ? 1 : 0;
        counts.semicolonLines += semicolon ? 1 : 0;
        tab = semicolon = any = false;
    };
    for (const char ch : csv) {
        if (ch == '"') {
            quoted = !quoted;
            any = true;
        } else if (quoted) {
            field += ch;
        } else if (ch == '\n' || ch == '\r') {
            endLine();
        } else if (ch == '\t' || ch == ';') {
            (ch == '\t' ? tab : semicolon) = true;
            endField();
        } else {
            any = any || ch != ' ';
            field += ch;
        }
    }
    endLine();
    return counts;
}

// The first field of a line names its row: the label the new sheet shows in
// its first column, or that label's number (minutes 3 or 3.0 for "03").
std::optional<int> RowNamed(std::string_view first, const Sheet& fresh, SheetKind kind,
                            char decimal) {
    const SheetKindInfo& shape = ShapeOf(kind);
    const std::string label = cp437::FromUtf8(std::string(Trimmed(first)));
    const std::optional<double> number = NumberIn(first, decimal);
    for (int row = kFirstDataRow; row <= shape.LastRow; ++row) {
        const std::string rowLabel = GetCell(fresh, 1, row);
        if (label == rowLabel) {
            return row;
        }
        const std::optional<double> rowNumber = NumberIn(rowLabel, '.');
        if (number && rowNumber && *number == *rowNumber) {
            return row;
        }
    }
    return std::nullopt;
}

// A line before the first data line that only describes the table: a title or
// the header of the columns. Its first field is no number, and it holds
// nothing after it, or something that is no number.
bool IsCaptionLine(const Record& record, char decimal) {
    if (NumberIn(record.fields.front(), decimal)) {
        return false;
    }
    bool anyValue = false;
    for (size_t i = 1; i < record.fields.size(); ++i) {
        const std::string_view field = Trimmed(record.fields[i]);
        if (!field.empty()) {
            anyValue = true;
            if (!NumberIn(field, decimal)) {
                return true;
            }
        }
    }
    return !anyValue;
}

bool IsBlank(const Record& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return Trimmed(field).empty(); });
}

// The message of a line whose label matches none, with the labels a line may
// start with.
std::string NotARowMessage(std::string_view label, const Sheet& fresh, SheetKind kind) {
    return i18n::Format(i18n::Tr("\"{}\" is not a row of the table ({} to {} expected)"),
                        {label, cp437::ToUtf8(GetCell(fresh, 1, 3)),
                         cp437::ToUtf8(GetCell(fresh, 1, ShapeOf(kind).LastRow))});
}

// Fills the row's cells from the line's values; the number of values put in.
int FillRow(const Record& record, int row, SheetKind kind, char decimal, Sheet& out,
            std::vector<CsvProblem>& problems) {
    const SheetKindInfo& shape = ShapeOf(kind);
    int filled = 0;
    for (size_t fieldIndex = 1; fieldIndex < record.fields.size(); ++fieldIndex) {
        const std::string_view field = Trimmed(record.fields[fieldIndex]);
        if (field.empty()) {
            continue;
        }
        const int column = static_cast<int>(fieldIndex) + 1;
        if (column > shape.ColumnCount) {
            problems.push_back({record.line, column, i18n::Tr("lies outside the table")});
            continue;
        }
        std::string text;
        const char* reason = nullptr;
        if (!CellTextFor(field, decimal, text, reason)) {
            problems.push_back({record.line, column, i18n::Format(reason, {field})});
            continue;
        }
        SetCell(out, column, row, cp437::FromUtf8(text));
        ++filled;
    }
    return filled;
}

}  // namespace

CsvForm FormOf(CsvDialect dialect) {
    return dialect == CsvDialect::German ? CsvForm{';', ','} : CsvForm{',', '.'};
}

CsvForm DetectForm(std::string_view csv) {
    const SeparatorCounts counts = CountSeparators(csv);
    const auto most = [&](int lines) { return lines > 0 && 2 * lines >= counts.lines; };
    const char decimal = counts.pointNumbers > 0 && counts.commaNumbers == 0 ? '.' : ',';
    if (most(counts.tabLines)) {
        return {'\t', decimal};
    }
    if (most(counts.semicolonLines)) {
        return {';', decimal};
    }
    return {',', '.'};
}

bool ImportCsv(std::string_view csv, SheetKind kind, CsvForm form, Sheet& out,
               std::vector<CsvProblem>& problems) {
    problems.clear();
    InitSheet(out, kind);
    const Sheet fresh = out;
    std::array<int, kRows + 1> lineOfRow{};  // 0: no line for that row yet
    bool dataStarted = false;
    int filled = 0;
    for (const Record& record : ParseCsv(csv, form.separator)) {
        if (IsBlank(record)) {
            continue;
        }
        const std::string_view first = Trimmed(record.fields.front());
        const std::optional<int> row = RowNamed(first, fresh, kind, form.decimal);
        if (!row) {
            if (!dataStarted && IsCaptionLine(record, form.decimal)) {
                continue;
            }
            problems.push_back({record.line, 1, NotARowMessage(first, fresh, kind)});
            continue;
        }
        dataStarted = true;
        int& earlier = lineOfRow[static_cast<size_t>(*row)];
        if (earlier != 0) {
            problems.push_back({record.line, 1,
                                i18n::Format(i18n::Tr("\"{}\" is already on line {}"),
                                             {first, std::to_string(earlier)})});
            continue;
        }
        earlier = record.line;
        filled += FillRow(record, *row, kind, form.decimal, out, problems);
    }
    if (problems.empty() && filled == 0) {
        problems.push_back({0, 0, i18n::Tr("holds no value for the table")});
    }
    return problems.empty();
}

bool EditorTextFor(double value, std::string& text) {
    if (!std::isfinite(value) || value < 0.0) {
        return false;
    }
    std::array<char, 400> buffer{};
    const auto [end, error] =
        DoubleToCharsFixed(buffer.data(), buffer.data() + buffer.size(), value + 0.0);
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
