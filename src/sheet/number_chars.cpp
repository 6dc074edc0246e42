/*
 * Turns decimal text into a double and back using the C library's strtod and snprintf. Reading
 * first measures how far the number reaches by its own grammar and hands strtod just that stretch,
 * so forms that only strtod accepts do not get through. Writing raises the precision until the
 * text reads back as the same value, then places the decimal point by the exponent. Both touch the
 * caller's value or buffer only on success. Both expect '.' as the decimal point, so the C locale
 * in force must use it too.
 */
#include "sheet/number_chars.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace sheet::portable {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// word must be given in lower case, as only the letters of text are folded.
bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

// The length of the number at the start of text (after any '-'), 0 for none;
// nonZero tells whether a digit other than 0 came before the exponent.
std::size_t DecimalLength(std::string_view text, bool& nonZero) {
    std::size_t i = 0;
    std::size_t digits = 0;
    nonZero = false;
    while (i < text.size() && IsDigit(text[i])) {
        nonZero = nonZero || text[i] != '0';
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            nonZero = nonZero || text[i] != '0';
            ++i;
            ++digits;
        }
    }
    // A lone "." is no number, while "5." and ".5" are.
    if (digits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // j looks ahead while i stays before the 'e': "2e+" gives length 1, "2e+5" gives 4.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) {
                ++j;
            }
            i = j;  // an exponent without digits is not part of the number
        }
    }
    return i;
}

}  // namespace

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
    std::string_view text(first, static_cast<std::size_t>(last - first));
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view rest = negative ? text.substr(1) : text;
    const std::size_t signLength = negative ? 1 : 0;
    if (StartsWithNoCase(rest, "inf")) {
        // The longer word is tried first; "infinit" still counts as "inf" and ends after 3
        // characters.
        const std::size_t length = StartsWithNoCase(rest, "infinity") ? 8 : 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {first + signLength + length, std::errc{}};
    }
    if (StartsWithNoCase(rest, "nan")) {
        std::size_t length = 3;
        // "nan(chars)" takes its parenthesised part along.
        if (rest.size() > 3 && rest[3] == '(') {
            // Without the closing ')' only the word itself is taken: "nan(1" ends after 3
            // characters, "nan(1)" after 6.
            std::size_t close = 4;
            while (close < rest.size() && (IsDigit(rest[close]) || rest[close] == '_' ||
                                           (rest[close] >= 'a' && rest[close] <= 'z') ||
                                           (rest[close] >= 'A' && rest[close] <= 'Z'))) {
                ++close;
            }
            if (close < rest.size() && rest[close] == ')') {
                length = close + 1;
            }
        }
        value = negative ? -std::nan("") : std::nan("");
        return {first + signLength + length, std::errc{}};
    }
    bool nonZero = false;
    const std::size_t length = DecimalLength(rest, nonZero);
    if (length == 0) {
        return {first, std::errc::invalid_argument};
    }
    // The copy adds the terminating zero strtod needs and stops it at the measured end: of "0x10"
    // it sees only "0".
    const std::string number(first, signLength + length);
    const double parsed = std::strtod(number.c_str(), nullptr);
    const char* end = first + number.size();
    // "1e999" parses to infinity and "1e-999" to zero; nonZero tells the latter from a true zero
    // such as "0e5". The end returned still lies past the number.
    if (std::isinf(parsed) || (parsed == 0.0 && nonZero)) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc{}};
}

std::to_chars_result DoubleToCharsFixed(char* first, char* last, double value) {
    const std::size_t room = static_cast<std::size_t>(last - first);
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0.0) {
        text = std::signbit(value) ? "-0" : "0";
    } else {
        // The fewest significant digits that read back as the same double.
        char scientific[40];
        // precision counts the digits after the first, so the last try, 16, gives 17 significant
        // digits, enough for any IEEE double. 0.5 stops at once with "5e-01".
        for (int precision = 0; precision < 17; ++precision) {
            std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
            if (std::strtod(scientific, nullptr) == value) {
                break;
            }
        }
        // "-d.ddde+XX" becomes the plain digits and the power of ten of the first one.
        std::string_view sci(scientific);
        const bool negative = sci.front() == '-';
        if (negative) {
            sci.remove_prefix(1);
        }
        const std::size_t e = sci.find('e');
        std::string digits;
        for (const char c : sci.substr(0, e)) {
            if (c != '.') {
                digits.push_back(c);
            }
        }
        const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
        const int digitCount = static_cast<int>(digits.size());
        if (negative) {
            text.push_back('-');
        }
        // 1500 is "1.5e+03": two digits and exponent 3, so no digit falls behind the point.
        if (exponent >= digitCount - 1) {
            // A whole number: all its places are needed anyway, and among texts
            // of that length the exact value is the closest.
            std::array<char, 400> whole{};
            // The largest double has 309 digits before the point, so the array holds any of them.
            // fabs, because the '-' is already in text.
            std::snprintf(whole.data(), whole.size(), "%.0f", std::fabs(value));
            text += whole.data();
        } else if (exponent >= 0) {
            // 12.5 has the digits "125" and exponent 1, so two digits go before the point.
            text += digits.substr(0, static_cast<std::size_t>(exponent + 1));
            text.push_back('.');
            text += digits.substr(static_cast<std::size_t>(exponent + 1));
        } else {
            text += "0.";
            // 0.00125 has exponent -3, so two zeros come between the point and "125".
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        }
    }
    // An exact fit is enough, as no terminating zero is written.
    if (text.size() > room) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

}  // namespace sheet::portable
