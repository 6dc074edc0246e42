// The numbers of the xy plot without drawing: the tick step of an axis, the
// maxima taken from the sheet, the label texts and the pixel of a point.
#include "evaluation/xy_scales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sheet/sheet.h"

namespace evaluation {
namespace {

struct StepCase {
    double max;
    double step;
    double scaleMax;  // the maximum the label rule sees afterwards
};

TEST(XyAxisStep, FollowsTheThreeRules) {
    for (const StepCase c : {StepCase{0, 0.1, 0},
                             {0.5, 0.1, 0.5},
                             {-3, 0.1, -3},
                             {1, 0.1, 1},  // exactly 1: the value sits on the last tick
                             {1.01, 1, 1.01},
                             {7, 1, 7},
                             {9.5, 1, 9.5},
                             {10, 1, 10},
                             {10.5, 2, 11.5},  // Round(1.15 + 0.45) = 2
                             {15, 2, 16},      // Round(2.05) = 2
                             {95, 10, 96},     // Round(10.05) = 10
                             {100, 11, 101}}) {
        const AxisScale scale = AxisStep(c.max);
        EXPECT_DOUBLE_EQ(scale.step, c.step) << "max " << c.max;
        EXPECT_DOUBLE_EQ(scale.max, c.scaleMax) << "max " << c.max;
    }
}

TEST(XyAxisStep, HugeOrNonFiniteMaximaStillGiveAPositiveStep) {
    // Round(3000000000.1 + 0.45) in doubles: no 32-bit limit.
    EXPECT_DOUBLE_EQ(AxisStep(3e10).step, 3000000001.0);
    EXPECT_DOUBLE_EQ(AxisStep(std::numeric_limits<double>::quiet_NaN()).step, 0.1);
    EXPECT_GT(AxisStep(std::numeric_limits<double>::max()).step, 0.0);
}

TEST(XyLabels, XTicksCarryOneDecimalWithoutPadding) {
    EXPECT_EQ(XLabelText(0.1), "0.1");
    EXPECT_EQ(XLabelText(1.0), "1.0");
    EXPECT_EQ(XLabelText(20.0), "20.0");
    // Ten steps of 0.1 added up are not exactly 1, but the label is.
    double v = 0.0;
    for (int i = 0; i < 10; ++i) {
        v += 0.1;
    }
    EXPECT_EQ(XLabelText(v), "1.0");
}

TEST(XyLabels, YTicksAreWholeFromAMaximumOfTenOn) {
    struct LabelCase {
        double ymax;
        double v;
        std::string text;
    };
    for (const LabelCase& c : {LabelCase{10, 5, "  5"},
                               {10, 10, " 10"},
                               {9.5, 1, "1.0"},
                               {9.5, 10, "10.0"},
                               {0, 0.5, "0.5"},
                               {95, 10, " 10"},
                               {95, 90, " 90"},
                               {95, 100, "100"},
                               {15, 2.5, "  3"}}) {  // whole labels round half away from 0
        EXPECT_EQ(YLabelText(c.v, AxisStep(c.ymax)), c.text) << "ymax " << c.ymax << ", v " << c.v;
    }
}

TEST(XyMaxima, XLooksAtRowsThreeToTwentyFive) {
    sheet::Sheet sheet{};
    sheet::InitSheet(sheet, sheet::SheetKind::Xy);
    EXPECT_EQ(XMaximum(sheet), 0.0);
    sheet::SetCell(sheet, 2, 3, "4");
    sheet::SetCell(sheet, 2, 20, "2.5");
    EXPECT_EQ(XMaximum(sheet), 4.0);
    sheet::SetCell(sheet, 2, 25, "12");
    sheet::SetCell(sheet, 2, 26, "99");  // never looked at
    sheet::SetCell(sheet, 3, 5, "50");   // a y value
    EXPECT_EQ(XMaximum(sheet), 12.0);
    sheet::SetCell(sheet, 2, 2, "77");  // the header row
    EXPECT_EQ(XMaximum(sheet), 12.0);
}

TEST(XyMaxima, XNeverFallsBelowZero) {
    sheet::Sheet sheet{};
    sheet::InitSheet(sheet, sheet::SheetKind::Xy);
    sheet::SetCell(sheet, 2, 3, "-5");
    EXPECT_EQ(XMaximum(sheet), 0.0);
}

TEST(XyMaxima, YStartsAtCellThreeThreeAndScansRowsFourToTwentyTwo) {
    sheet::Sheet sheet{};
    sheet::InitSheet(sheet, sheet::SheetKind::Xy);
    sheet::SetCell(sheet, 3, 3, "-2");
    EXPECT_EQ(YMaximum(sheet), 0.0);  // the empty cells read 0, more than -2
    sheet::SetCell(sheet, 3, 3, "3");
    sheet::SetCell(sheet, 4, 3, "80");   // row 3 of y2 is plotted but not scanned
    sheet::SetCell(sheet, 5, 23, "90");  // row 23 likewise
    sheet::SetCell(sheet, 7, 10, "70");  // column 7 is no series
    EXPECT_EQ(YMaximum(sheet), 3.0);
    sheet::SetCell(sheet, 6, 22, "0.5");
    sheet::SetCell(sheet, 6, 4, "6.5");
    EXPECT_EQ(YMaximum(sheet), 6.5);
}

TEST(XyPoints, PixelsFromValuesTruncatedTowardZero) {
    int px = 0;
    int py = 0;
    ASSERT_TRUE(XyPoint(2.0, 5.0, 1.0, 1.0, px, py));
    EXPECT_EQ(px, 150);
    EXPECT_EQ(py, 110);
    // An empty x cell reads 0: the point lies on the y axis.
    ASSERT_TRUE(XyPoint(0.0, 0.5, 1.0, 0.1, px, py));
    EXPECT_EQ(px, 60);
    EXPECT_EQ(py, 110);
    // 60 + 0.07 * 450 = 91.5 and 170 - 0.37 * 120 = 125.6: truncated.
    ASSERT_TRUE(XyPoint(0.07, 0.37, 0.1, 0.1, px, py));
    EXPECT_EQ(px, 91);
    EXPECT_EQ(py, 125);
    // Off the screen to the left: 60 - 157.5 = -97.5 truncates toward zero.
    ASSERT_TRUE(XyPoint(-3.5, 1.0, 1.0, 1.0, px, py));
    EXPECT_EQ(px, -97);
}

TEST(XyPoints, CoordinatesBeyondTheSixteenBitRangeAreHeldAtItsEnds) {
    int px = 0;
    int py = 0;
    ASSERT_TRUE(XyPoint(1e12, 1e12, 1.0, 1.0, px, py));
    EXPECT_EQ(px, 32767);
    EXPECT_EQ(py, -32768);
    ASSERT_TRUE(XyPoint(-1e300, -1e300, 0.1, 0.1, px, py));
    EXPECT_EQ(px, -32768);
    EXPECT_EQ(py, 32767);
    px = 7;
    py = 8;
    EXPECT_FALSE(XyPoint(std::numeric_limits<double>::quiet_NaN(), 1.0, 1.0, 1.0, px, py));
    EXPECT_EQ(px, 7);
    EXPECT_EQ(py, 8);
}

}  // namespace
}  // namespace evaluation
