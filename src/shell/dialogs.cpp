#include "shell/dialogs.h"

#include <algorithm>

#include "platform/box_glyphs.h"
#include "platform/double_frame.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/mouse.h"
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

// What a mouse event in an open menu stands for, as the key it means: a
// click on an item chooses it (the item to move to, then Enter), a click
// outside the frame and its shadow is Esc; one on the frame itself does
// nothing; the wheel moves the highlight.
struct MenuMouse {
    int moveTo = 0;        // the item clicked, 0 for none
    int steps = 0;         // wheel: Down steps (> 0) or Up steps (< 0)
    std::uint8_t key = 0;  // Enter or Esc, 0 for none
};

MenuMouse MenuMouseMeaning(const platform::MouseEvent& event, int column, int row, int width,
                           int count) {
    MenuMouse meaning;
    if (event.action == platform::MouseAction::Wheel) {
        meaning.steps = -event.notches;
        return meaning;
    }
    if (event.action != platform::MouseAction::Click) {
        return meaning;
    }
    const int x = platform::MouseColumn(event) - column + 1;  // frame-relative
    const int y = platform::MouseRow(event) - row + 1;
    const bool inFrame = x >= 1 && x <= width + 5 && y >= 1 && y <= count + 3;
    if (!inFrame) {
        meaning.key = platform::key::kEsc;
    } else if (x >= 2 && x <= width + 3 && y >= 2 && y <= count + 1) {
        meaning.moveTo = y - 1;
        meaning.key = platform::key::kEnter;
    }
    return meaning;
}

}  // namespace

//   columns 1 .. w+4 frame, w+5 shadow; rows 1 .. h+2 frame, h+3 shadow
//   ╔═══╗
//   ║   ║█
//   ╚═══╝█
//    █████
void ShadowFrame(int x, int y, int w, int h) {
    platform::Window(x, y, x + w + 5, y + h + 3);
    platform::DrawDoubleFrame(1, 1, w + 4, h + 2);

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

    const auto moveHighlight = [&](int to) {
        SetColors(menu);
        DrawItem(items, k);
        k = to;
        DrawHighlight(items, k, width, row, menu);
    };
    const auto above = [&](int item) { return item == 1 ? count : item - 1; };
    const auto below = [&](int item) { return item == count ? 1 : item + 1; };

    std::uint8_t key = 0;
    for (;;) {
        platform::MouseEvent event;
        if (platform::WaitKeyOrMouse(event)) {
            const MenuMouse meaning = MenuMouseMeaning(event, column, row, width, count);
            for (int step = 0; step != meaning.steps; step += meaning.steps > 0 ? 1 : -1) {
                moveHighlight(meaning.steps > 0 ? below(k) : above(k));
            }
            if (meaning.moveTo != 0 && meaning.moveTo != k) {
                moveHighlight(meaning.moveTo);
            }
            key = meaning.key;
            if (key != 0) {
                break;
            }
            continue;
        }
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
        moveHighlight(scan == platform::key::kUp ? above(k) : below(k));
    }

    platform::Window(kAfterMenuX1, kAfterMenuY1, kAfterMenuX2, kAfterMenuY2);
    choice = static_cast<std::int16_t>(key == platform::key::kEnter ? k : 0);
    SetColors(menu);
}

}  // namespace shell
