// NumberFromText and IntegerFromText on arbitrary bytes, checked against a
// reference written from the number rules: a plain scanner that decides
// whether a text is a number and where the first misfit character stands,
// with strtod and strtoull computing the values of the texts it accepts.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sheet/sheet.h"

namespace {

struct Expected {
    bool ok = false;
    int errorPos = 0;        // 1-based position of the misfit, when !ok
    bool rangeOnly = false;  // a syntactically fine text whose value is out of range
    std::string canonical;   // for strtod / strtoull: the number in C notation
    bool negative = false;
    bool hex = false;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The integer rules from the sign on: an optional sign, then "$" and hex
// digits or decimal digits; at most 2147483647 decimal (either sign) or 32
// bits of hex. Moves i past it; on a misfit sets errorPos (1-based).
bool ScanInteger(std::string_view t, std::size_t& i, Expected& e, long long& value) {
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    unsigned long long magnitude = 0;
    if (i < t.size() && t[i] == '$') {
        ++i;
        const std::size_t first = i;
        while (i < t.size() && HexValue(t[i]) >= 0) {
            magnitude = magnitude * 16 + static_cast<unsigned>(HexValue(t[i]));
            if (magnitude > 0xFFFFFFFFULL) {
                e.errorPos = static_cast<int>(i) + 1;
                e.rangeOnly = true;
                return false;
            }
            ++i;
        }
        if (i == first) {
            e.errorPos = static_cast<int>(i) + 1;
            return false;
        }
        if (std::strtoull(std::string(t.substr(first, i - first)).c_str(), nullptr, 16) !=
            magnitude) {
            std::abort();  // the reference itself is wrong
        }
        const auto bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
        value = static_cast<std::int32_t>(bits);
        e.hex = true;
        return true;
    }
    const std::size_t first = i;
    while (i < t.size() && IsDigit(t[i])) {
        magnitude = magnitude * 10 + static_cast<unsigned>(t[i] - '0');
        if (magnitude > 2147483647ULL) {
            e.errorPos = static_cast<int>(i) + 1;
            e.rangeOnly = true;
            return false;
        }
        ++i;
    }
    if (i == first) {
        e.errorPos = static_cast<int>(i) + 1;
        return false;
    }
    // The reference checks itself against strtoll on the digits.
    const long long viaLibrary =
        std::strtoll(std::string(t.substr(first, i - first)).c_str(), nullptr, 10);
    if (viaLibrary != static_cast<long long>(magnitude)) {
        std::abort();
    }
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

std::size_t SkipBlanks(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') {
        ++i;
    }
    return i;
}

Expected ExpectedInteger(std::string_view t, long long& value) {
    Expected e;
    std::size_t i = SkipBlanks(t);
    if (i == t.size()) {
        e.errorPos = static_cast<int>(t.size()) + 1;
        return e;
    }
    if (!ScanInteger(t, i, e, value)) {
        return e;
    }
    if (i != t.size()) {
        e.errorPos = static_cast<int>(i) + 1;
        return e;
    }
    e.ok = true;
    return e;
}

Expected ExpectedNumber(std::string_view t) {
    Expected e;
    std::size_t i = SkipBlanks(t);
    if (i == t.size()) {
        e.errorPos = static_cast<int>(t.size()) + 1;
        return e;
    }
    if (t[i] == '+' || t[i] == '-') {
        e.negative = t[i] == '-';
        ++i;
    }
    std::string intDigits;
    while (i < t.size() && IsDigit(t[i])) {
        intDigits.push_back(t[i++]);
    }
    std::string fracDigits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) {
            fracDigits.push_back(t[i++]);
        }
    } else if (intDigits.empty()) {
        e.errorPos = static_cast<int>(i) + 1;
        return e;
    }
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (!ScanInteger(t, i, e, exponent)) {
            return e;
        }
        if (exponent < -63 || exponent > 63) {
            e.rangeOnly = true;
            e.errorPos = -1;  // somewhere in the exponent
            return e;
        }
    }
    if (i != t.size()) {
        e.errorPos = static_cast<int>(i) + 1;
        return e;
    }
    e.canonical = "0" + intDigits + "." + fracDigits + "0e" + std::to_string(exponent);
    e.ok = true;
    return e;
}

[[noreturn]] void Fault(const char* what, std::string_view text, double value, int errorPos) {
    std::fprintf(stderr, "%s: text of %zu bytes \"", what, text.size());
    for (const char c : text) {
        std::fprintf(stderr, (c >= 32 && c < 127) ? "%c" : "\\x%02x",
                     static_cast<unsigned>(static_cast<unsigned char>(c)));
    }
    std::fprintf(stderr, "\" gave value %.17g, error position %d\n", value, errorPos);
    std::abort();
}

void CheckNumber(std::string_view text) {
    int errorPos = -7;
    const double value = sheet::NumberFromText(text, errorPos);
    const Expected e = ExpectedNumber(text);
    if (!e.ok) {
        if (value != 0.0 || std::signbit(value)) {
            Fault("NumberFromText: a refused text must give 0", text, value, errorPos);
        }
        if (e.rangeOnly ? (errorPos <= 0 || errorPos > static_cast<int>(text.size()))
                        : errorPos != e.errorPos) {
            Fault("NumberFromText: wrong error position", text, value, errorPos);
        }
        return;
    }
    errno = 0;
    const double magnitude = std::strtod(e.canonical.c_str(), nullptr);
    if (std::isinf(magnitude)) {
        // Beyond the range of a double: an error, at some place of the text.
        if (errorPos <= 0 || errorPos > static_cast<int>(text.size()) || value != 0.0) {
            Fault("NumberFromText: an overflow must be an error", text, value, errorPos);
        }
        return;
    }
    if (errorPos != 0) {
        Fault("NumberFromText: a number was refused", text, value, errorPos);
    }
    const double expected = e.negative && magnitude != 0.0 ? -magnitude : magnitude;
    // A value too small for a normal double may come out as 0 or as the
    // subnormal value; anything else must be exactly what strtod rounds to.
    const bool tiny = magnitude != 0.0 && magnitude < DBL_MIN;
    if (value != expected && !(tiny && value == 0.0)) {
        Fault("NumberFromText: wrong value", text, value, errorPos);
    }
    if (value == 0.0 && std::signbit(value)) {
        Fault("NumberFromText: negative zero", text, value, errorPos);
    }
}

void CheckInteger(std::string_view text) {
    int errorPos = -7;
    const std::int32_t value = sheet::IntegerFromText(text, errorPos);
    long long expectedValue = 0;
    const Expected e = ExpectedInteger(text, expectedValue);
    if (!e.ok) {
        if (value != 0 || errorPos != e.errorPos) {
            Fault("IntegerFromText: wrong refusal", text, value, errorPos);
        }
        return;
    }
    if (errorPos != 0 || value != expectedValue) {
        Fault("IntegerFromText: wrong value", text, value, errorPos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckNumber(text);
    CheckInteger(text);
    // The texts a cell can really hold: its first 20 bytes.
    if (size > 20) {
        CheckNumber(text.substr(0, 20));
        CheckInteger(text.substr(0, 20));
    }
    return 0;
}
