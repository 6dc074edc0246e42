/*
 * Checks number formatting by comparing whole strings, so leading blanks and zeros count as much
 * as the digits.
 */
#include <gtest/gtest.h>

#include "evaluation/number_text.h"

namespace {

TEST(NumberText, FixedPointRightJustifiedWithHalvesAwayFromZero) {
    struct Case {
        double value;
        int width;
        int decimals;
        const char* text;
    };
    // 2.5, 0.125 and 1.25 are exact in binary and so true ties. The width is a minimum: 12.24 at
    // width 4 keeps its five characters.
    const Case cases[] = {
        {2.5, 2, 0, " 3"},     {3.5, 2, 0, " 4"},      {-2.5, 3, 0, " -3"},
        {0.125, 3, 2, "0.13"}, {12.24, 4, 2, "12.24"}, {0.0, 4, 2, "0.00"},
        {1.25, 3, 1, "1.3"},   {52.83, 3, 0, " 53"},   {1234.5, 3, 0, "1235"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluation::FixedText(c.value, c.width, c.decimals), c.text) << c.value;
    }
}

TEST(NumberText, TwoDigitTextPutsAZeroBeforeOneDigit) {
    EXPECT_EQ(evaluation::TwoDigitText(3), "03");
    EXPECT_EQ(evaluation::TwoDigitText(60), "60");
    EXPECT_EQ(evaluation::TwoDigitText(123), "123");
}

}  // namespace
