#include <array>
#include <cmath>
#include <string_view>

#include "cp437/cp437.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"
#include "shell/dialogs.h"
#include "shell/screen_colors.h"

namespace shell {

namespace {

// The frame's place and size; its interior is screen columns 16..66, rows 11..20.
constexpr int kFrameColumn = 15;
constexpr int kFrameRow = 10;
constexpr int kFrameWidth = 49;
constexpr int kFrameHeight = 10;
constexpr int kInteriorX1 = kFrameColumn + 1;
constexpr int kInteriorY1 = kFrameRow + 1;
constexpr int kInteriorX2 = kFrameColumn + kFrameWidth + 2;
constexpr int kInteriorY2 = kFrameRow + kFrameHeight;

constexpr int kTitleRow = 2;

struct NoticeLine {
    int column;
    int row;
    std::string_view text;  // UTF-8
};

// The maker's notice, centred under the title in the interior.
constexpr std::array<NoticeLine, 4> kNotice = {{
    {15, 5, "Auswertung von Versuchen"},
    {18, 6, "zur Hefegärung im"},
    {18, 7, "Biologieunterricht"},
    {12, 8, "Fermentalyskopie  Version 1.0"},
}};

}  // namespace

void InfoWindow(const std::uint8_t& colorMode, const std::string& title) {
    const ColorPair colors = InfoWindowColors(colorMode);
    SetColors(colors);
    ShadowFrame(kFrameColumn, kFrameRow, kFrameWidth, kFrameHeight);

    platform::TextColor(colors.text);
    platform::Window(kInteriorX1, kInteriorY1, kInteriorX2, kInteriorY2);
    platform::ClrScr();

    // Centred about interior column 24 by a real division, cut toward zero.
    const double titleColumn = 24.0 - static_cast<double>(title.size()) / 2.0;
    platform::GotoXY(static_cast<int>(std::trunc(titleColumn)), kTitleRow);
    platform::Write(title);
    for (const NoticeLine& line : kNotice) {
        platform::GotoXY(line.column, line.row);
        platform::Write(cp437::FromUtf8(line.text));
    }

    // The key that closes the window stays waiting: the caller reads it as
    // its next command. A click only closes it.
    static_cast<void>(platform::AwaitKeyOrClick());
}

}  // namespace shell
