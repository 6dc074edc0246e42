#include "report/pdf/report_pages.h"

namespace report {

double DrawHead(const Page& page, const ReportOptions& options) {
    const double right = kPageWidth - kMargin;
    UseFont(page, 20.0, true);
    Text(page, kMargin, 72.0, options.title);
    UseFont(page, 9.5);
    Text(page, kMargin, 92.0, "Tabelle: " + options.fileName);
    Text(page, right, 92.0, "Datum: " + options.date, Align::Right);
    double y = 92.0;
    if (!options.names.empty()) {
        y += 14.0;
        Text(page, kMargin, y, "Namen: " + options.names);
    }
    Rule(page, kMargin, y + 8.0, right, y + 8.0, 0.8);
    return y + 30.0;
}

}  // namespace report
