// How the cursor read-out finds a curve in the two pixel columns at the
// cursor and turns its row into a value, checked on hand-made columns.
#include "evaluation/readout_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace evaluation {
namespace {

// The axis colour is what Curve25Key decides by. In Mono it is also the curve's own colour, so the
// scan has to tell the two apart by position. In Color mode 14 differs from both curve colours, 12
// and 3.
constexpr int kMonoAxis = 1;
constexpr int kColorAxis = 14;

// Columns at cx with the given {row, colour} pixels at cx and at cx + 1.
CursorColumns Columns(int cx, std::initializer_list<std::pair<int, int>> at,
                      std::initializer_list<std::pair<int, int>> next = {}) {
    // Rows that are not listed keep the value CursorColumns starts with, and the tests count on
    // that matching no curve colour. A row is used directly as an index, so it is a screen row and
    // not an offset within a panel.
    CursorColumns columns;
    columns.cx = cx;
    for (const auto& [row, color] : at) {
        columns.at[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(color);
    }
    for (const auto& [row, color] : next) {
        columns.next[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(color);
    }
    return columns;
}

TEST(ReadoutTime, TwelveHundredthsOfAMinutePerPixel) {
    EXPECT_DOUBLE_EQ(CursorMinutes(60), 0.0);
    EXPECT_DOUBLE_EQ(CursorMinutes(61), 0.12);
    EXPECT_DOUBLE_EQ(CursorMinutes(85), 3.0);
    EXPECT_DOUBLE_EQ(CursorMinutes(560), 60.0);
    EXPECT_DOUBLE_EQ(CursorMinutes(585), 63.0);
}

TEST(ReadoutMove, CursorIsHeldWithinTheTimeAxis) {
    struct MoveCase {
        int cx, delta, moved;
    };
    // Only the first entry names its type, because the range-for deduces the list's element type
    // from it. A step past an end stops on the end instead of being refused: 62 - 5 = 57 becomes
    // 60, and 583 + 5 = 588 becomes 585.
    for (const MoveCase c : {MoveCase{60, 1, 61},
                             {61, -1, 60},
                             {60, -1, 60},
                             {62, -5, 60},
                             {100, 5, 105},
                             {100, -5, 95},
                             {583, 5, 585},
                             {585, 1, 585}}) {
        EXPECT_EQ(MovedCursor(c.cx, c.delta), c.moved) << c.cx << " by " << c.delta;
    }
}

TEST(ReadoutValue, RowAboveTheBaselineScaledToTheTop) {
    EXPECT_DOUBLE_EQ(ValueAtRow(50.0, 170, 50), 50.0);   // the panel top
    EXPECT_DOUBLE_EQ(ValueAtRow(50.0, 170, 110), 25.0);  // halfway
    // One row is the smallest step the read-out can show: 1/120 of the top value, here about 0.42.
    EXPECT_DOUBLE_EQ(ValueAtRow(50.0, 170, 169), 50.0 / 120.0);
    EXPECT_DOUBLE_EQ(ValueAtRow(10.0, 320, 320), 0.0);  // the rate baseline
    EXPECT_DOUBLE_EQ(ValueAtRow(15.0, 320, 260), 7.5);
    // Row 100 is 220 rows above the baseline, which would scale to 18.33, so the result is held at
    // the top value.
    EXPECT_DOUBLE_EQ(ValueAtRow(10.0, 320, 100), 10.0);  // never above the top
}

TEST(ReadoutQ10, FromTwoPositiveRatesOnly) {
    struct Q10Case {
        double rate25, rate35, q10, energy;
    };
    // The energy is 175.491 x log10(Q10), with Q10 the 35 °C rate over the 25 °C rate. It is
    // therefore 0 for equal rates and negative when the warmer rate is the lower one.
    const double e2 = 175.491 * std::log10(2.0);  // 52.83 kJ
    for (const Q10Case c : {Q10Case{1.0, 2.0, 2.0, e2},
                            {2.0, 1.0, 0.5, -e2},
                            {1.5, 1.5, 1.0, 0.0},
                            {0.0, 2.0, 0.0, 0.0},
                            {2.0, 0.0, 0.0, 0.0},
                            {-1.0, -2.0, 0.0, 0.0}}) {
        // Both results start at -1, so the rows that expect 0 also prove that the function writes
        // its outputs when a rate is not positive. For -1 and -2 the quotient would be 2, yet 0 is
        // expected: the rates themselves must be positive.
        double q10 = -1.0;
        double energy = -1.0;
        Q10AndEnergy(c.rate25, c.rate35, q10, energy);
        EXPECT_DOUBLE_EQ(q10, c.q10) << c.rate25 << ", " << c.rate35;
        EXPECT_NEAR(energy, c.energy, 1e-9) << c.rate25 << ", " << c.rate35;
    }
}

TEST(ReadoutScan, ColorFindsTheLowestRowInEitherColumn) {
    const CurveKey key = Curve25Key(kColorAxis, 1);
    int row = 0;
    ASSERT_TRUE(FindCurveRow(kVolumeScan, Columns(100, {{90, 12}}, {{120, 12}}), key, row));
    // Lowest means lowest on the screen, so the larger row number wins: 120 in the right column
    // beats 90 in the left one.
    EXPECT_EQ(row, 120);
    ASSERT_TRUE(FindCurveRow(kVolumeScan, Columns(100, {{130, 12}}, {{120, 12}}), key, row));
    EXPECT_EQ(row, 130);
    // Other colours, and rows outside the panel, are not the curve.
    EXPECT_FALSE(
        FindCurveRow(kVolumeScan, Columns(100, {{100, 3}, {170, 12}, {49, 12}}), key, row));
    ASSERT_TRUE(FindCurveRow(kRateScan, Columns(100, {{320, 12}, {250, 12}}), key, row));
    // The rate panel includes its baseline row 320, where the value is 0. The volume panel ends at
    // 169, one row above its baseline 170.
    EXPECT_EQ(row, 320);
    EXPECT_FALSE(FindCurveRow(kRateScan, Columns(100, {{321, 12}, {199, 12}}), key, row));
}

TEST(ReadoutScan, ColorTakesEveryPixelOfItsColourAsTheCurve) {
    // In Color mode nothing but the curves carries 12 or 3: no pixel is
    // passed over, not even on the axes.
    int row = 0;
    // In Mono this same position belongs to the thick baseline and is passed over. Here the key's
    // colour differs from the axis colour, so the pixel counts.
    CursorColumns columns = Columns(300, {{169, 12}});
    ASSERT_TRUE(FindCurveRow(kVolumeScan, columns, Curve25Key(kColorAxis, 1), row));
    EXPECT_EQ(row, 169);
    ASSERT_TRUE(FindCurveRow(kVolumeScan, Columns(520, {{70, 3}}), Curve35Key(), row));
    EXPECT_EQ(row, 70);
}

TEST(ReadoutScan, MonoPassesOverTheAxesAndTheBoxFrame) {
    const CurveKey key = Curve25Key(kMonoAxis, 0);
    int row = 0;
    // The baseline's top row and the value axis are colour 1 everywhere.
    EXPECT_FALSE(FindCurveRow(kVolumeScan, Columns(60, {{169, 1}, {100, 1}}, {{80, 1}}), key, row));
    // Passing over a fixed pixel does not end the search: it goes on upwards from 169 to the curve
    // at 150.
    ASSERT_TRUE(FindCurveRow(kVolumeScan, Columns(300, {{169, 1}, {150, 1}}), key, row));
    EXPECT_EQ(row, 150);
    ASSERT_TRUE(FindCurveRow(kRateScan, Columns(300, {{320, 1}, {319, 1}}, {{318, 1}}), key, row));
    EXPECT_EQ(row, 318);
    // The info box's lower edge (y 130) and left edge (x 470).
    ASSERT_TRUE(
        FindCurveRow(kVolumeScan, Columns(469, {{129, 1}}, {{130, 1}, {100, 1}}), key, row));
    // Each column is checked with its own x. Both pixels at x 470 lie on the frame, while (469,
    // 129) lies just outside it and is the curve.
    EXPECT_EQ(row, 129);
    // The course picture holds the info-box fields as drawn, before any
    // read-out cleared them, so a curve through a field is found there.
    ASSERT_TRUE(FindCurveRow(kVolumeScan, Columns(520, {{70, 1}, {60, 1}}), key, row));
    EXPECT_EQ(row, 70);
}

TEST(ReadoutScan, MonoFindsTheLowestRowInEitherColumn) {
    const CurveKey key = Curve25Key(kMonoAxis, 0);
    int row = 0;
    ASSERT_TRUE(FindCurveRow(kVolumeScan, Columns(300, {{140, 1}}, {{145, 1}}), key, row));
    EXPECT_EQ(row, 145);
    ASSERT_TRUE(FindCurveRow(kVolumeScan, Columns(300, {{140, 1}}, {{135, 1}}), key, row));
    EXPECT_EQ(row, 140);
}

TEST(ReadoutScan, MonoStillFindsColourTwelveAsColorModeWould) {
    int row = 0;
    // The Mono key's colour is 1, yet a pixel of colour 12 has to be accepted as well.
    CursorColumns columns = Columns(300, {{250, 12}});
    ASSERT_TRUE(FindCurveRow(kRateScan, columns, Curve25Key(kMonoAxis, 0), row));
    EXPECT_EQ(row, 250);
}

TEST(ReadoutScan, The35DegreeKeyIsColourThreeInBothModes) {
    const CurveKey key = Curve35Key();
    EXPECT_EQ(key.color, 3);
    // Colour 3 is never the axis colour, so this key needs no axis colour as input and no passing
    // over of fixed pixels.
    EXPECT_FALSE(key.sharesAxisColor);
    EXPECT_EQ(Curve25Key(kColorAxis, 1).color, 12);
    EXPECT_EQ(Curve25Key(kMonoAxis, 0).color, 1);
}

TEST(ReadoutFixedDrawing, ThickAxesAndTheInfoBoxFrame) {
    struct PixelCase {
        int x, y;
        bool fixed;
    };
    for (const PixelCase c : {PixelCase{60, 100, true},
                              {61, 100, true},
                              {62, 100, false},
                              {300, 169, true},
                              {300, 168, false},
                              {585, 169, true},
                              {586, 169, false},
                              {300, 320, true},
                              {300, 319, true},
                              {300, 318, false},
                              {61, 250, true},
                              {470, 100, true},
                              {471, 100, false},
                              {500, 130, true},
                              {500, 131, false},
                              {469, 130, false}}) {
        // The edges matter most here, since a pixel wrongly called fixed would hide a curve in
        // Mono. The axes are two pixels thick inside the scanned panels (x 60 and 61, rows 319 and
        // 320), the box frame only one.
        EXPECT_EQ(OnFixedDrawing(c.x, c.y), c.fixed) << "(" << c.x << ", " << c.y << ")";
    }
}

TEST(ReadoutPicture, KeepsTheRowsFromTheVolumeTopToTheRateBaseline) {
    CoursePicture picture;
    // The picture holds 271 rows of 640 pixels, and (x, y) is stored at (y - 50) x 640 + x. So
    // (300, 150) is at 640 x 100 + 300.
    picture.pixels.assign(static_cast<std::size_t>((320 - 50 + 1) * 640), 0);
    picture.pixels[0] = 3;                                           // (0, 50)
    picture.pixels[static_cast<std::size_t>(640 * 270 + 639)] = 12;  // (639, 320)
    picture.pixels[static_cast<std::size_t>(640 * 100 + 300)] = 5;   // (300, 150)
    EXPECT_EQ(picture.At(0, 50), 3);
    EXPECT_EQ(picture.At(639, 320), 12);
    EXPECT_EQ(picture.At(300, 150), 5);
    EXPECT_EQ(picture.At(301, 150), 0);
    // Outside the kept rows and columns: nothing.
    for (const auto& [x, y] : {std::pair{0, 49}, {639, 321}, {-1, 100}, {640, 100}}) {
        // The columns need their own check: by the index alone, x -1 in row 100 would read (639,
        // 99) and x 640 would read (0, 101). Rows 49 and 321 would fall outside the vector.
        EXPECT_EQ(picture.At(x, y), 0) << x << ", " << y;
    }
}

}  // namespace
}  // namespace evaluation
