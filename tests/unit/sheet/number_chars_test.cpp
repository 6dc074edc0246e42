/*
 * Checks the portable reading and writing of doubles against fixed cases and, where the C++
 * library offers its own, against that. Two small wrappers turn the pointer-based calls into plain
 * results, which the tests then compare exactly, without a tolerance. The last test chains both
 * directions: a value is written, its text compared with the library's, and the same text read
 * back by both.
 */
#include "sheet/number_chars.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace {

using sheet::portable::DoubleFromChars;
using sheet::portable::DoubleToCharsFixed;

// Result of one read. No valid case in the tests has the value -1, so finding it afterwards shows
// that DoubleFromChars wrote nothing.
struct Read {
    double value = -1.0;  // untouched when out of range or invalid
    std::size_t used = 0;
    std::errc error{};
};

Read ReadPortable(const std::string& text) {
    Read read;
    // The end pointer points into text, so its distance from the start is the number of characters
    // taken.
    const auto [end, error] = DoubleFromChars(text.data(), text.data() + text.size(), read.value);
    read.used = static_cast<std::size_t>(end - text.data());
    read.error = error;
    return read;
}

std::string WritePortable(double value) {
    // Fixed notation gets long: 5e-324 takes 326 characters and the greatest double has 309
    // digits, so 400 is enough for both.
    std::array<char, 400> buffer{};
    const auto [end, error] =
        DoubleToCharsFixed(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : "error";
}

TEST(NumberChars, ReadsAsFromCharsDoes) {
    struct Case {
        const char* text;
        double value;
        std::size_t used;
        std::errc error;
    };
    // Reading takes the longest valid start of the text: "1E-2x" uses 4 characters, "infin" only
    // the 3 of "inf". A number out of range is still used up whole, but its value is not stored.
    const Case cases[] = {
        {"12.5", 12.5, 4, std::errc{}},
        {"0.1", 0.1, 3, std::errc{}},
        {"-3", -3.0, 2, std::errc{}},
        {".5", 0.5, 2, std::errc{}},
        {"5.", 5.0, 2, std::errc{}},
        {"1e3", 1000.0, 3, std::errc{}},
        {"1E-2x", 0.01, 4, std::errc{}},
        {"2e", 2.0, 1, std::errc{}},  // an exponent without digits is left over
        {"2e+", 2.0, 1, std::errc{}},
        {"7abc", 7.0, 1, std::errc{}},
        {"0.30000000000000004", 0.30000000000000004, 19, std::errc{}},
        {"+1", -1.0, 0, std::errc::invalid_argument},  // no '+'
        {" 1", -1.0, 0, std::errc::invalid_argument},  // no blanks
        {"0x10", 0.0, 1, std::errc{}},                 // no hexadecimal: the 0 alone
        {"", -1.0, 0, std::errc::invalid_argument},
        {"-", -1.0, 0, std::errc::invalid_argument},
        {".", -1.0, 0, std::errc::invalid_argument},
        {"1e999", -1.0, 5, std::errc::result_out_of_range},
        {"1e-999", -1.0, 6, std::errc::result_out_of_range},
        {"0e-999", 0.0, 6, std::errc{}},  // zero is no underflow
        {"INF", HUGE_VAL, 3, std::errc{}},
        {"-infinity", -HUGE_VAL, 9, std::errc{}},
        {"infin", HUGE_VAL, 3, std::errc{}},
    };
    for (const Case& c : cases) {
        const Read read = ReadPortable(c.text);
        EXPECT_EQ(read.error, c.error) << c.text;
        EXPECT_EQ(read.used, c.used) << c.text;
        EXPECT_EQ(read.value, c.value) << c.text;
    }
    // A NaN is unequal even to itself, so it cannot stand in the table above. An unclosed bracket
    // is left over, which leaves 3 characters used.
    EXPECT_TRUE(std::isnan(ReadPortable("nan(12)").value));
    EXPECT_EQ(ReadPortable("nan(12)").used, 7u);
    EXPECT_EQ(ReadPortable("nan(1").used, 3u);
}

TEST(NumberChars, WritesTheShortestFixedTextThatReadsBack) {
    struct Case {
        double value;
        std::string text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {12.5, "12.5"},
        {0.1, "0.1"},
        {100.0, "100"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
        {0.30000000000000004, "0.30000000000000004"},
        {-2.25, "-2.25"},
        {123456.789, "123456.789"},
        {5e-324, "0." + std::string(323, '0') + "5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WritePortable(c.value), c.text) << c.value;
    }
    // 1234 needs four characters and only three are there.
    std::array<char, 3> small{};
    EXPECT_EQ(DoubleToCharsFixed(small.data(), small.data() + small.size(), 1234.0).ec,
              std::errc::value_too_large);
}

#if defined(__cpp_lib_to_chars)
// Where the C++ library has both, the portable forms must agree with it on
// every double of a long deterministic sequence, each written and read back.
TEST(NumberChars, AgreesWithTheLibraryOnManyValues) {
    // A fixed start value and unsigned arithmetic, which wraps without error, give the same
    // sequence on every run, so a failure can be repeated.
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Values of the size a table holds, and some from the whole range.
        double value = 0.0;
        if (i % 2 == 0) {
            // The shift leaves 53 bits; divided by 2^53 they give a value from 0 to below 1, which
            // is then scaled by a power of ten from 0 to 8.
            value = static_cast<double>(state >> 11) / 9007199254740992.0 * std::pow(10.0, i % 9);
        } else {
            // Any bit pattern can come up here, so infinities and NaNs are skipped; they have no
            // digits to compare.
            std::uint64_t bits = state;
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value)) {
                continue;
            }
        }
        std::array<char, 400> expected{};
        const auto written = std::to_chars(expected.data(), expected.data() + expected.size(),
                                           value, std::chars_format::fixed);
        ASSERT_EQ(written.ec, std::errc{});
        const std::string text(expected.data(), written.ptr);
        ASSERT_EQ(WritePortable(value), text) << "value bits " << state;

        double library = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), library);
        const Read read = ReadPortable(text);
        ASSERT_EQ(read.error, std::errc{}) << text;
        ASSERT_EQ(read.used, text.size()) << text;
        ASSERT_EQ(read.value, library) << text;
    }
}
#endif

}  // namespace
