// The rules that turn a cell's text into a number: what is accepted, the
// value it gives, and where an error is reported.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "sheet/sheet.h"

namespace sheet {
namespace {

struct RealCase {
    std::string text;
    double value;
    int errorPos;
};

TEST(NumberFromText, AcceptsDecimalNumbersAndReportsTheFirstBadCharacter) {
    const RealCase cases[] = {
        // The worked examples of the number syntax.
        {"12.5", 12.5, 0},
        {"12.", 12.0, 0},
        {".5", 0.5, 0},
        {".", 0.0, 0},
        {"1.2.3", 0.0, 4},
        {" 7", 7.0, 0},
        {"7 ", 0.0, 2},
        {"", 0.0, 1},
        {"3,5", 0.0, 2},
        {"3.25", 3.25, 0},
        {"0.1", 0.1, 0},
        {"007", 7.0, 0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0, 0},
        // Blanks: only leading ones, and only character 32.
        {"   ", 0.0, 4},
        {"  12.5", 12.5, 0},
        {"\t7", 0.0, 1},
        {"12a", 0.0, 3},
        {"x", 0.0, 1},
        // Signs.
        {"-2.5", -2.5, 0},
        {"+4", 4.0, 0},
        {"-.", 0.0, 0},
        {"+.", 0.0, 0},
        {"-", 0.0, 2},
        {"--1", 0.0, 2},
        {"+-1", 0.0, 2},
        {" -x", 0.0, 3},
        // Exponents, -63 to 63 only.
        {"1e3", 1000.0, 0},
        {"2.5E-2", 0.025, 0},
        {"1E+2", 100.0, 0},
        {"-1.5e1", -15.0, 0},
        {"1E63", 1e63, 0},
        {"1E-63", 1e-63, 0},
        {"-1E63", -1e63, 0},
        {"1E64", 0.0, 2},
        {"1E-64", 0.0, 2},
        {"5e99999999999", 0.0, 12},  // the exponent overflows 32 bits at its 10th digit
        {"1E", 0.0, 3},
        {"1E+", 0.0, 4},
        {"1Ex", 0.0, 3},
        {"1E2 ", 0.0, 4},
        {"1E2.5", 0.0, 4},
        {"E5", 0.0, 1},
        {".E2", 0.0, 0},
        // The exponent is an integer text, so it may be hexadecimal.
        {"1E$A", 1e10, 0},
        {"1E$40", 0.0, 2},
        {"1E$", 0.0, 4},
    };
    for (const RealCase& c : cases) {
        int errorPos = -1;
        const double value = NumberFromText(c.text, errorPos);
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(errorPos, c.errorPos) << '"' << c.text << '"';
    }
}

TEST(NumberFromText, MinusZeroIsPlainZero) {
    for (const char* text : {"-0", "-.", "-0.000", "-0E5"}) {
        int errorPos = -1;
        const double value = NumberFromText(text, errorPos);
        EXPECT_EQ(errorPos, 0) << text;
        EXPECT_EQ(value, 0.0) << text;
        EXPECT_FALSE(std::signbit(value)) << text;
    }
}

TEST(NumberFromText, ValuesBeyondTheRangeOfDoubleAreErrors) {
    // 1 followed by 245 zeros, times 10^63, is 1e308: still a double.
    const std::string fits = "1" + std::string(245, '0') + "E63";
    // 2e308 is beyond the largest double (about 1.8e308).
    const std::string tooLarge = "2" + std::string(245, '0') + "E63";
    int errorPos = -1;
    EXPECT_EQ(NumberFromText(fits, errorPos), 1e308);
    EXPECT_EQ(errorPos, 0);
    EXPECT_EQ(NumberFromText(tooLarge, errorPos), 0.0);
    EXPECT_EQ(errorPos, 1);
    EXPECT_EQ(NumberFromText("  -" + tooLarge, errorPos), 0.0);
    EXPECT_EQ(errorPos, 3);
    // A value too small to hold is zero, which a double can hold.
    EXPECT_EQ(NumberFromText("0." + std::string(400, '0') + "1", errorPos), 0.0);
    EXPECT_EQ(errorPos, 0);
}

struct IntegerCase {
    std::string text;
    std::int32_t value;
    int errorPos;
};

TEST(IntegerFromText, AcceptsDecimalAndHexadecimalIn32Bits) {
    const IntegerCase cases[] = {
        {"17", 17, 0},
        {"0", 0, 0},
        {"007", 7, 0},
        {"", 0, 1},
        {"  ", 0, 3},
        {" 42", 42, 0},
        {"42 ", 0, 3},
        {"-17", -17, 0},
        {"+5", 5, 0},
        {"-", 0, 2},
        {"+", 0, 2},
        {"12.0", 0, 3},
        {"1e3", 0, 2},
        {"0x10", 0, 2},
        {"x", 0, 1},
        // Hexadecimal after "$".
        {"$1F", 31, 0},
        {"$ff", 255, 0},
        {"-$10", -16, 0},
        {"$", 0, 2},
        {"$G", 0, 2},
        {"$FFFFFFFF", -1, 0},
        {"$7FFFFFFF", 2147483647, 0},
        {"$000000001", 1, 0},
        {"$100000000", 0, 10},
        // Decimal up to 2147483647, whatever the sign.
        {"2147483647", 2147483647, 0},
        {"-2147483647", -2147483647, 0},
        {"2147483648", 0, 10},
        {"-2147483648", 0, 11},
        {"99999999999", 0, 10},
    };
    for (const IntegerCase& c : cases) {
        int errorPos = -1;
        const std::int32_t value = IntegerFromText(c.text, errorPos);
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(errorPos, c.errorPos) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace sheet
