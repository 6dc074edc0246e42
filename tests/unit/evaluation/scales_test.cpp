// The scales of the fermentation course, computed without drawing: which
// readings widen a scale, where a step changes, and the labels of a step.
#include "evaluation/scales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

namespace evaluation {
namespace {

// Readings given as {row, value} pairs; all other rows are 0.
CourseData Course(std::initializer_list<std::pair<int, double>> v25,
                  std::initializer_list<std::pair<int, double>> v35) {
    CourseData data;
    for (const auto& [row, value] : v25) {
        data.V25[static_cast<std::size_t>(row)] = value;
    }
    for (const auto& [row, value] : v35) {
        data.V35[static_cast<std::size_t>(row)] = value;
    }
    return data;
}

struct StepCase {
    double max;
    double step;
};

TEST(VolumeScale, StepIsTheNextMultipleOfFiftyAboveTheMaximumOverTen) {
    for (const StepCase c : {StepCase{0, 5},
                             {0.5, 5},
                             {49.9, 5},
                             {50, 10},
                             {99.99, 10},
                             {100, 15},
                             {149, 15},
                             {150, 20},
                             {1000, 105}}) {
        EXPECT_EQ(VolumeStep(c.max), c.step) << "VMax " << c.max;
    }
}

TEST(VolumeScale, NegativeOrNonFiniteMaximumKeepsTheSmallestStep) {
    // Only sheets written by other means hold negative volumes; the step must
    // stay positive so the curve is not turned upside down or divided by 0.
    for (const double vMax : {-0.1, -5.0, -1000.0, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(VolumeStep(vMax), 5.0) << "VMax " << vMax;
    }
}

TEST(VolumeScale, MaximumLeavesOutThe35DegreeStartAndTheLastRow) {
    // The 35 °C reading at 0 minutes and both 60-minute readings are far
    // above the rest but do not enter the scale.
    const CourseData data = Course({{3, 2}, {10, 30}, {23, 500}}, {{3, 400}, {22, 41}, {23, 600}});
    EXPECT_EQ(VolumeMax(data), 41.0);
    EXPECT_EQ(VolumeStep(VolumeMax(data)), 5.0);
}

TEST(VolumeScale, MaximumStartsWithThe25DegreeStartEvenWhenItIsLargest) {
    EXPECT_EQ(VolumeMax(Course({{3, 77}, {4, 10}}, {{4, 20}})), 77.0);
    EXPECT_EQ(VolumeMax(CourseData{}), 0.0);
}

TEST(RateScale, StepGrowsInHalfStepsFromARateOfTen) {
    for (const StepCase c : {StepCase{0, 1},
                             {9.99, 1},
                             {10, 1.5},
                             {14.9, 1.5},
                             {15, 2},
                             {20, 2.5},
                             {24.9, 2.5},
                             {25, 3},
                             {-7, 1},
                             {-30, 1}}) {
        EXPECT_EQ(RateStep(c.max), c.step) << "RMax " << c.max;
    }
}

TEST(RateScale, RateIsTheIncreasePerMinuteOfTheThreeMinuteInterval) {
    const CourseData data = Course({{5, 3}, {6, 12}}, {});
    EXPECT_EQ(Increase(data.V25, 5), 9.0);
    EXPECT_EQ(Rate(data.V25, 5), 3.0);
    EXPECT_EQ(Rate(data.V25, 6), -4.0);
}

TEST(RateScale, MaximumLeavesOutThe35DegreeFirstAndBothLastIntervals) {
    // 25 °C: interval 3 (0 -> 3 min) rises by 30 = 10/min and counts.
    EXPECT_EQ(RateMax(Course({{4, 30}, {5, 30}}, {})), 10.0);
    // 35 °C: interval 3 rises by 300, but only interval 4 on counts; it falls.
    EXPECT_EQ(RateMax(Course({}, {{4, 300}, {5, 300}})), 0.0);
    // Interval 22 (57 -> 60 min) of either column never counts.
    EXPECT_EQ(RateMax(Course({{23, 300}}, {{23, 300}})), 0.0);
    // Interval 21 does: 35 °C rises by 45 from row 21 to 22.
    EXPECT_EQ(RateMax(Course({}, {{22, 45}, {23, 45}})), 15.0);
}

TEST(Q10Scale, StepGrowsInHalfStepsFromAMaximumOfNine) {
    for (const StepCase c :
         {StepCase{0, 1}, {8.99, 1}, {9, 1.5}, {13.9, 1.5}, {14, 2}, {19, 2.5}, {-100, 1}}) {
        EXPECT_EQ(Q10Step(c.max), c.step) << "QMax " << c.max;
    }
}

TEST(Q10Scale, MaximumIsZeroWhenNo25DegreeIncreaseExists) {
    EXPECT_EQ(Q10Max(CourseData{}), 0.0);
    EXPECT_EQ(Q10Max(Course({}, {{3, 1}, {4, 9}, {12, 30}})), 0.0);
}

TEST(Q10Scale, LastIntervalCountsOnlyAsTheFirstOneFound) {
    // Only interval 22 has a 25 °C increase: its Q10 30 / 3 = 10 is the maximum.
    EXPECT_EQ(Q10Max(Course({{23, 3}}, {{23, 30}})), 10.0);
    // With interval 3 found first (Q10 2), interval 22's Q10 of 10 is left out.
    const CourseData data = Course(
        {{4, 3},  {5, 3},  {6, 3},  {7, 3},  {8, 3},  {9, 3},  {10, 3}, {11, 3}, {12, 3}, {13, 3},
         {14, 3}, {15, 3}, {16, 3}, {17, 3}, {18, 3}, {19, 3}, {20, 3}, {21, 3}, {22, 3}, {23, 6}},
        {{4, 6},  {5, 6},  {6, 6},  {7, 6},  {8, 6},  {9, 6},  {10, 6},
         {11, 6}, {12, 6}, {13, 6}, {14, 6}, {15, 6}, {16, 6}, {17, 6},
         {18, 6}, {19, 6}, {20, 6}, {21, 6}, {22, 6}, {23, 36}});
    EXPECT_EQ(Q10Max(data), 2.0);
}

TEST(Q10Scale, SignsAreNotLookedAt) {
    // Interval 5 falls at both temperatures: -2 / -1 = 2 beats interval 3's 1.
    const CourseData data = Course({{4, 1}, {5, 1}, {6, 0}}, {{4, 1}, {5, 2}, {6, 0}});
    EXPECT_EQ(Q10Max(data), 2.0);
}

TEST(ActivationEnergy, IsTheDecadicLogarithmOfQ10TimesTheFactor) {
    EXPECT_DOUBLE_EQ(EnergyFromQ10(10.0), 175.491);
    EXPECT_NEAR(EnergyFromQ10(2.0), 52.8281, 1e-4);
    EXPECT_NEAR(EnergyFromQ10(100.0), 350.982, 1e-9);
}

TEST(ActivationEnergy, EntriesBelongToTheIntervalTwoRowsAbove) {
    // Interval 3 (entry 1): Q10 2; interval 4 (entry 2): Q10 exactly 1, no
    // energy; interval 5 (entry 3): the 25 °C volume falls, no energy;
    // interval 22 (entry 20): Q10 10.
    const CourseData data = Course({{4, 1}, {5, 2}, {6, 1}, {22, 1}, {23, 2}},
                                   {{4, 2}, {5, 3}, {6, 5}, {22, 5}, {23, 15}});
    const EnergyList energies = ActivationEnergies(data);
    EXPECT_NEAR(energies[1], 52.8281, 1e-4);
    EXPECT_EQ(energies[2], 0.0);
    EXPECT_EQ(energies[3], 0.0);
    EXPECT_DOUBLE_EQ(energies[20], 175.491);
    EXPECT_EQ(energies[21], 0.0);
    EXPECT_DOUBLE_EQ(EnergyMax(energies), 175.491);
}

TEST(ActivationEnergy, Q10JustAbove1GivesLessThanOneKilojoule) {
    const CourseData data = Course({{4, 100}}, {{4, 101}});
    const EnergyList energies = ActivationEnergies(data);
    EXPECT_GT(energies[1], 0.0);
    EXPECT_LT(energies[1], 1.0);
    EXPECT_EQ(EnergyMax(EnergyList{}), 0.0);
}

TEST(EnergyScale, TopIsTheNextMultipleOfTenAboveTheMaximum) {
    for (const StepCase c : {StepCase{0, 10},
                             {9.99, 10},
                             {10, 20},
                             {49.9, 50},
                             {50, 60},
                             {52.83, 60},
                             {95, 100},
                             {175.491, 180},
                             {-3, 10}}) {
        EXPECT_EQ(EnergyTop(c.max), c.step) << "EMax " << c.max;
    }
}

TEST(EnergyScale, PixelsPerDecadeFillEightyPixelsRounded) {
    // 80 / log10(top), rounded half away from zero.
    for (const auto& [top, pixels] : {std::pair{10.0, 80},
                                      {60.0, 45},
                                      {100.0, 40},
                                      {20.0, 61},
                                      {50.0, 47},
                                      {1000.0, 27},
                                      {180.0, 35}}) {
        EXPECT_EQ(PixelsPerDecade(top), pixels) << "EnergyTop " << top;
    }
}

TEST(ScaleLabels, WholeStepsGiveWholeNumbersInWidthThree) {
    EXPECT_EQ(ScaleLabel(5, 1), "  5");
    EXPECT_EQ(ScaleLabel(5, 10), " 50");
    EXPECT_EQ(ScaleLabel(1, 7), "  7");
    EXPECT_EQ(ScaleLabel(10, 10), "100");
    EXPECT_EQ(ScaleLabel(105, 10), "1050");
}

TEST(ScaleLabels, FractionalStepsShowOneDecimalOnEveryLabel) {
    EXPECT_EQ(ScaleLabel(1.5, 1), "1.5");
    EXPECT_EQ(ScaleLabel(1.5, 2), "3.0");
    EXPECT_EQ(ScaleLabel(1.5, 7), "10.5");
    EXPECT_EQ(ScaleLabel(1.5, 10), "15.0");
    EXPECT_EQ(ScaleLabel(2.5, 3), "7.5");
}

TEST(PixelCoordinates, TruncateTowardZeroAndHoldWithinSixteenBits) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const auto& [value, pixel] : {std::pair{100.9, 100},
                                       {-0.5, 0},
                                       {-3.7, -3},
                                       {32767.9, 32767},
                                       {1e9, 32767},
                                       {-32768.0, -32768},
                                       {-1e300, -32768},
                                       {kInf, 32767},
                                       {-kInf, -32768}}) {
        int out = 12345;
        EXPECT_TRUE(PixelFromValue(value, out)) << value;
        EXPECT_EQ(out, pixel) << value;
    }
    int out = 12345;
    EXPECT_FALSE(PixelFromValue(std::numeric_limits<double>::quiet_NaN(), out));
    EXPECT_EQ(out, 12345);
}

TEST(TimeAxis, RowsLie25PixelsApartFromX60) {
    EXPECT_EQ(TimeX(3), 60);
    EXPECT_EQ(TimeX(4), 85);
    EXPECT_EQ(TimeX(23), 560);
}

}  // namespace
}  // namespace evaluation
