#include <string>
#include <string_view>
#include <vector>

#include "report/pdf/report_pages.h"
#include "report/pdf/text_lines.h"

namespace report {

namespace {

constexpr double kTextWidth = kPageWidth - 2.0 * kMargin;
constexpr double kTitleLeading = 24.0;  // 20 pt bold
constexpr double kLineLeading = 14.0;   // 9.5 pt
constexpr double kDateGap = 12.0;
// So many lines at most, so that page 1's readings and charts still end above
// the bottom margin however long the texts are.
constexpr std::size_t kTitleLines = 3;
constexpr std::size_t kFileLines = 2;
constexpr std::size_t kNameLines = 3;

// "Namen: …" with the further lines under the text, not under the label;
// reserved is kept free at the right of the first line. Returns the last
// line's baseline.
double LabelledLines(const Page& page, double y, std::string_view label, std::string_view text,
                     double reserved, std::size_t maxLines) {
    const double indent = TextWidth(page, label);
    const double width = kTextWidth - indent;
    const std::vector<std::string> lines =
        TextLines(page, text, {width - reserved, width}, maxLines);
    Text(page, kMargin, y, std::string(label) + lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        y += kLineLeading;
        Text(page, kMargin + indent, y, lines[i]);
    }
    return y;
}

}  // namespace

double DrawHead(const Page& page, const ReportOptions& options) {
    const double right = kPageWidth - kMargin;
    UseFont(page, 20.0, true);
    double y = 72.0;
    const std::vector<std::string> title =
        TextLines(page, options.title, {kTextWidth, kTextWidth}, kTitleLines);
    for (std::size_t i = 0; i < title.size(); ++i) {
        y += i > 0 ? kTitleLeading : 0.0;
        Text(page, kMargin, y, title[i]);
    }
    UseFont(page, 9.5);
    y += 20.0;
    // The date stands at the right of the file's first line, which leaves it room.
    const std::string date = "Datum: " + options.date;
    const double dateLine = y;
    y = LabelledLines(page, y, "Tabelle: ", options.fileName, TextWidth(page, date) + kDateGap,
                      kFileLines);
    Text(page, right, dateLine, date, Align::Right);
    if (!options.names.empty()) {
        y += kLineLeading;
        y = LabelledLines(page, y, "Namen: ", options.names, 0.0, kNameLines);
    }
    Rule(page, kMargin, y + 8.0, right, y + 8.0, 0.8);
    return y + 30.0;
}

}  // namespace report
