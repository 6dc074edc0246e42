/*
 * Turns the two volume columns of a sheet into results, by two separate paths. ExactValuesAt reads
 * empty cells as 0, builds a volume line and a rate line per column and interpolates on them at a
 * given minute. IntervalResults instead keeps a missing reading as nullopt, so what depends on it
 * stays blank, and ResultsCsv prints those rows. Both paths get Q10 and energy from
 * Q10AndEnergyFromRates, and nothing is cached between calls.
 */
#include "sheet/exact_values.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "sheet/sheet_kinds.h"

namespace sheet {

namespace {

constexpr int kFirstRow = kFirstDataRow;              // the reading at 0 minutes
constexpr int kLastRow = kFermentationSheet.LastRow;  // the reading at 60 minutes
// Both ends count: 0 to 60 minutes in steps of 3 gives 21 readings. The interval loops read index
// k + 1, so kCourseIntervals must not exceed kReadings - 1.
constexpr int kReadings = kLastRow - kFirstRow + 1;
constexpr double kMinutesPerReading = 3.0;

using Readings = std::array<double, kReadings>;

struct Point {
    double minutes;
    double value;
};

double MinutesOf(int index) {
    return kMinutesPerReading * index;
}

// What the course draws of a cell: its number, and 0 for a text that is no
// finite number.
Readings ReadColumn(const Sheet& sheet, int column) {
    Readings v{};
    for (int i = 0; i < kReadings; ++i) {
        const double value = CellNumber(sheet, column, kFirstRow + i);
        v[static_cast<std::size_t>(i)] = std::isfinite(value) ? value : 0.0;
    }
    return v;
}

// A cell that holds a reading: text that is a finite number.
std::optional<double> Reading(const Sheet& sheet, int column, int index) {
    int errorPos = 0;
    const double value = NumberFromText(GetCell(sheet, column, kFirstRow + index), errorPos);
    // A typed 0 passes as a reading here, whereas ReadColumn makes 0 and an empty cell look the
    // same.
    if (errorPos != 0 || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

double RateOf(const Readings& v, int interval) {
    const auto i = static_cast<std::size_t>(interval);
    return (v[i + 1] - v[i]) / kMinutesPerReading;
}

// The volume line: the reading at 0 minutes always, later ones above 0.
std::vector<Point> VolumeLine(const Readings& v) {
    std::vector<Point> line{{0.0, v[0]}};
    for (int i = 1; i < kReadings; ++i) {
        // A skipped reading leaves no point, so OnLine bridges the gap with a straight line
        // between its neighbours.
        if (v[static_cast<std::size_t>(i)] > 0.0) {
            line.push_back({MinutesOf(i), v[static_cast<std::size_t>(i)]});
        }
    }
    return line;
}

// The rate line: rate 0 at 0 minutes, then each interval's rate at its end,
// unless it ends on an empty reading or the volume falls.
std::vector<Point> RateLine(const Readings& v) {
    std::vector<Point> line{{0.0, 0.0}};
    for (int k = 0; k < kCourseIntervals; ++k) {
        const double rate = RateOf(v, k);
        // A rate of 0 from an unchanged volume is kept; only negative rates drop out.
        if (v[static_cast<std::size_t>(k + 1)] != 0.0 && rate >= 0.0) {
            line.push_back({MinutesOf(k + 1), rate});
        }
    }
    return line;
}

// Needs a line with at least one point and strictly rising minutes, which both builders guarantee;
// otherwise front() or the division would fail. Outside the line the result is 0, not the nearest
// value. With points (3, 1.2) and (9, 3.0), minute 6 gives 1.2 + 1.8 * 3 / 6 = 2.1.
double OnLine(const std::vector<Point>& line, double minutes) {
    if (minutes <= line.front().minutes) {
        return minutes == line.front().minutes ? line.front().value : 0.0;
    }
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Point& a = line[i - 1];
        const Point& b = line[i];
        if (minutes <= b.minutes) {
            return a.value + (b.value - a.value) * (minutes - a.minutes) / (b.minutes - a.minutes);
        }
    }
    return 0.0;
}

// 2 decimals at least, up to 4 where the value has them.
std::string NumberText(double value, CsvDialect dialect) {
    std::array<char, 64> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.4f", value);
    std::string text(buffer.data(), static_cast<std::size_t>(length > 0 ? length : 0));
    const std::size_t point = text.find('.');
    // Stops at two decimals: 3.0000 becomes 3.00, 1.2340 becomes 1.234.
    while (text.size() > point + 3 && text.back() == '0') {
        text.pop_back();
    }
    // A tiny negative such as -0.00001 rounds to -0.0000 and is trimmed to this text, so the sign
    // check has to follow the trimming.
    if (text == "-0.00") {
        text = "0.00";
    }
    if (dialect == CsvDialect::German) {
        text[point] = ',';
    }
    return text;
}

std::string Field(const std::optional<double>& value, CsvDialect dialect) {
    return value ? NumberText(*value, dialect) : std::string{};
}

}  // namespace

void Q10AndEnergyFromRates(double rate25, double rate35, double& q10, double& energy) {
    q10 = 0.0;
    energy = 0.0;
    // Both rates must be positive, or the division or logarithm has no usable result; 0 then
    // stands for "no value". Rates 0.2 and 0.4 give Q10 = 2; a Q10 below 1 gives a negative
    // energy.
    if (rate25 > 0.0 && rate35 > 0.0) {
        q10 = rate35 / rate25;
        // log10 as Ln(Q10) / Ln(10), as the course's own panel computes it.
        energy = kEnergyPerDecade * std::log(q10) / std::log(10.0);
    }
}

CourseValues ExactValuesAt(const Sheet& sheet, double minutes) {
    const Readings v25 = ReadColumn(sheet, 2);
    const Readings v35 = ReadColumn(sheet, 3);
    CourseValues values;
    values.volume25 = OnLine(VolumeLine(v25), minutes);
    values.volume35 = OnLine(VolumeLine(v35), minutes);
    values.rate25 = OnLine(RateLine(v25), minutes);
    values.rate35 = OnLine(RateLine(v35), minutes);
    // Q10 comes from the two interpolated rates; it is not itself interpolated between intervals.
    Q10AndEnergyFromRates(values.rate25, values.rate35, values.q10, values.energy);
    return values;
}

std::array<IntervalResult, kCourseIntervals> IntervalResults(const Sheet& sheet) {
    std::array<IntervalResult, kCourseIntervals> results{};
    for (int k = 0; k < kCourseIntervals; ++k) {
        IntervalResult& result = results[static_cast<std::size_t>(k)];
        result.endMinutes = static_cast<int>(MinutesOf(k + 1));
        const std::optional<double> start25 = Reading(sheet, 2, k);
        const std::optional<double> start35 = Reading(sheet, 3, k);
        result.volume25 = Reading(sheet, 2, k + 1);
        result.volume35 = Reading(sheet, 3, k + 1);
        if (start25 && result.volume25) {
            result.rate25 = (*result.volume25 - *start25) / kMinutesPerReading;
        }
        if (start35 && result.volume35) {
            result.rate35 = (*result.volume35 - *start35) / kMinutesPerReading;
        }
        // Checked before the call so that an undefined Q10 stays blank instead of becoming the 0
        // that Q10AndEnergyFromRates returns. Zero or negative rates themselves are still
        // reported.
        if (result.rate25 && result.rate35 && *result.rate25 > 0.0 && *result.rate35 > 0.0) {
            double q10 = 0.0;
            double energy = 0.0;
            Q10AndEnergyFromRates(*result.rate25, *result.rate35, q10, energy);
            result.q10 = q10;
            result.energy = energy;
        }
    }
    return results;
}

std::string ResultsCsv(const Sheet& sheet, CsvDialect dialect) {
    // German numbers use a decimal comma, so a comma separator would split them.
    const char separator = dialect == CsvDialect::German ? ';' : ',';
    const std::array<std::string, 7> header{"Zeit[min]",      "Vol[25°C] ml",   "Vol[35°C] ml",
                                            "V[25°C] ml/min", "V[35°C] ml/min", "Q10",
                                            "EA kJ/mol"};
    std::string out;
    for (std::size_t i = 0; i < header.size(); ++i) {
        out += (i == 0 ? "" : std::string(1, separator)) + header[i];
    }
    out += "\r\n";
    for (const IntervalResult& result : IntervalResults(sheet)) {
        out += std::to_string(result.endMinutes);
        // The order must match the header after its first column. A missing value still gets its
        // separator, which keeps seven columns in each row.
        for (const std::optional<double>* value :
             {&result.volume25, &result.volume35, &result.rate25, &result.rate35, &result.q10,
              &result.energy}) {
            out += separator;
            out += Field(*value, dialect);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace sheet
