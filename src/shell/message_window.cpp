#include "shell/message_window.h"

#include <algorithm>
#include <cstddef>

#include "cp437/cp437.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"
#include "shell/dialogs.h"
#include "shell/screen_colors.h"

namespace shell {

namespace {

constexpr std::size_t kMaxLineLength = 70;
constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 50;
constexpr int kMaxLines = 30;

}  // namespace

// Centred on the screen, as wide as the longest line needs:
//   ╔══════════════════════════════════════╗
//   ║ Die Tabelle wurde NICHT gespeichert! ║█
//   ║   versuch.hfe                        ║█
//   ║                                      ║█
//   ║ Weiter mit einer Taste               ║█
//   ╚══════════════════════════════════════╝█
//    ████████████████████████████████████████
void ShowMessage(const std::uint8_t& colorMode, const std::vector<std::string>& cp437Lines,
                 const std::string& lastLine) {
    std::vector<std::string> lines;
    for (const std::string& line : cp437Lines) {
        if (static_cast<int>(lines.size()) < kMaxLines) {
            lines.push_back(line.substr(0, kMaxLineLength));
        }
    }
    lines.emplace_back();
    lines.push_back(lastLine.substr(0, kMaxLineLength));

    std::size_t longest = 0;
    for (const std::string& line : lines) {
        longest = std::max(longest, line.size());
    }
    // The interior is w + 2 wide: one blank either side of the longest line.
    const int w = static_cast<int>(longest);
    const int h = static_cast<int>(lines.size());
    const int x = (kScreenColumns - (w + 5)) / 2 + 1;
    const int y = (kScreenRows - (h + 3)) / 2 + 1;

    const ColorPair colors = InfoWindowColors(colorMode);
    SetColors(colors);
    ShadowFrame(x, y, w, h);
    platform::TextColor(colors.text);
    platform::Window(x + 1, y + 1, x + w + 2, y + h);
    platform::ClrScr();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        platform::GotoXY(2, static_cast<int>(i) + 1);
        platform::Write(lines[i]);
    }
}

void MessageWindow(const std::uint8_t& colorMode, const std::vector<std::string>& cp437Lines) {
    ShowMessage(colorMode, cp437Lines, "Weiter mit einer Taste");
    // Any key closes the message and is used up; so is a click.
    if (platform::AwaitKeyOrClick()) {
        return;
    }
    if (platform::ReadKey() == 0) {
        static_cast<void>(platform::ReadKey());
    }
}

}  // namespace shell
