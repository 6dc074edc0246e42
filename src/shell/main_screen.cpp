/*
 * Draws the main screen in layers and translates clicks on its titles back into command codes. The
 * menu bar and border are drawn in a window over the full screen; after that the window is
 * narrowed to the work area, where the shaded pattern, the emblem and the title picture follow,
 * each over the one before. Positions are therefore screen cells in the first part and window
 * cells in the second. Drawing and click test compute the title places separately and must be
 * changed together.
 */
#include "shell/main_screen.h"

#include <array>
#include <cstddef>

#include "cp437/cp437.h"
#include "platform/box_glyphs.h"
#include "platform/double_frame.h"
#include "platform/text_screen.h"
#include "shell/screen_colors.h"
#include "shell/title_art.h"

namespace shell {

namespace {

using namespace platform::glyph;
using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Window;
using platform::Write;
using platform::WriteChar;

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 50;
constexpr int kTopBorderRow = 2;
constexpr int kBottomBorderRow = 49;
constexpr int kExitRow = 50;
constexpr int kInfoColumn = 74;
constexpr int kExitColumn = 2;

// The work area inside the border, without the column next to the right border.
constexpr int kWorkX1 = 2, kWorkY1 = 3, kWorkX2 = 78, kWorkY2 = 48;

// In cells of the work area window, which is 77 wide and 46 high. The pattern fills columns 2 to
// 77 and rows 1 to 45, so the first column and the last row stay blank, and a cursor wrapping
// after the last pattern cell still lands inside the window.
constexpr int kPatternColumn = 2;
constexpr int kPatternWidth = 76;
constexpr int kPatternRows = 45;
constexpr int kEmblemColumn = 25;
constexpr int kEmblemTopRow = 6;
// Where the cursor rests once the background is drawn, near the bottom right.
constexpr int kRestColumn = 77;
constexpr int kRestRow = 44;
constexpr int kTitleColumn = 3;
constexpr int kTitleRowBefore = 26;  // picture row i goes to window row 26 + i

void Put(int column, int row, std::uint8_t ch) {
    GotoXY(column, row);
    WriteChar(ch);
}

void Put(int column, int row, const std::string& text) {
    GotoXY(column, row);
    Write(text);
}

void DrawBorder() {
    platform::DrawDoubleFrame(1, kTopBorderRow, kScreenColumns, kBottomBorderRow);
}

}  // namespace

// Built once, on the first call. Entry 0 stays empty because titles count from 1. The blank ending
// "Option " is part of its length and so moves the titles after it.
const TextTable& MenuTitles() {
    static const TextTable titles = [] {
        TextTable t;
        t[1] = "Option ";
        t[2] = "Tabelle";
        t[3] = "Auswertung";
        return t;
    }();
    return titles;
}

// Works in two passes, first the texts in the bar colours, then the first letters again in the hot
// colour. With the three MenuTitles p runs through 2, 10 and 18, which puts the hot letters in
// columns 3, 11 and 19. On return the work area is the current window.
void MenuBar(const TextTable& titles, int count, const std::uint8_t& colorMode) {
    const ColorPair bar = BarColors(colorMode);
    const ColorPair hot = HotLetterColors(colorMode);

    SetColors(bar);
    Window(1, 1, kScreenColumns, kScreenRows);
    platform::ClrScr();
    DrawBorder();

    // Each title follows the previous one directly, behind one blank; title 0
    // counts as that single blank.
    auto titleLength = [&titles](int i) {
        return i == 0 ? std::size_t{1} : titles[static_cast<std::size_t>(i)].size();
    };
    int p = 0;
    for (int i = 1; i <= count; ++i) {
        p += static_cast<int>(titleLength(i - 1)) + 1;
        Put(p, 1, " " + titles[static_cast<std::size_t>(i)]);
    }
    Put(kInfoColumn, 1, std::string(" Info  "));
    Put(kExitColumn, kExitRow, std::string(" Exit  "));

    SetColors(hot);
    p = 0;
    for (int i = 1; i <= count; ++i) {
        p += static_cast<int>(titleLength(i - 1)) + 1;
        const std::string& title = titles[static_cast<std::size_t>(i)];
        // front() must not be called on an empty string.
        if (!title.empty()) {
            Put(p + 1, 1, static_cast<std::uint8_t>(title.front()));
        }
    }
    Put(kInfoColumn + 1, 1, static_cast<std::uint8_t>('I'));
    Put(kExitColumn + 2, kExitRow, static_cast<std::uint8_t>('x'));

    Window(kWorkX1, kWorkY1, kWorkX2, kWorkY2);
    DrawBackground(colorMode);
}

// Sets its colours and window itself, so it does not depend on what was drawn before. It leaves
// the work area as the window, which TitleScreen needs.
void DrawBackground(const std::uint8_t& colorMode) {
    SetColors(PatternColors(colorMode));
    Window(kWorkX1, kWorkY1, kWorkX2, kWorkY2);
    platform::ClrScr();
    const std::string pattern(kPatternWidth, static_cast<char>(kDarkShade));
    for (int row = 1; row <= kPatternRows; ++row) {
        Put(kPatternColumn, row, pattern);
    }

    TextColor(kEmblemTextColor);
    const auto& emblem = EmblemLines();
    for (int i = 0; i < kEmblemRows; ++i) {
        Put(kEmblemColumn, kEmblemTopRow + i, emblem[static_cast<std::size_t>(i)]);
    }
    GotoXY(kRestColumn, kRestRow);
}

// Sets no window of its own: the positions hold only in the work area window that DrawBackground
// leaves. There the first picture row, window row 27 and column 3, is screen row 29 and column 4.
void TitleScreen(const std::uint8_t& colorMode) {
    SetColors(TitlePictureColors(colorMode));
    const auto& picture = TitleLines();
    for (int i = 1; i <= kTitleRows; ++i) {
        Put(kTitleColumn, kTitleRowBefore + i, picture[static_cast<std::size_t>(i - 1)]);
    }
    SetColors(AfterTitleColors(colorMode));
}

void DrawMainScreen(const std::uint8_t& colorMode) {
    MenuBar(MenuTitles(), 3, colorMode);
    TitleScreen(colorMode);
}

std::uint8_t TitleCommandAt(int column, int row) {
    // The Alt keys of the three menu titles, in the order of the bar.
    static constexpr std::array<std::uint8_t, 3> kTitleCommands = {24, 20, 30};
    static constexpr std::uint8_t kInfoCommand = 23;
    static constexpr std::uint8_t kExitCommand = 45;
    static constexpr int kInfoWidth = 7;  // " Info  "
    static constexpr int kExitWidth = 7;  // " Exit  "
    if (row == kExitRow) {
        return column >= kExitColumn && column < kExitColumn + kExitWidth ? kExitCommand : 0;
    }
    if (row != 1) {
        return 0;
    }
    if (column >= kInfoColumn && column < kInfoColumn + kInfoWidth) {
        return kInfoCommand;
    }
    // The same running place as MenuBar's: title i's blank stands at p.
    const TextTable& titles = MenuTitles();
    int p = 0;
    for (std::size_t i = 1; i <= kTitleCommands.size(); ++i) {
        // For a click in column 12, title 1 covers columns 2 to 9 and is passed over; then p
        // becomes 2 + 7 + 1 = 10, title 2 covers 10 to 17, and the result is 20.
        p += static_cast<int>(i == 1 ? 1 : titles[i - 1].size()) + 1;
        if (column >= p && column <= p + static_cast<int>(titles[i].size())) {
            return kTitleCommands[i - 1];
        }
    }
    return 0;
}

}  // namespace shell
