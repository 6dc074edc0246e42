/*
 * Decides whether a report can be made, completes its options and passes the drawing to a function
 * looked up in a separate module. RenderReport checks for readings first, so an empty table is
 * refused without asking for the module.
 */
#include "report/report.h"

#include <cstdlib>
#include <ctime>
#include <string_view>

#include "i18n/messages.h"
#include "platform/program_module.h"
#include "report/report_module.h"
#include "sheet/sheet_kinds.h"

namespace report {

bool HasReadings(const sheet::Sheet& sheet, sheet::SheetKind kind) {
    const sheet::SheetKindInfo* info = sheet::FindSheetKind(kind);
    if (info == nullptr) {
        return false;
    }
    // Column 1 is skipped, so a number there does not count as a reading.
    for (int column = 2; column <= info->ColumnCount; ++column) {
        for (int row = sheet::kFirstDataRow; row <= info->LastRow; ++row) {
            const std::string& text = sheet::GetCell(sheet, column, row);
            int errorPos = 0;
            if (text.empty()) {
                continue;
            }
            [[maybe_unused]] const double value = sheet::NumberFromText(text, errorPos);
            if (errorPos == 0) {
                return true;
            }
        }
    }
    return false;
}

bool RenderReport(const sheet::Sheet& sheet, sheet::SheetKind kind, const ReportOptions& options,
                  std::string& pdf, std::string& why) {
    if (!HasReadings(sheet, kind)) {
        why = i18n::Tr("the table holds no readings yet; no report was made");
        return false;
    }
    auto render = reinterpret_cast<RenderFunction>(
        platform::ProgramModuleSymbol(kModuleName, kRenderSymbol, why));
    if (render == nullptr) {
        // On failure why holds the lookup's own reason, which is wrapped here in a message for the
        // user.
        why = i18n::Format(i18n::Tr("reports cannot be made here ({})"), {why});
        return false;
    }
    // The caller's options are const, so today's date goes into a copy.
    ReportOptions filled = options;
    if (filled.date.empty()) {
        filled.date = TodayText();
    }
    return render(sheet, kind, filled, pdf, why);
}

std::string ReportPathFor(const std::string& tablePath) {
    const std::size_t slash = tablePath.find_last_of('/');
    const std::size_t dot = tablePath.find_last_of('.');
    // A dot before the last slash belongs to a directory: "a.b/versuch" has no extension and
    // becomes "a.b/versuch-bericht.pdf".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? tablePath.substr(0, dot) : tablePath) + "-bericht.pdf";
}

std::string TodayText() {
    std::time_t now = std::time(nullptr);
    // An empty variable counts as unset. The seconds are turned into local time below, so the day
    // also depends on the time zone.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
        now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    }
    std::tm day{};
#ifdef _WIN32
    localtime_s(&day, &now);  // (the arguments the other way round)
#else
    localtime_r(&now, &day);
#endif
    // DD.MM.YYYY takes 10 characters and the terminator, which fits in 16.
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", &day);
    return text;
}

}  // namespace report
