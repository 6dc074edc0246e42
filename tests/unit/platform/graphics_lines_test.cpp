/*
 * Pins down, pixel by pixel, how lines and rectangles are drawn: dash patterns, thickness,
 * rounding, XOR mode, clipping and extreme coordinates. A test sets the drawing state, draws, then
 * reads the screen back through ScreenRows, GetPixel, CountSetPixels or WholeScreen and compares
 * it with a picture in which '.' is colour 0 and 'F' is colour 15. Drawing state and pixels carry
 * over from call to call, so the tests that run several cases call InitGraph before each one to
 * start from a blank screen and default settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "graphics_test_support.h"
#include "platform/graphics.h"

namespace platform {
namespace {

using Picture = std::vector<std::string>;

class GraphicsLinesTest : public GraphicsTest {};

TEST_F(GraphicsLinesTest, LineStylesStartTheirPatternAtTheFirstEndpoint) {
    struct Case {
        int style;
        int x1, x2;
        std::string row;  // x 0..31
    };
    // Counted from the first endpoint, dotted is 2 off and 2 on, dashed is 3 off and 5 on, and the
    // centre line is 3 off, 4 on, 3 off and 6 on. The longest period is 16 pixels, so 32 columns
    // show every pattern at least twice.
    const Case cases[] = {
        {SolidLn, 0, 31, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {DottedLn, 0, 31, "..FF..FF..FF..FF..FF..FF..FF..FF"},
        {CenterLn, 0, 31, "...FFFF...FFFFFF...FFFF...FFFFFF"},
        {DashedLn, 0, 31, "...FFFFF...FFFFF...FFFFF...FFFFF"},
        // Drawn right to left the pattern starts at x 31.
        {CenterLn, 31, 0, "FFFFFF...FFFF...FFFFFF...FFFF..."},
        {DashedLn, 31, 0, "FFFFF...FFFFF...FFFFF...FFFFF..."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(InitGraph());
        SetLineStyle(c.style, 0, NormWidth);
        Line(c.x1, 0, c.x2, 0);
        EXPECT_EQ(ScreenRows(0, 0, 31, 0), Picture{c.row}) << "style " << c.style << " " << c.x1;
        // The row below must stay empty, since a normal line is one pixel thick.
        EXPECT_EQ(ScreenRows(0, 1, 31, 1), Picture{std::string(32, '.')});
    }
}

TEST_F(GraphicsLinesTest, DottedVerticalLineCountsAlongY) {
    SetLineStyle(DottedLn, 0, NormWidth);
    Line(3, 0, 3, 15);
    const Picture expected = {"..", "..", "F.", "F.", "..", "..", "F.", "F.",
                              "..", "..", "F.", "F.", "..", "..", "F.", "F."};
    // The picture is two columns wide so that the blank second one shows the line has not spread
    // sideways.
    EXPECT_EQ(ScreenRows(3, 0, 4, 15), expected);
}

TEST_F(GraphicsLinesTest, DashedCursorPieceCoversTheRowsCountedFromItsStart) {
    SetLineStyle(DashedLn, 0, NormWidth);
    Line(300, 438, 300, 360);
    struct Range {
        int from, to;
        bool set;
    };
    // The step is 438 - y, and a dash covers steps 3 to 7 of every 8. Row 371 is step 67 = 8 * 8 +
    // 3 and starts a dash; row 363 is step 75 and starts the last one, which the end at 360 cuts
    // to four pixels.
    const Range ranges[] = {{438, 436, false}, {435, 431, true}, {430, 428, false},
                            {427, 423, true},  {371, 367, true}, {366, 364, false},
                            {363, 360, true},  {359, 359, false}};
    for (const Range& r : ranges) {
        // The ranges run downwards from the line's start, so "to" is the smaller y.
        for (int y = r.to; y <= r.from; ++y) {
            EXPECT_EQ(GetPixel(300, y), r.set ? 15 : 0) << "y " << y;
        }
    }
}

TEST_F(GraphicsLinesTest, PatternRestartsAtEveryLineTo) {
    SetLineStyle(DottedLn, 0, NormWidth);
    MoveTo(0, 0);
    LineTo(9, 0);
    LineTo(19, 0);
    // The second segment starts again at x 9 with two gap pixels, which makes the gap at 8 to 10
    // three wide. A pattern carried on from the first segment would have set x 10 and 11.
    EXPECT_EQ(ScreenRows(0, 0, 19, 0), Picture{"..FF..FF...FF..FF..F"});
}

TEST_F(GraphicsLinesTest, ThickAxesAreThreePixelsWideWithFlatEnds) {
    struct Case {
        int x1, y1, x2, y2;
        int left, top, right, bottom;  // the expected band
    };
    const Case cases[] = {
        {60, 170, 585, 170, 60, 169, 585, 171},  // volume baseline
        {60, 170, 60, 50, 59, 50, 61, 170},      // value axis
        {585, 440, 585, 360, 584, 360, 586, 440},
        {80, 20, 60, 20, 60, 19, 80, 21},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(InitGraph());
        SetLineStyle(SolidLn, 0, ThickWidth);
        Line(c.x1, c.y1, c.x2, c.y2);
        const int width = c.right - c.left + 1;
        const int height = c.bottom - c.top + 1;
        // The total matches the band's area, so together with the picture below it shows that
        // nothing was drawn outside. The first case covers 526 * 3 = 1578 pixels.
        EXPECT_EQ(CountSetPixels(), width * height) << c.x1 << "," << c.y1;
        EXPECT_EQ(ScreenRows(c.left, c.top, c.right, c.bottom),
                  Picture(static_cast<std::size_t>(height),
                          std::string(static_cast<std::size_t>(width), 'F')))
            << c.x1 << "," << c.y1;
    }
}

TEST_F(GraphicsLinesTest, ThickSlopedLinesSpreadAcrossTheMajorAxis) {
    struct Case {
        int x1, y1, x2, y2;
        int left, top;
        Picture picture;
    };
    // A mostly horizontal line gets one extra pixel above and below each of its points, a mostly
    // vertical one gets them left and right. In the first case column 10 has its centre at y 10
    // and fills rows 9 to 11; from column 12 on the centre is y 11.
    const Case cases[] = {
        {10, 10, 14, 11, 9, 8, {".......", ".FF....", ".FFFFF.", ".FFFFF.", "...FFF.", "......."}},
        {20,
         20,
         21,
         24,
         18,
         19,
         {"......", ".FFF..", ".FFF..", "..FFF.", "..FFF.", "..FFF.", "......"}},
        // Exactly 45 degrees spreads vertically.
        {10, 10, 13, 13, 10, 9, {"F....", "FF...", "FFF..", ".FFF.", "..FF.", "...F.", "....."}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(InitGraph());
        SetLineStyle(SolidLn, 0, ThickWidth);
        Line(c.x1, c.y1, c.x2, c.y2);
        // The area read back takes its size from the picture, so the rows of a picture must be
        // equally long.
        const int right = c.left + static_cast<int>(c.picture[0].size()) - 1;
        const int bottom = c.top + static_cast<int>(c.picture.size()) - 1;
        EXPECT_EQ(ScreenRows(c.left, c.top, right, bottom), c.picture) << c.x1 << "," << c.y1;
    }
}

TEST_F(GraphicsLinesTest, ThickPatternedLineSwitchesAllThreePixelsTogether) {
    SetLineStyle(DottedLn, 0, ThickWidth);
    Line(0, 50, 15, 50);
    const std::string dotted = "..FF..FF..FF..FF";
    // The pattern is stepped once per position along the line, not per pixel, so rows 49 to 51 are
    // identical.
    EXPECT_EQ(ScreenRows(0, 48, 15, 52),
              (Picture{std::string(16, '.'), dotted, dotted, dotted, std::string(16, '.')}));
}

TEST_F(GraphicsLinesTest, BresenhamStepsOnTiesTowardTheEnd) {
    struct Case {
        int x1, y1, x2, y2;
        Picture rows;  // x 10..14 / 30..34 of the two rows the line spans
    };
    // At x 12 the exact height is 10.5, a tie that goes to the row of the end point. The two
    // directions therefore differ in one pixel, and an XOR line has to be erased in the direction
    // it was drawn.
    const Case cases[] = {
        {10, 10, 14, 11, {"FF...", "..FFF"}},  // contains (12, 11)
        {14, 11, 10, 10, {"FFF..", "...FF"}},  // reversed: the tie pixel moves to (12, 10)
        {34, 21, 30, 20, {"FFF..", "...FF"}},  // contains (32, 20)
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(InitGraph());
        Line(c.x1, c.y1, c.x2, c.y2);
        const int left = std::min(c.x1, c.x2);
        const int top = std::min(c.y1, c.y2);
        EXPECT_EQ(ScreenRows(left, top, left + 4, top + 1), c.rows) << c.x1 << "," << c.y1;
        EXPECT_EQ(CountSetPixels(), 5);
    }
}

TEST_F(GraphicsLinesTest, LongShallowLineHasOnePixelPerColumnAtTheRoundedHeight) {
    Line(60, 440, 585, 360);
    // Columns 60 to 585 inclusive are 526, one pixel each; with this total, the loop below
    // accounts for every set pixel.
    EXPECT_EQ(CountSetPixels(), 526);
    for (int x = 60; x <= 585; ++x) {
        // y = 440 - round(80 (x - 60) / 525); no exact halves occur.
        const int expected = 440 - (2 * 80 * (x - 60) + 525) / (2 * 525);
        // The numerator 160 (x - 60) + 525 is odd and the divisor 1050 even, which is why no tie
        // can occur.
        EXPECT_EQ(GetPixel(x, expected), 15) << "x " << x;
    }
    // Fixed values check the ends independently of the formula: 80 * 3 / 525 is 0.46 and rounds to
    // 0, while 80 * 4 / 525 is 0.61 and moves x 64 up to row 439.
    for (int x = 60; x <= 63; ++x) {
        EXPECT_EQ(GetPixel(x, 440), 15);
    }
    EXPECT_EQ(GetPixel(64, 439), 15);
    for (int x = 583; x <= 585; ++x) {
        EXPECT_EQ(GetPixel(x, 360), 15);
    }
}

TEST_F(GraphicsLinesTest, LineToMovesTheCurrentPositionAndLineDoesNot) {
    MoveTo(1, 1);
    LineTo(4, 1);
    Line(0, 5, 2, 5);  // leaves the current position at (4, 1)
    LineTo(4, 3);
    // Had Line moved the current position, the last LineTo would have started at (2, 5) and not
    // run straight down column 4.
    const Picture expected = {"......", ".FFFF.", "....F.", "....F.", "......", "FFF..."};
    EXPECT_EQ(ScreenRows(0, 0, 5, 5), expected);
}

TEST_F(GraphicsLinesTest, RectangleIsTheOutlineInCopyAndXorMode) {
    const Picture thin = {".......", ".FFFFF.", ".F...F.", ".F...F.", ".FFFFF.", "......."};
    // The outermost corner pixels are missing because thick sides end flat: the top covers x 10 to
    // 20, the left side y 110 to 116. Where they overlap, at x 10 to 11 and y 110 to 111, XOR must
    // still touch each pixel once, or the corner would cancel out.
    const Picture thick = {
        "...............", "..FFFFFFFFFFF..", ".FFFFFFFFFFFFF.", ".FFFFFFFFFFFFF.",
        ".FFF.......FFF.", ".FFF.......FFF.", ".FFF.......FFF.", ".FFFFFFFFFFFFF.",
        ".FFFFFFFFFFFFF.", "..FFFFFFFFFFF..", "...............",
    };
    for (const int mode : {CopyPut, XorPut}) {
        // The thin rectangle needs this reset, as the previous pass left the line style thick.
        ASSERT_TRUE(InitGraph());
        SetWriteMode(mode);
        Rectangle(1, 1, 5, 4);
        EXPECT_EQ(ScreenRows(0, 0, 6, 5), thin) << "mode " << mode;
        SetLineStyle(SolidLn, 0, ThickWidth);
        Rectangle(10, 110, 20, 116);
        EXPECT_EQ(ScreenRows(8, 108, 22, 118), thick) << "mode " << mode;
    }
}

// With zero width or height, opposite sides fall on the same pixels, and drawing both in XOR mode
// would erase the shape. The point, the row and the column must therefore each be drawn a single
// time.
TEST_F(GraphicsLinesTest, XorRectangleDrawsDegenerateRectanglesOnce) {
    SetWriteMode(XorPut);
    Rectangle(3, 3, 3, 3);
    Rectangle(2, 6, 6, 6);
    Rectangle(9, 2, 9, 5);
    const Picture expected = {"..........", "..........", ".........F", "...F.....F",
                              ".........F", ".........F", "..FFFFF...", ".........."};
    EXPECT_EQ(ScreenRows(0, 0, 9, 7), expected);
}

TEST_F(GraphicsLinesTest, DashedRectangleRestartsThePatternOnEachSide) {
    SetLineStyle(DashedLn, 0, NormWidth);
    Rectangle(0, 0, 31, 10);
    const std::string blank(32, '.');
    const std::string sides = "F" + std::string(30, '.') + "F";
    // The top runs left to right and the bottom right to left, so their gaps begin at opposite
    // corners. The sides are 11 pixels long, 3 off, 5 on and 3 off, which reads the same from
    // either end and does not tell their direction.
    const Picture expected = {
        "...FFFFF...FFFFF...FFFFF...FFFFF",
        blank,
        blank,
        sides,
        sides,
        sides,
        sides,
        sides,
        blank,
        blank,
        "FFFFF...FFFFF...FFFFF...FFFFF...",
    };
    EXPECT_EQ(ScreenRows(0, 0, 31, 10), expected);
}

TEST_F(GraphicsLinesTest, XorCombinesTheColourNumbers) {
    struct Case {
        int under, color, result;
    };
    // Curve colours under the read-out cursor in Color (14) and Mono (1) mode.
    const Case cases[] = {{12, 14, 2}, {3, 14, 13}, {12, 1, 13}, {3, 1, 2}, {0, 14, 14}};
    for (const Case& c : cases) {
        ASSERT_TRUE(InitGraph());
        SetFillStyle(1, c.under);
        Bar(0, 0, 9, 9);
        SetWriteMode(XorPut);
        SetColor(c.color);
        SetLineStyle(DashedLn, 0, NormWidth);
        Line(5, 0, 5, 9);
        // The dashed line starts at y 0, so y 4 lies in its first dash (3 to 7) and y 2 in the gap
        // before it.
        EXPECT_EQ(GetPixel(5, 4), c.result) << c.under << " ^ " << c.color;
        EXPECT_EQ(GetPixel(5, 2), c.under) << "a gap of the dashes";
    }
}

TEST_F(GraphicsLinesTest, XorDrawingTwiceRestoresEveryPixel) {
    struct Case {
        const char* name;
        int style, thickness;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"thin sloped line", SolidLn, NormWidth, [] { Line(5, 5, 90, 40); }},
        {"thick dashed line", DashedLn, ThickWidth, [] { Line(90, 3, 7, 95); }},
        {"thick centre vertical", CenterLn, ThickWidth, [] { Line(50, 0, 50, 99); }},
        {"thick 45 degrees", SolidLn, ThickWidth, [] { Line(0, 0, 60, 60); }},
        {"dotted rectangle", DottedLn, NormWidth, [] { Rectangle(10, 10, 60, 50); }},
        {"thick rectangle", SolidLn, ThickWidth, [] { Rectangle(20, 20, 70, 80); }},
        {"tiny thick rectangle", SolidLn, ThickWidth, [] { Rectangle(30, 30, 31, 32); }},
        {"reversed rectangle", CenterLn, NormWidth, [] { Rectangle(80, 70, 15, 5); }},
        {"point", SolidLn, ThickWidth, [] { Line(5, 5, 5, 5); }},
        {"polyline", DashedLn, NormWidth,
         [] {
             // MoveTo belongs to the callback so that both passes start from the same point.
             MoveTo(0, 90);
             LineTo(40, 10);
             LineTo(80, 90);
             LineTo(0, 90);
         }},
        {"clipped thick line", SolidLn, ThickWidth,
         [] {
             SetViewPort(10, 10, 50, 50, 1);
             Line(-20, -20, 200, 100);
             SetViewPort(0, 0, 639, 479, 1);
         }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(InitGraph());
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                // A background that runs through all 16 colours makes the round trip depend on the
                // old pixels and not merely on black.
                PutPixel(x, y, (x * 7 + y * 3) & 15);
            }
        }
        const std::vector<std::uint8_t> before = WholeScreen();
        SetWriteMode(XorPut);
        SetColor(13);
        SetLineStyle(c.style, 0, c.thickness);
        c.draw();
        // Without this check a shape that draws nothing would pass the restore test below.
        EXPECT_NE(WholeScreen(), before) << c.name << " drew nothing";
        c.draw();
        EXPECT_EQ(WholeScreen(), before) << c.name;
    }
}

TEST_F(GraphicsLinesTest, LinesAreClippedPixelByPixelWithoutShiftingThePattern) {
    SetViewPort(100, 100, 109, 104, 1);
    SetLineStyle(DashedLn, 0, NormWidth);
    Line(-5, 2, 20, 2);
    // The line begins at screen x 95, five pixels before the viewport, and these still count as
    // steps. Column 100 is step 5, so the first dash shows at 100 to 102 and the next at 106 to
    // 109, where the viewport ends.
    EXPECT_EQ(ScreenRows(98, 102, 111, 102), Picture{"..FFF...FFFF.."});
    EXPECT_EQ(CountSetPixels(), 7);

    ASSERT_TRUE(InitGraph());
    SetViewPort(100, 100, 109, 104, 0);
    SetLineStyle(DashedLn, 0, NormWidth);
    Line(-5, 2, 20, 2);
    // With 0 as the last viewport argument the line goes on past both edges, with the dashes in
    // the same places.
    EXPECT_EQ(ScreenRows(96, 102, 119, 102), Picture{"..FFFFF...FFFFF...FFFFF."});

    ASSERT_TRUE(InitGraph());
    SetViewPort(100, 100, 109, 104, 1);
    SetLineStyle(SolidLn, 0, ThickWidth);
    Line(0, 0, 9, 0);  // the row above the viewport is cut off
    EXPECT_EQ(CountSetPixels(), 20);
    EXPECT_EQ(ScreenRows(100, 99, 109, 101), (Picture{"..........", "FFFFFFFFFF", "FFFFFFFFFF"}));
}

TEST_F(GraphicsLinesTest, DrawingIsAlwaysCutAtTheScreenEdge) {
    SetViewPort(0, 0, 639, 479, 0);
    Line(-10, 5, 650, 5);
    Line(635, 470, 700, 470);
    SetLineStyle(SolidLn, 0, ThickWidth);
    Line(0, 0, 0, 2);  // the column left of the screen does not exist
    // The first line keeps columns 0 to 639, the second 635 to 639, and the thick one two of its
    // three columns over three rows. The lines do not overlap, so the counts simply add up.
    EXPECT_EQ(CountSetPixels(), 640 + 5 + 6);
}

TEST_F(GraphicsLinesTest, HugeCoordinatesAreCutToSixteenBits) {
    // Out-of-range values stop at the nearest 16-bit limit. If the upper bits were just dropped,
    // INT_MIN would become 0 and INT_MAX -1, and the row would not fill.
    Line(INT_MIN, 7, INT_MAX, 7);
    EXPECT_EQ(CountSetPixels(), 640);
    ASSERT_TRUE(InitGraph());
    Line(0, 0, INT_MAX, INT_MAX);  // runs to (32767, 32767)
    // The diagonal leaves the screen at the bottom, after one pixel in each of the 480 rows.
    EXPECT_EQ(CountSetPixels(), 480);
    EXPECT_EQ(GetPixel(479, 479), 15);
    ASSERT_TRUE(InitGraph());
    MoveTo(INT_MIN, INT_MIN);
    LineTo(INT_MIN, INT_MAX);
    Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    // The line and the rectangle's four sides lie at the 16-bit limits, far off screen; the
    // rectangle encloses the screen but is an outline, so nothing shows.
    EXPECT_EQ(CountSetPixels(), 0);
}

}  // namespace
}  // namespace platform
