#include "editor/printout.h"

#include <algorithm>
#include <string_view>

#include "cp437/cp437.h"
#include "editor/error_tone.h"
#include "editor/printout_lines.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/printer.h"
#include "platform/text_screen.h"

namespace editor {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kNotReady = "Der Drucker ist nicht bereit";
constexpr std::string_view kPressEnter = "      <Enter> drücken";
constexpr int kMessageColumn = 5;

// The message in the current window, in its current colours; then the tone,
// and the first key the user presses is left waiting for the caller.
void ShowPrinterNotReady() {
    platform::ClrScr();
    // The narrow fermentation grid is one column too small for the message at
    // column 5; it moves left rather than break its last letter onto the next line.
    const platform::WindowRect window = platform::CurrentWindow();
    const int width = window.x2 - window.x1 + 1;
    const int column =
        std::max(1, std::min(kMessageColumn, width - static_cast<int>(kNotReady.size()) + 1));
    platform::GotoXY(column, 2);
    platform::Write(cp437::FromUtf8(kNotReady));
    platform::GotoXY(column, 4);
    platform::Write(cp437::FromUtf8(kPressEnter));
    ErrorTone();
    // A key stays waiting for the editor; a click only closes the message.
    static_cast<void>(platform::AwaitKeyOrClick());
}

// The first line end is the readiness test; a printer that stops taking bytes
// later in the printout is reported the same way, so no half table goes unnoticed.
bool SendPrintout(const std::string& title, const sheet::Sheet& sheet, int cellWidth,
                  int columnCount, int lastRow) {
    if (!platform::PrinterWrite(kLineEnd)) {
        return false;
    }
    for (const std::string& line : PrintoutLines(title, sheet, cellWidth, columnCount, lastRow)) {
        if (!platform::PrinterWrite(line + std::string(kLineEnd))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool PrintSheet(const std::string& title, const sheet::Sheet& sheet, int cellWidth, int columnCount,
                int lastRow) {
    platform::BeginPrintJob(platform::PrintJobKind::Text);
    bool sent = SendPrintout(title, sheet, cellWidth, columnCount, lastRow);
    // A job the printer refuses once it is complete failed just as one it
    // refuses midway.
    sent = platform::EndPrintJob() && sent;
    if (!sent) {
        ShowPrinterNotReady();
    }
    return sent;
}

}  // namespace editor
