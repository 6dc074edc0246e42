// The numbers behind the fermentation course: the volumes read from the sheet,
// the rates and Q10 values of the 3-minute intervals, the activation energies,
// and the scales of the three panels. Pure functions, so that every scale can
// be checked without drawing anything.
#pragma once

#include <array>
#include <string>

#include "sheet/sheet.h"
#include "sheet/sheet_kinds.h"

namespace evaluation {

// Rows 3..23 of the fermentation table hold the readings at 0, 3, ... 60 minutes.
inline constexpr int kFirstRow = sheet::kFirstDataRow;
inline constexpr int kLastRow = sheet::kFermentationSheet.LastRow;

// The gas volumes of columns 2 (25 °C) and 3 (35 °C), indexed by sheet row;
// entries 0..2 are unused. Texts that are no number read as 0.
struct CourseData {
    std::array<double, kLastRow + 1> V25{};
    std::array<double, kLastRow + 1> V35{};
};
[[nodiscard]] CourseData ReadCourseData(const sheet::Sheet& sheet);

// The x of a reading row on every panel's time axis: 60 at 0 minutes, 25
// pixels per 3 minutes.
[[nodiscard]] constexpr int TimeX(int row) {
    return 60 + 25 * (row - kFirstRow);
}

// The volume increase, and the rate per minute, of interval r (row r to r + 1).
[[nodiscard]] double Increase(const std::array<double, kLastRow + 1>& v, int r);
[[nodiscard]] double Rate(const std::array<double, kLastRow + 1>& v, int r);

// Largest volume that widens the volume scale (rows 3..22 of 25 °C, 4..22 of 35 °C).
[[nodiscard]] double VolumeMax(const CourseData& data);
// Value of one of the ten volume ticks: a multiple of 5 with 10 x step above vMax.
[[nodiscard]] double VolumeStep(double vMax);

// Largest rate that widens the rate scale (intervals 3..21 at 25 °C, 4..21 at 35 °C).
[[nodiscard]] double RateMax(const CourseData& data);
// Value of one of the ten rate ticks: a multiple of 0.5, at least 1.
[[nodiscard]] double RateStep(double rMax);

// Largest Q10 of the intervals whose 25 °C increase is not 0; 0 when there is none.
[[nodiscard]] double Q10Max(const CourseData& data);
// Value of one of the ten Q10 ticks: a multiple of 0.5, at least 1.
[[nodiscard]] double Q10Step(double qMax);

// The activation energy E in kJ of a Q10 (only meaningful for q > 1).
[[nodiscard]] double EnergyFromQ10(double q);
// Entry k = 1..21 belongs to interval k + 2: its energy where both increases
// are positive and Q10 > 1, else 0. Entry 0 is unused; entry 21 stays 0.
using EnergyList = std::array<double, 22>;
[[nodiscard]] EnergyList ActivationEnergies(const CourseData& data);
// The largest entry, at least 0.
[[nodiscard]] double EnergyMax(const EnergyList& energies);
// The next multiple of 10 above eMax (10 when eMax is 0).
[[nodiscard]] double EnergyTop(double eMax);
// Pixels per factor 10 on the 80-pixel logarithmic energy axis.
[[nodiscard]] int PixelsPerDecade(double energyTop);

// The label of tick i on a scale of this step, right-justified in width 3: a
// whole number, or with one decimal when the step is not whole, so that the
// labels tell the values the curve is drawn against.
[[nodiscard]] std::string ScaleLabel(double step, int i);

// Truncates a computed coordinate toward zero into the 16-bit range the
// graphics coordinates have; values beyond it are held at its ends. False
// (and pixel untouched) for a value that is no number at all.
[[nodiscard]] bool PixelFromValue(double value, int& pixel);

}  // namespace evaluation
