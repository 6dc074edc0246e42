#include "sheet/sheet.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

#include "cp437/cp437.h"
#include "sheet/number_chars.h"

namespace sheet {

namespace {

[[nodiscard]] bool InGrid(int column, int row) {
    return column >= 1 && column <= kColumns && row >= 1 && row <= kRows;
}

[[nodiscard]] std::string TwoDigits(int value) {
    // Built by appending: g++ 12 at -O2 takes a concatenated literal for an
    // overlapping copy.
    std::string text;
    if (value < 10) {
        text.push_back('0');
    }
    text.append(std::to_string(value));
    return text;
}

[[nodiscard]] bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

[[nodiscard]] int HexDigitValue(char ch) {
    if (IsDigit(ch)) {
        return ch - '0';
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    return -1;
}

// A read position in a text; Position() is 1-based, as the error positions are.
struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    [[nodiscard]] bool AtEnd() const { return at >= text.size(); }
    [[nodiscard]] char Peek() const { return AtEnd() ? '\0' : text[at]; }
    [[nodiscard]] int Position() const { return static_cast<int>(at) + 1; }
    void SkipBlanks() {
        while (!AtEnd() && text[at] == ' ') {
            ++at;
        }
    }
    // Takes an optional "+" or "-"; true for "-".
    bool TakeSign() {
        const char ch = Peek();
        if (ch == '+' || ch == '-') {
            ++at;
            return ch == '-';
        }
        return false;
    }
    [[nodiscard]] std::string_view TakeDigits() {
        const std::size_t start = at;
        while (!AtEnd() && IsDigit(text[at])) {
            ++at;
        }
        return text.substr(start, at - start);
    }
};

// The sign and the digits of an integer, read at the cursor: "$" and hex
// digits, or decimal digits, accumulated in 32 bits. On error sets errorPos.
[[nodiscard]] std::int32_t ReadSignedInteger(Cursor& in, int& errorPos) {
    const bool negative = in.TakeSign();
    std::uint32_t magnitude = 0;
    if (in.Peek() == '$') {
        ++in.at;
        const std::size_t start = in.at;
        while (!in.AtEnd() && HexDigitValue(in.Peek()) >= 0) {
            if (magnitude > 0x0FFFFFFFu) {
                errorPos = in.Position();
                return 0;
            }
            magnitude = (magnitude << 4) | static_cast<std::uint32_t>(HexDigitValue(in.Peek()));
            ++in.at;
        }
        if (in.at == start) {
            errorPos = in.Position();
            return 0;
        }
    } else {
        if (!IsDigit(in.Peek())) {
            errorPos = in.Position();
            return 0;
        }
        constexpr std::uint32_t kLimit = 2147483647u;
        while (IsDigit(in.Peek())) {
            const auto digit = static_cast<std::uint32_t>(in.Peek() - '0');
            if (magnitude > (kLimit - digit) / 10u) {
                errorPos = in.Position();
                return 0;
            }
            magnitude = magnitude * 10u + digit;
            ++in.at;
        }
    }
    // A hexadecimal value uses all 32 bits as they stand ($FFFFFFFF is -1);
    // the sign then negates in two's complement.
    const std::uint32_t bits = negative ? 0u - magnitude : magnitude;
    return static_cast<std::int32_t>(bits);
}

// Decimal exponent of the leading significant digit of int.frac, plus one;
// used to tell an overflow from an underflow.
[[nodiscard]] long MagnitudeOf(std::string_view intDigits, std::string_view fracDigits) {
    const std::size_t firstInt = intDigits.find_first_not_of('0');
    if (firstInt != std::string_view::npos) {
        return static_cast<long>(intDigits.size() - firstInt);
    }
    const std::size_t firstFrac = fracDigits.find_first_not_of('0');
    if (firstFrac != std::string_view::npos) {
        return -static_cast<long>(firstFrac);
    }
    return 0;
}

}  // namespace

std::string GetCell(const Sheet& sheet, int column, int row) {
    if (!InGrid(column, row)) {
        return {};
    }
    const auto offset = static_cast<std::size_t>(CellOffset(column, row));
    const int length = std::min<int>(sheet.Bytes[offset], kCellTextMax);
    const auto* first = reinterpret_cast<const char*>(sheet.Bytes.data() + offset + 1);
    return std::string(first, static_cast<std::size_t>(length));
}

void SetCell(Sheet& sheet, int column, int row, std::string_view text) {
    if (!InGrid(column, row)) {
        return;
    }
    const auto offset = static_cast<std::size_t>(CellOffset(column, row));
    const std::size_t length = std::min<std::size_t>(text.size(), kCellTextMax);
    sheet.Bytes[offset] = static_cast<std::uint8_t>(length);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kCellTextMax); ++i) {
        // The bytes after the text are zeroed so that a stored sheet holds no
        // leftovers of longer, earlier texts.
        sheet.Bytes[offset + 1 + i] = i < length ? static_cast<std::uint8_t>(text[i]) : 0;
    }
}

