/*
 * Draws the fermentation report on two pages. The interval results and their means are computed
 * once, before drawing, and handed to the tables and the rate chart, so these agree with each
 * other; the readings are fetched from the sheet again wherever they are shown. The first page
 * holds the head, the readings, the means and two charts, the second the results per interval and
 * the formulas. Whether a reading was marked as not numeric is found while the first page is drawn
 * and decides on a footnote on the second, so the order matters.
 */
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "cp437/cp437.h"
#include "report/pdf/chart.h"
#include "report/pdf/report_pages.h"
#include "sheet/exact_values.h"
#include "sheet/sheet_kinds.h"

namespace report {

namespace {

// Both the first and the last data row count, hence the + 1.
constexpr int kReadings = sheet::kFermentationSheet.LastRow - sheet::kFirstDataRow + 1;
constexpr double kGasConstant = 8.314;  // J/(mol K)
constexpr double kKelvin25 = 298.15;
constexpr double kKelvin35 = 308.15;
constexpr double kRowHeight = 12.5;

// Three cases come out of the two fields: an empty text is a blank cell, a text without a value is
// something that is not a number, and a text with a value is a usable reading.
struct Reading {
    std::string text;             // UTF-8, as typed
    std::optional<double> value;  // when the text is a number
};

Reading ReadingAt(const sheet::Sheet& sheet, int column, int index) {
    const std::string cell = sheet::GetCell(sheet, column, sheet::kFirstDataRow + index);
    Reading reading{cp437::ToUtf8(cell), std::nullopt};
    int errorPos = 0;
    const double value = sheet::NumberFromText(cell, errorPos);
    // An empty cell is ruled out explicitly, so a blank never counts as a reading of 0. An
    // infinite or undefined result is dropped too, as it would spoil the axes of the chart.
    if (!cell.empty() && errorPos == 0 && std::isfinite(value)) {
        reading.value = value;
    }
    return reading;
}

// The activation energy by Arrhenius between 25 and 35 degrees, in kJ/mol.
std::optional<double> ArrheniusEnergy(const std::optional<double>& q10) {
    if (!q10 || !(*q10 > 0.0)) {
        return std::nullopt;
    }
    // R · ln(Q10) / (1/T1 − 1/T2), divided by 1000 to get from J to kJ. A Q10 of 2 gives 8.314 ·
    // 0.693 / 0.0001088, about 52.9 kJ/mol; a Q10 of 1 gives 0, and one below 1 a negative energy.
    return kGasConstant * std::log(*q10) / (1.0 / kKelvin25 - 1.0 / kKelvin35) / 1000.0;
}

// Holds sums while MeansOf runs and averages afterwards. With intervals at 0 the other fields stay
// 0 and stand for no value, so whoever prints them has to check intervals first.
struct Means {
    int intervals = 0;
    double rate25 = 0.0, rate35 = 0.0, q10 = 0.0, energy = 0.0, arrhenius = 0.0;
};

// Over the intervals where both rates are above 0 (where Q10 has a value).
Means MeansOf(const std::array<sheet::IntervalResult, sheet::kCourseIntervals>& results) {
    Means m;
    for (const sheet::IntervalResult& r : results) {
        // One test decides for all five columns, so each mean covers the same intervals. The rates
        // are read below without a test of their own: a Q10 is present only where both rates are.
        if (!r.q10 || !r.energy) {
            continue;
        }
        ++m.intervals;
        m.rate25 += *r.rate25;
        m.rate35 += *r.rate35;
        // The mean Q10 is the mean of the ratios, not the ratio of the mean rates: rates of 1 and
        // 2 at 25 °C with 2 and 2 at 35 °C give 1.5, not 1.33. The energies are averaged per
        // interval in the same way.
        m.q10 += *r.q10;
        m.energy += *r.energy;
        m.arrhenius += ArrheniusEnergy(r.q10).value_or(0.0);
    }
    if (m.intervals > 0) {
        const double n = m.intervals;
        m.rate25 /= n;
        m.rate35 /= n;
        m.q10 /= n;
        m.energy /= n;
        m.arrhenius /= n;
    }
    return m;
}

// The readings' table; true when a text that is not a number was marked.
bool DrawReadings(const Page& page, double top, const sheet::Sheet& sheet) {
    UseFont(page, 12.0, true);
    Text(page, kMargin, top, "Messwerte");
    UseFont(page, 8.5, true);
    const std::array<double, 3> right = {kMargin + 48.0, kMargin + 150.0, kMargin + 252.0};
    const double header = top + 18.0;
    Text(page, right[0], header, "Zeit (min)", Align::Right);
    Text(page, right[1], header, "Volumen 25 °C (ml)", Align::Right);
    Text(page, right[2], header, "Volumen 35 °C (ml)", Align::Right);
    Rule(page, kMargin, header + 4.0, right[2] + 4.0, header + 4.0);
    UseFont(page, 8.5);
    bool marked = false;
    for (int i = 0; i < kReadings; ++i) {
        const double y = header + 16.0 + i * kRowHeight;
        // The time is not read from the sheet: it follows from the row, three minutes apart from
        // 0. It is printed even where both volumes are blank.
        Text(page, right[0], y, std::to_string(3 * i), Align::Right);
        for (int column = 2; column <= 3; ++column) {
            const Reading reading = ReadingAt(sheet, column, i);
            if (reading.text.empty()) {
                continue;
            }
            // A text that is not a number is shown unchanged with a star, so the reader sees what
            // the evaluation left out.
            std::string shown = reading.value ? AsTyped(page, reading.text) : reading.text + " *";
            marked = marked || !reading.value;
            // Sheet columns 2 and 3 go to the edges at index 1 and 2; index 0 belongs to the time.
            Text(page, right[static_cast<std::size_t>(column - 1)], y, shown, Align::Right);
        }
    }
    if (marked) {
        UseFont(page, 7.5);
        Text(page, kMargin, header + 16.0 + kReadings * kRowHeight + 4.0,
             "* kein Zahlenwert: geht nicht in die Auswertung ein");
    }
    return marked;
}

void DrawMeans(const Page& page, double left, double top, const Means& m) {
    UseFont(page, 12.0, true);
    Text(page, left, top, "Mittelwerte");
    UseFont(page, 7.5);
    // Two lines that stay inside the right margin beside the readings.
    Text(page, left, top + 13.0, "über die Intervalle, in denen beide");
    Text(page, left, top + 23.0,
         "Raten positiv sind (" + std::to_string(m.intervals) + " von 20 Intervallen)");
    UseFont(page, 8.5);
    const double valueRight = kPageWidth - kMargin;
    struct Row {
        const char* label;
        double value;
        int decimals;
    };
    const std::array<Row, 5> rows = {{
        {"Rate 25 °C (ml/min)", m.rate25, 3},
        {"Rate 35 °C (ml/min)", m.rate35, 3},
        {"Q10", m.q10, 2},
        {"E, Programm (kJ/mol)", m.energy, 1},
        {"E, Arrhenius (kJ/mol)", m.arrhenius, 1},
    }};
    double y = top + 42.0;
    for (const Row& row : rows) {
        Text(page, left, y, row.label);
        // A dash replaces the zeros that Means holds when no interval counted.
        Text(page, valueRight, y, m.intervals > 0 ? Number(page, row.value, row.decimals) : "–",
             Align::Right);
        y += 14.0;
    }
}

void DrawCourseCharts(const Page& page, double top, const sheet::Sheet& sheet,
                      const std::array<sheet::IntervalResult, sheet::kCourseIntervals>& results) {
    // The x axis is fixed at 0 to 60 minutes in steps of 10 for both charts, so they line up side
    // by side even when late readings are absent.
    Chart volume{"Volumen", "Zeit (min)", "Volumen (ml)", {}, 0.0, 60.0, 10.0};
    Chart rate{"Rate", "Zeit (min)", "Rate (ml/min)", {}, 0.0, 60.0, 10.0};
    const std::array<const char*, 2> labels = {"25 °C", "35 °C"};
    // The index t picks the temperature throughout: 0 is 25 °C, from column 2 and drawn solid with
    // circles; 1 is 35 °C, from column 3 and drawn dashed with squares.
    for (int t = 0; t < 2; ++t) {
        const Stroke stroke = t == 0 ? Stroke::Solid : Stroke::Dashed;
        const Marker marker = t == 0 ? Marker::Circle : Marker::Square;
        ChartSeries v{labels[static_cast<std::size_t>(t)], {}, stroke, marker};
        for (int i = 0; i < kReadings; ++i) {
            // A reading without a value adds no point, so the line runs straight from the one
            // before to the one after.
            if (const Reading r = ReadingAt(sheet, 2 + t, i); r.value) {
                v.points.push_back({3.0 * i, *r.value});
            }
        }
        ChartSeries r{labels[static_cast<std::size_t>(t)], {}, stroke, marker};
        for (const sheet::IntervalResult& result : results) {
            const std::optional<double>& value = t == 0 ? result.rate25 : result.rate35;
            if (value) {
                r.points.push_back({static_cast<double>(result.endMinutes), *value});
            }
        }
        volume.series.push_back(v);
        rate.series.push_back(r);
    }
    // Half of what the margins and the gap of 16 between the charts leave.
    const double width = (kPageWidth - 2.0 * kMargin - 16.0) / 2.0;
    DrawChart(page, {kMargin, top, width, 230.0}, volume);
    DrawChart(page, {kMargin + width + 16.0, top, width, 230.0}, rate);
}

void DrawResults(const Page& page, double top,
                 const std::array<sheet::IntervalResult, sheet::kCourseIntervals>& results,
                 const Means& means) {
    UseFont(page, 12.0, true);
    Text(page, kMargin, top, "Ergebnisse je Intervall");
    const std::array<double, 6> right = {kMargin + 52.0,  kMargin + 132.0, kMargin + 212.0,
                                         kMargin + 272.0, kMargin + 362.0, kMargin + 452.0};
    const std::array<const char*, 6> head1 = {"Intervall", "Rate 25 °C", "Rate 35 °C",
                                              "Q10",       "E Programm", "E Arrhenius"};
    const std::array<const char*, 6> head2 = {"(min)", "(ml/min)", "(ml/min)",
                                              "",      "(kJ/mol)", "(kJ/mol)"};
    UseFont(page, 8.5, true);
    for (std::size_t c = 0; c < right.size(); ++c) {
        Text(page, right[c], top + 20.0, head1[c], Align::Right);
        Text(page, right[c], top + 31.0, head2[c], Align::Right);
    }
    Rule(page, kMargin, top + 35.0, right.back() + 4.0, top + 35.0);
    UseFont(page, 8.5);
    double y = top + 48.0;
    for (const sheet::IntervalResult& r : results) {
        // An interval is named by both its ends: endMinutes of 3 prints as 0–3.
        const std::string span =
            std::to_string(r.endMinutes - 3) + "–" + std::to_string(r.endMinutes);
        Text(page, right[0], y, span, Align::Right);
        Text(page, right[1], y, Number(page, r.rate25, 3), Align::Right);
        Text(page, right[2], y, Number(page, r.rate35, 3), Align::Right);
        Text(page, right[3], y, Number(page, r.q10, 2), Align::Right);
        Text(page, right[4], y, Number(page, r.energy, 1), Align::Right);
        Text(page, right[5], y, Number(page, ArrheniusEnergy(r.q10), 1), Align::Right);
        y += kRowHeight;
    }
    Rule(page, kMargin, y - 8.0, right.back() + 4.0, y - 8.0);
    UseFont(page, 8.5, true);
    y += 4.0;
    Text(page, right[0], y, "Mittel", Align::Right);
    // These means take in just the intervals with a Q10, so they can differ from the average of
    // the rates printed above. Without such an interval the row keeps its label and no numbers.
    if (means.intervals > 0) {
        Text(page, right[1], y, Number(page, means.rate25, 3), Align::Right);
        Text(page, right[2], y, Number(page, means.rate35, 3), Align::Right);
        Text(page, right[3], y, Number(page, means.q10, 2), Align::Right);
        Text(page, right[4], y, Number(page, means.energy, 1), Align::Right);
        Text(page, right[5], y, Number(page, means.arrhenius, 1), Align::Right);
    }
}

void DrawFormulas(const Page& page, double top, bool marked) {
    UseFont(page, 12.0, true);
    Text(page, kMargin, top, "Formeln");
    UseFont(page, 8.5);
    // The constants are spelled out in these texts, so a change to kGasConstant, kKelvin25 or
    // kKelvin35 has to be repeated here.
    const std::string lines[] = {
        "Rate eines Intervalls: (V(Ende) − V(Anfang)) / 3 min, in ml/min; "
        "sie steht im Diagramm am Ende des Intervalls.",
        "Q10 = Rate(35 °C) / Rate(25 °C), für zwei Temperaturen 10 K auseinander; "
        "nur wenn beide Raten positiv sind.",
        "E, Programm = " + AsTyped(page, "175.491") +
            " kJ/mol · log10(Q10), wie das Programm sie auf dem Bildschirm berechnet.",
        "E, Arrhenius = R · ln(Q10) / (1/T1 − 1/T2) mit R = " + AsTyped(page, "8.314") +
            " J/(mol·K),",
        "    T1 = " + AsTyped(page, "298.15") + " K (25 °C) und T2 = " + AsTyped(page, "308.15") +
            " K (35 °C).",
        "Mittelwerte über die Intervalle, in denen beide Raten positiv sind.",
    };
    double y = top + 18.0;
    for (const std::string& line : lines) {
        Text(page, kMargin, y, line);
        y += 13.0;
    }
    if (marked) {
        Text(page, kMargin, y,
             "* Ein Feld, das keine Zahl enthält, geht nicht in die Auswertung ein.");
    }
}

}  // namespace

void DrawFermentationReport(const Page& page, const sheet::Sheet& sheet,
                            const ReportOptions& options) {
    const auto results = sheet::IntervalResults(sheet);
    const Means means = MeansOf(results);

    const double top = DrawHead(page, options);
    const bool marked = DrawReadings(page, top, sheet);
    DrawMeans(page, kMargin + 290.0, top, means);
    // With 21 readings the footnote below their table sits at top + 300.5, so 310 puts the charts
    // just beneath it.
    DrawCourseCharts(page, top + 310.0, sheet, results);
    cairo_show_page(page.cr);

    DrawResults(page, 72.0, results, means);
    // Follows the layout of DrawResults: its top, 48 down to the first row, 21 rows for 20
    // intervals and the means, then a gap of 40, which makes 422.5.
    DrawFormulas(page, 72.0 + 48.0 + 21 * kRowHeight + 40.0, marked);
    cairo_show_page(page.cr);
}

}  // namespace report
