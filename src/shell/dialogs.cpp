#include "shell/dialogs.h"

#include <algorithm>

#include "platform/box_glyphs.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/text_screen.h"
#include "shell/screen_colors.h"

namespace shell {

namespace {

using namespace platform::glyph;
using platform::GotoXY;
using platform::TextBackground;
using platform::TextColor;
using platform::Write;
using platform::WriteChar;

constexpr int kMaxItems = 20;

// The window a menu leaves behind: the upper part of the work area.
constexpr int kAfterMenuX1 = 2, kAfterMenuY1 = 3, kAfterMenuX2 = 78, kAfterMenuY2 = 23;

void Put(int column, int row, std::uint8_t ch) {
    GotoXY(column, row);
    WriteChar(ch);
}

// One menu line in the colours in effect: a blank, the item and a blank.
void DrawItem(const TextTable& items, int k) {
    GotoXY(2, k + 1);
    Write(" " + items[static_cast<std::size_t>(k)] + " ");
}

void DrawHighlight(const TextTable& items, int k, int width, int row, const ColorPair& menu) {
    TextBackground(menu.text);
    TextColor(menu.background);
    DrawItem(items, k);
    // The cursor goes to the frame's right, in the frame row numbered like the
    // menu's screen row (outside the frame's window it stays put).
    GotoXY(width + 5, row);
}

}  // namespace

//   columns 1 .. w+4 frame, w+5 shadow; rows 1 .. h+2 frame, h+3 shadow
//   ╔═══╗
//   ║   ║█
//   ╚═══╝█
//    █████
void ShadowFrame(int x, int y, int w, int h) {
    platform::Window(x, y, x + w + 5, y + h + 3);
    for (int column = 2; column <= w + 3; ++column) {
        Put(column, 1, kDoubleHorizontal);
        Put(column, h + 2, kDoubleHorizontal);
    }
    for (int row = 2; row <= h + 1; ++row) {
        Put(1, row, kDoubleVertical);
        Put(w + 4, row, kDoubleVertical);
    }
    Put(1, 1, kTopLeft);
    Put(w + 4, 1, kTopRight);
    Put(1, h + 2, kBottomLeft);
    Put(w + 4, h + 2, kBottomRight);

    TextColor(kShadowColor);
    for (int column = 2; column <= w + 5; ++column) {
        Put(column, h + 3, kFullBlock);
    }
    for (int row = 2; row <= h + 2; ++row) {
        Put(w + 5, row, kFullBlock);
    }
}

void PullDownMenu(int column, int row, int count, const TextTable& items, std::int16_t& choice,
                  const std::uint8_t& colorMode) {
    const ColorPair menu = MenuColors(colorMode);
    // The item table holds 20 items; a longer list would read past its end.
    count = std::clamp(count, 1, kMaxItems);
    const int width = static_cast<int>(items[1].size());

    // The frame takes the colours in effect, which every caller has set to the
    // menu colours already.
    ShadowFrame(column, row, width, count);
    TextColor(menu.text);
    for (int k = 1; k <= count; ++k) {
        DrawItem(items, k);
    }

    // A stored choice outside the list (never so in this program) starts on
    // the first item rather than on a line that is not there.
    int k = choice >= 1 && choice <= count ? choice : 1;
    DrawHighlight(items, k, width, row, menu);

    std::uint8_t key = 0;
    for (;;) {
        key = platform::ReadKey();
        if (key == platform::key::kEnter || key == platform::key::kEsc) {
            break;
        }
        if (key != 0) {
            continue;  // other plain keys mean nothing here
        }
        const std::uint8_t scan = platform::ReadKey();
        if (scan != platform::key::kUp && scan != platform::key::kDown) {
            continue;
        }
        SetColors(menu);
        DrawItem(items, k);
        if (scan == platform::key::kUp) {
            k = k == 1 ? count : k - 1;
        } else {
            k = k == count ? 1 : k + 1;
        }
        DrawHighlight(items, k, width, row, menu);
    }

    platform::Window(kAfterMenuX1, kAfterMenuY1, kAfterMenuX2, kAfterMenuY2);
    choice = static_cast<std::int16_t>(key == platform::key::kEnter ? k : 0);
    SetColors(menu);
}

}  // namespace shell