void InitSheet(Sheet& sheet, SheetKind kind) {
    // Only the length bytes are cleared; the character bytes keep what they
    // held, which no reader looks at.
    for (int column = 1; column <= kColumns; ++column) {
        for (int row = 1; row <= kRows; ++row) {
            sheet.Bytes[static_cast<std::size_t>(CellOffset(column, row))] = 0;
        }
    }
    SetCell(sheet, 1, 1, "0");
    SetCell(sheet, 1, 2, "0");
    switch (kind) {
        case SheetKind::Fermentation:
            for (int i = 0; i <= 20; ++i) {
                SetCell(sheet, 1, 3 + i, TwoDigits(3 * i));
            }
            SetCell(sheet, 2, 1, cp437::FromUtf8("Vol[25°C]"));
            SetCell(sheet, 3, 1, cp437::FromUtf8("Vol[35°C]"));
            break;
        case SheetKind::Xy:
            for (int i = 1; i <= 38; ++i) {
                SetCell(sheet, 1, 2 + i, TwoDigits(i));
            }
            SetCell(sheet, 2, 1, "x-Wert");
            for (int i = 1; i <= 4; ++i) {
                std::string header(1, 'y');
                header.append(std::to_string(i));
                SetCell(sheet, 2 + i, 1, header);
            }
            break;
        case SheetKind::None:
            break;
    }
}

double NumberFromText(std::string_view text, int& errorPos) {
    errorPos = 0;
    Cursor in{text};
    in.SkipBlanks();
    if (in.AtEnd()) {
        errorPos = in.Position();
        return 0.0;
    }
    const int numberStart = in.Position();
    const bool negative = in.TakeSign();
    const std::string_view intDigits = in.TakeDigits();
    std::string_view fracDigits;
    if (in.Peek() == '.') {
        ++in.at;
        fracDigits = in.TakeDigits();
    } else if (intDigits.empty()) {
        errorPos = in.Position();
        return 0.0;
    }
    std::int32_t exponent = 0;
    if (in.Peek() == 'E' || in.Peek() == 'e') {
        const int exponentPos = in.Position();
        ++in.at;
        exponent = ReadSignedInteger(in, errorPos);
        if (errorPos != 0) {
            return 0.0;
        }
        if (exponent < -63 || exponent > 63) {
            errorPos = exponentPos;
            return 0.0;
        }
    }
    if (!in.AtEnd()) {
        errorPos = in.Position();
        return 0.0;
    }

    // Rebuilt in a form from_chars reads exactly, rounded once.
    std::string plain = "0";
    plain.append(intDigits);
    plain.push_back('.');
    plain.append(fracDigits);
    plain.push_back('0');
    plain.push_back('e');
    plain.append(std::to_string(exponent));
    double value = 0.0;
    const auto [end, ec] = DoubleFromChars(plain.data(), plain.data() + plain.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        if (MagnitudeOf(intDigits, fracDigits) + exponent > 0) {
            errorPos = numberStart;
            return 0.0;
        }
        value = 0.0;  // too small to hold: zero, not an error
    } else if (ec != std::errc{}) {
        errorPos = numberStart;
        return 0.0;
    }
    if (value == 0.0) {
        return 0.0;  // never a negative zero
    }
    return negative ? -value : value;
}

std::int32_t IntegerFromText(std::string_view text, int& errorPos) {
    errorPos = 0;
    Cursor in{text};
    in.SkipBlanks();
    if (in.AtEnd()) {
        errorPos = in.Position();
        return 0;
    }
    const std::int32_t value = ReadSignedInteger(in, errorPos);
    if (errorPos != 0) {
        return 0;
    }
    if (!in.AtEnd()) {
        errorPos = in.Position();
        return 0;
    }
    return value;
}

double CellNumber(const Sheet& sheet, int column, int row) {
    int errorPos = 0;
    return NumberFromText(GetCell(sheet, column, row), errorPos);
}

}  // namespace sheet
