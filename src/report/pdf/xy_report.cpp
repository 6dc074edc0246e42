/*
 * Draws the two pages of an xy table: first the report head with a chart of the series against x,
 * then the cells as a table. Both pages read the sheet through NumberAt, which decides what counts
 * as a number. A cell it refuses is left out of the chart but still printed in the table, with a
 * star and a footnote. DrawXyReport fixes the order, since both pages share one cairo context.
 */
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "cp437/cp437.h"
#include "report/pdf/chart.h"
#include "report/pdf/report_pages.h"
#include "sheet/sheet_kinds.h"

namespace report {

namespace {

constexpr int kXColumn = 2;
constexpr int kFirstSeries = 3;
// The series columns index the four-entry arrays in DrawPlot from 0, so the sheet may have at most
// 6 columns: 6 - 3 = 3 is the last valid index.
constexpr int kLastSeries = sheet::kXySheet.ColumnCount;
constexpr double kRowHeight = 12.5;

std::optional<double> NumberAt(const sheet::Sheet& sheet, int column, int row) {
    const std::string cell = sheet::GetCell(sheet, column, row);
    int errorPos = 0;
    const double value = sheet::NumberFromText(cell, errorPos);
    // A nonzero errorPos marks text that did not parse. Empty cells and infinite or NaN values are
    // refused as well, so the chart gets finite coordinates only.
    if (cell.empty() || errorPos != 0 || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string HeadOf(const sheet::Sheet& sheet, int column, const char* fallback) {
    // Row 1 holds the column heads, in code page 437 like the other cells; cairo needs UTF-8.
    const std::string head = cp437::ToUtf8(sheet::GetCell(sheet, column, 1));
    return head.empty() ? fallback : head;
}

bool RowIsUsed(const sheet::Sheet& sheet, int row) {
    // Column 1 is not looked at, so a row with nothing but its number counts as unused.
    for (int column = kXColumn; column <= kLastSeries; ++column) {
        if (!sheet::GetCell(sheet, column, row).empty()) {
            return true;
        }
    }
    return false;
}

void DrawPlot(const Page& page, double top, const sheet::Sheet& sheet) {
    static constexpr std::array<Stroke, 4> kStrokes = {Stroke::Solid, Stroke::Dashed,
                                                       Stroke::Dotted, Stroke::DashDotted};
    static constexpr std::array<Marker, 4> kMarkers = {Marker::Circle, Marker::Square,
                                                       Marker::Triangle, Marker::Diamond};
    static constexpr std::array<const char*, 4> kFallback = {"y1", "y2", "y3", "y4"};
    Chart chart{"xy-Darstellung", HeadOf(sheet, kXColumn, "x"), "", {}, 0.0, 0.0, 0.0};
    std::string yTitle;
    for (int column = kFirstSeries; column <= kLastSeries; ++column) {
        const auto index = static_cast<std::size_t>(column - kFirstSeries);
        ChartSeries series{
            HeadOf(sheet, column, kFallback[index]), {}, kStrokes[index], kMarkers[index]};
        for (int row = sheet::kFirstDataRow; row <= sheet::kXySheet.LastRow; ++row) {
            // A point needs both numbers in the same row: a missing x drops the row from every
            // series, a missing y only from this one.
            const auto x = NumberAt(sheet, kXColumn, row);
            const auto y = NumberAt(sheet, column, row);
            if (x && y) {
                series.points.push_back({*x, *y});
            }
        }
        // Only series with points name the axis: if "A" and "C" have some and "B" has none, the
        // title is "A, C". The empty series is still handed to the chart.
        if (!series.points.empty()) {
            yTitle += (yTitle.empty() ? "" : ", ") + series.label;
        }
        chart.series.push_back(series);
    }
    chart.yTitle = yTitle.empty() ? "y" : yTitle;
    DrawChart(page, {kMargin, top, kPageWidth - 2.0 * kMargin, 360.0}, chart);
}

void DrawTable(const Page& page, double top, const sheet::Sheet& sheet) {
    UseFont(page, 12.0, true);
    Text(page, kMargin, top, "Messwerte");
    // 40 points are kept for "Nr."; the other five columns share the rest, (595.276 - 112 - 40) /
    // 5 = 88.655 each. Column 2 thus ends at 184.655 and column 6 at 539.276, exactly the right
    // margin.
    const double columnWidth = (kPageWidth - 2.0 * kMargin - 40.0) / 5.0;
    auto right = [&](int column) { return kMargin + 40.0 + (column - 1) * columnWidth; };
    UseFont(page, 8.5, true);
    const double header = top + 18.0;
    Text(page, kMargin, header, "Nr.");
    for (int column = kXColumn; column <= kLastSeries; ++column) {
        Text(page, right(column), header, HeadOf(sheet, column, ""), Align::Right);
    }
    Rule(page, kMargin, header + 4.0, right(kLastSeries) + 4.0, header + 4.0);
    UseFont(page, 8.5);
    double y = header + 16.0;
    bool marked = false;
    for (int row = sheet::kFirstDataRow; row <= sheet::kXySheet.LastRow; ++row) {
        if (!RowIsUsed(sheet, row)) {
            continue;
        }
        Text(page, kMargin, y, cp437::ToUtf8(sheet::GetCell(sheet, 1, row)));
        for (int column = kXColumn; column <= kLastSeries; ++column) {
            const std::string text = cp437::ToUtf8(sheet::GetCell(sheet, column, row));
            if (text.empty()) {
                continue;
            }
            const bool number = NumberAt(sheet, column, row).has_value();
            marked = marked || !number;
            // Numbers get the page's decimal mark; other text keeps its points and gets the star
            // that the footnote explains.
            Text(page, right(column), y, number ? AsTyped(page, text) : text + " *", Align::Right);
        }
        y += kRowHeight;
    }
    if (marked) {
        UseFont(page, 7.5);
        Text(page, kMargin, y + 4.0, "* kein Zahlenwert: nicht im Diagramm");
    }
}

}  // namespace

void DrawXyReport(const Page& page, const sheet::Sheet& sheet, const ReportOptions& options) {
    // The head's height depends on how many lines its texts take, so the plot starts where
    // DrawHead says it ended.
    const double top = DrawHead(page, options);
    DrawPlot(page, top, sheet);
    cairo_show_page(page.cr);
    DrawTable(page, 72.0, sheet);
    cairo_show_page(page.cr);
}

}  // namespace report
