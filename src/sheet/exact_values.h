// The numbers of the fermentation course taken from the readings themselves
// instead of the screen's pixels: the values the read-out shows along the
// curves the course draws, and the results of each 3-minute interval. No
// screen is needed, so reports and exports use the same numbers.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "sheet/sheet.h"
#include "sheet/sheet_csv.h"

namespace sheet {

inline constexpr int kCourseIntervals = 20;          // 0 -> 3 ... 57 -> 60 minutes
inline constexpr double kEnergyPerDecade = 175.491;  // kJ per factor 10 of Q10

// The values at one time of the course, in the units of the read-out: ml,
// ml per minute, Q10 and E in kJ.
struct CourseValues {
    double volume25 = 0.0;
    double volume35 = 0.0;
    double rate25 = 0.0;
    double rate35 = 0.0;
    double q10 = 0.0;
    double energy = 0.0;
};

// Q10 and E from two rates: both 0 unless both rates are positive; E is
// negative when Q10 is below 1.
void Q10AndEnergyFromRates(double rate25, double rate35, double& q10, double& energy);

// The values at a time of the course (0 ... 63 minutes) along the lines the
// course draws. A volume runs straight between the readings it draws (those
// above 0, and the one at 0 minutes); a rate runs straight between the ends
// of the intervals it draws (from rate 0 at 0 minutes; an interval ending on
// an empty reading or with a falling volume is left out). Past a line's last
// point the value is 0, as on the screen.
[[nodiscard]] CourseValues ExactValuesAt(const Sheet& sheet, double minutes);

// One interval's results; a value that cannot be computed is empty: a volume
// whose cell holds no number, a rate with such a volume at either end, a Q10
// and E unless both rates are above 0.
struct IntervalResult {
    int endMinutes = 0;
    std::optional<double> volume25, volume35;  // at the interval's end
    std::optional<double> rate25, rate35;
    std::optional<double> q10, energy;
};
[[nodiscard]] std::array<IntervalResult, kCourseIntervals> IntervalResults(const Sheet& sheet);

// The results as CSV: a header line, then one line per interval in the order
// of IntervalResult; numbers with 2 to 4 decimals; UTF-8 with CR LF.
[[nodiscard]] std::string ResultsCsv(const Sheet& sheet, CsvDialect dialect);

}  // namespace sheet
