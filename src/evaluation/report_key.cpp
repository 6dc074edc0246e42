#include "evaluation/report_key.h"

#include "cp437/cp437.h"
#include "files/files.h"
#include "platform/graphics.h"
#include "platform/output_file.h"
#include "platform/printer.h"
#include "report/report.h"
#include "sheet/sheet_kinds.h"

namespace evaluation {

namespace {

// The band between the inner frame (y 469) and the outer one (y 479), which
// no evaluation draws into.
constexpr int kNoticeLeft = 16;
constexpr int kNoticeTop = 471;
constexpr int kNoticeRight = 623;
constexpr int kNoticeBottom = 478;
constexpr std::size_t kNoticeChars = (kNoticeRight - kNoticeLeft + 1) / 8;
constexpr int kSolidFill = 1;

void ShowNotice(const std::string& utf8, const EvaluationColors& colors) {
    platform::SetFillStyle(kSolidFill, colors.BackgroundColor);
    platform::Bar(kNoticeLeft, kNoticeTop, kNoticeRight, kNoticeBottom);
    platform::SetColor(colors.FrameColor);
    platform::OutTextXY(kNoticeLeft, kNoticeTop, cp437::FromUtf8(utf8).substr(0, kNoticeChars));
}

}  // namespace

void WriteReportForKey(const sheet::Sheet& sheet, sheet::SheetKind kind,
                       const std::string& tablePath, const EvaluationColors& colors) {
    // Before any table was chosen the sheet is empty: the same answer, not
    // a key that seems to do nothing.
    if (tablePath.empty() || !report::HasReadings(sheet, kind)) {
        ShowNotice("Kein Bericht: die Tabelle hat noch keine Messwerte", colors);
        return;
    }
    const std::string reportPath = report::ReportPathFor(tablePath);
    const std::string shownName = files::FileNameOf(reportPath);
    report::ReportOptions options;
    options.title = std::string(sheet::FindSheetKind(kind)->Caption);
    options.fileName = files::FileNameOf(tablePath);
    std::string pdf;
    std::string why;
    if (!report::RenderReport(sheet, kind, options, pdf, why)) {
        ShowNotice("Kein Bericht möglich: " + why, colors);
        return;
    }
    if (!platform::WriteOutputFile(reportPath, pdf, why)) {
        ShowNotice("Bericht nicht gespeichert: " + why, colors);
        return;
    }
    // A CUPS printer takes the report as it is, for the office printer.
    if (platform::PrinterTakesDocuments()) {
        const bool printed = platform::PrintPdfDocument(pdf, "Fermentalyskopie: Bericht", why);
        ShowNotice((printed ? "Bericht gespeichert und gedruckt: " : "Bericht gespeichert: ") +
                       shownName + (printed ? "" : " (nicht gedruckt)"),
                   colors);
        return;
    }
    ShowNotice("Bericht gespeichert: " + shownName, colors);
}

}  // namespace evaluation
