/*
 * Turns the sheet's readings into axis scales. ReadCourseData fills the two volume arrays;
 * Increase takes differences of neighbouring rows, and the rates, Q10 values and energies are
 * built on those. Each panel's maximum then goes into its step or top function, which falls back
 * to its smallest scale when the maximum is not finite.
 */
#include "evaluation/scales.h"

#include <algorithm>
#include <cmath>

#include "evaluation/number_text.h"

namespace evaluation {

namespace {

constexpr double kEnergyFactor = 175.491;  // kJ per decade of Q10
constexpr double kEnergyAxisPixels = 80.0;
constexpr int kLastInterval = kLastRow - 1;

// A cell reading that is no finite number counts like any other non-number.
double FiniteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

CourseData ReadCourseData(const sheet::Sheet& sheet) {
    CourseData data;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        data.V25[static_cast<std::size_t>(row)] = FiniteOrZero(sheet::CellNumber(sheet, 2, row));
        data.V35[static_cast<std::size_t>(row)] = FiniteOrZero(sheet::CellNumber(sheet, 3, row));
    }
    return data;
}

// Reads row r + 1 as well, so r may be at most kLastInterval.
double Increase(const std::array<double, kLastRow + 1>& v, int r) {
    return v[static_cast<std::size_t>(r + 1)] - v[static_cast<std::size_t>(r)];
}

double Rate(const std::array<double, kLastRow + 1>& v, int r) {
    return Increase(v, r) / 3.0;
}

double VolumeMax(const CourseData& data) {
    double vMax = data.V25[kFirstRow];
    for (int row = kFirstRow + 1; row <= kLastRow - 1; ++row) {
        vMax = std::max(vMax, data.V25[static_cast<std::size_t>(row)]);
        vMax = std::max(vMax, data.V35[static_cast<std::size_t>(row)]);
    }
    return vMax;
}

double VolumeStep(double vMax) {
    if (!std::isfinite(vMax)) {
        return 5.0;
    }
    // A maximum of 47 gives step 5 and a scale up to 50; exactly 50 already gives step 10, so the
    // top stays above the maximum.
    const double step = 5.0 * (std::floor(std::floor(vMax / 10.0) / 5.0) + 1.0);
    // Negative volumes (only in sheets written by other means) would otherwise
    // give a step of 0 or below.
    return std::max(step, 5.0);
}

double RateMax(const CourseData& data) {
    double rMax = Rate(data.V25, kFirstRow);
    for (int r = kFirstRow + 1; r <= kLastInterval - 1; ++r) {
        rMax = std::max(rMax, Rate(data.V25, r));
    }
    for (int r = kFirstRow + 1; r <= kLastInterval - 1; ++r) {
        rMax = std::max(rMax, Rate(data.V35, r));
    }
    return rMax;
}

double RateStep(double rMax) {
    if (!std::isfinite(rMax)) {
        return 1.0;
    }
    // A maximum of 12 gives top 15 and step 1.5; a maximum of 3 gives top 5, whose step 0.5 is
    // raised to 1.
    const double top = (std::trunc(rMax / 5.0) + 1.0) * 5.0;
    return std::max(top / 10.0, 1.0);
}

double Q10Max(const CourseData& data) {
    double qMax = 0.0;
    int first = 0;
    // The first usable interval seeds the maximum, so a negative quotient is not replaced by 0.
    // Interval 22 is reached only when all earlier 25 °C increases are 0, because the second loop
    // ends at 21.
    for (int r = kFirstRow; r <= kLastInterval; ++r) {
        if (Increase(data.V25, r) != 0.0) {
            first = r;
            qMax = Increase(data.V35, r) / Increase(data.V25, r);
            break;
        }
    }
    if (first == 0) {
        return 0.0;
    }
    for (int r = kFirstRow + 1; r <= kLastInterval - 1; ++r) {
        const double d25 = Increase(data.V25, r);
        if (d25 != 0.0) {
            qMax = std::max(qMax, Increase(data.V35, r) / d25);
        }
    }
    return qMax;
}

double Q10Step(double qMax) {
    if (!std::isfinite(qMax)) {
        return 1.0;
    }
    // Adding 6 before truncating keeps the top more than 1 above the maximum: 8.9 gives 10, while
    // 9 gives 15 and step 1.5.
    const double top = std::trunc((qMax + 6.0) / 5.0) * 5.0;
    return std::max(top / 10.0, 1.0);
}

double EnergyFromQ10(double q) {
    return kEnergyFactor * LogBase(10.0, q);
}

EnergyList ActivationEnergies(const CourseData& data) {
    EnergyList energies{};
    for (int r = kFirstRow; r <= kLastInterval; ++r) {
        const double d25 = Increase(data.V25, r);
        const double d35 = Increase(data.V35, r);
        if (d25 > 0.0 && d35 > 0.0) {
            const double q = d35 / d25;
            // A tiny 25 °C increase can make the quotient overflow to infinity; that entry stays
            // 0.
            if (q > 1.0 && std::isfinite(q)) {
                energies[static_cast<std::size_t>(r - 2)] = EnergyFromQ10(q);
            }
        }
    }
    return energies;
}

double EnergyMax(const EnergyList& energies) {
    double eMax = 0.0;
    for (std::size_t k = 1; k < energies.size(); ++k) {
        eMax = std::max(eMax, energies[k]);
    }
    return eMax;
}

double EnergyTop(double eMax) {
    if (!std::isfinite(eMax) || eMax < 0.0) {
        eMax = 0.0;
    }
    // 52.8 gives 60, and exactly 60 gives 70.
    return std::trunc(eMax / 10.0 + 1.0) * 10.0;
}

int PixelsPerDecade(double energyTop) {
    // Holding the top at 10 or more keeps the logarithm at least 1, so the division cannot hit 0.
    // A top of 60 gives 45 pixels.
    const double top = std::isfinite(energyTop) ? std::max(energyTop, 10.0) : 10.0;
    return static_cast<int>(std::lround(kEnergyAxisPixels / LogBase(10.0, top)));
}

std::string ScaleLabel(double step, int i) {
    const int decimals = step == std::trunc(step) ? 0 : 1;
    return FixedText(step * i, 3, decimals);
}

bool PixelFromValue(double value, int& pixel) {
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it;
    // the range limits likewise come before the cast.
    if (std::isnan(value)) {
        return false;
    }
    if (value >= 32767.0) {
        pixel = 32767;
    } else if (value <= -32768.0) {
        pixel = -32768;
    } else {
        pixel = static_cast<int>(std::trunc(value));
    }
    return true;
}

}  // namespace evaluation
