/*
 * Draws frames, pull-down menus and the info window on the text screen, then reads the screen back
 * row by row as UTF-8 text and as colour attributes. An attribute is two hex digits per cell, text
 * colour first and background second, so "E1" is colour 14 on 1. Keys have to be queued before a
 * menu or the info window is called, and the number still pending afterwards shows what the call
 * consumed. The colours, window and choice left behind are checked too, since callers go on
 * working with them.
 */
#include "shell/dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cp437/cp437.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"
#include "support/key_names.h"
#include "text_screen_fixture.h"

namespace shell {
namespace {

using platform::ScreenRowAttrs;
using platform::ScreenRowText;

using DialogsTest = TextScreenTest;

// The frame is 8 + 4 = 12 columns wide (27 to 38) and 20 + 2 = 22 rows high (5 to 26). The shadow
// adds column 39 and row 27, and the window left behind reaches one cell further both ways, to
// column 40 and row 28.
TEST_F(DialogsTest, ShadowFrameOfTwentyRowsAtColumn27Row5) {
    platform::TextColor(14);
    platform::TextBackground(1);
    ShadowFrame(27, 5, 8, 20);
    EXPECT_EQ(platform::CurrentWindow(), (platform::WindowRect{27, 5, 40, 28}));

    // Columns 26..41: one untouched column either side of the frame's window
    // (untouched cells keep LightGray on Black, "70").
    EXPECT_EQ(ScreenRowText(4, 26, 41), std::string(16, ' '));
    // The top row has no shadow: the shadow is shifted one cell right and one down, so it begins
    // at row 6.
    EXPECT_EQ(ScreenRowText(5, 26, 41), " ╔" + Repeat("═", 10) + "╗   ");
    for (int row = 6; row <= 25; ++row) {
        EXPECT_EQ(ScreenRowText(row, 26, 41), " ║" + std::string(10, ' ') + "║█  ") << row;
        // Cells from left to right: one outside, the border in E1, ten interior cells still in the
        // untouched 70, the border again, the shadow in 01, and two outside.
        EXPECT_EQ(ScreenRowAttrs(row, 26, 41), "70E1" + Repeat("70", 10) + "E101" + "7070") << row;
    }
    EXPECT_EQ(ScreenRowText(26, 26, 41), " ╚" + Repeat("═", 10) + "╝█  ");
    EXPECT_EQ(ScreenRowText(27, 26, 41), "  " + Repeat("█", 12) + "  ");
    EXPECT_EQ(ScreenRowAttrs(27, 26, 41), "7070" + Repeat("01", 12) + "7070");
    EXPECT_EQ(ScreenRowText(28, 26, 41), std::string(16, ' '));
    EXPECT_EQ(ScreenRowAttrs(5, 26, 41), "70" + Repeat("E1", 12) + "707070");
    // The shadow is drawn last in colour 0, and that text colour stays set; the background is
    // still the caller's.
    EXPECT_EQ(platform::CurrentTextColor(), 0);
    EXPECT_EQ(platform::CurrentTextBackground(), 1);
}

TEST_F(DialogsTest, ShadowFrameDoesNotClearItsInterior) {
    platform::GotoXY(12, 12);
    platform::Write("keep");
    ShadowFrame(10, 10, 6, 3);
    // Width 6 + 4 = 10 puts the borders at columns 10 and 19, so the word written at column 12
    // beforehand lies inside and has to survive.
    EXPECT_EQ(ScreenRowText(12, 10, 19), "║ keep   ║");
}

// Fills the table from index 1, the numbering the menu uses for its items and for choice; entry 0
// is not set here.
TextTable Items(std::vector<std::string> texts) {
    TextTable items;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        items[i + 1] = texts[i];
    }
    return items;
}

// Keys as bytes, by their script names; an extended key is 0 and its scan code.
const std::string kUp = test_keys::Key("Up");
const std::string kDown = test_keys::Key("Down");
const std::string kLeft = test_keys::Key("Left");
const std::string kF1 = test_keys::Key("F1");
const std::string kEnter = test_keys::Key("Enter");
const std::string kEsc = test_keys::Key("Esc");
const std::string kTab = test_keys::Key("Tab");
const std::string kBackspace = test_keys::Key("Backspace");
// Spelled as bytes on purpose: the extended keys whose scan codes are Enter's
// and Esc's character codes, which the menu must not take for those keys.
constexpr std::string_view kExtended13("\0\r", 2);
constexpr std::string_view kExtended27("\0\x1b", 2);

// choice is the item highlighted at the start, result the value the call leaves in the same
// variable. The two outcomes differ after Esc: result is 0 while the highlight stays where the
// arrows moved it.
struct MenuCase {
    const char* name;
    int count;
    std::int16_t choice;
    std::string keys;
    std::int16_t result;
    int highlighted;  // the item left highlighted on the screen
};

// Joining views rather than C strings matters, because extended keys begin with a zero byte that
// would end a C string.
std::string Keys(std::initializer_list<std::string_view> parts) {
    std::string keys;
    for (std::string_view p : parts) {
        keys += p;
    }
    return keys;
}

TEST_F(DialogsTest, PullDownMenuKeys) {
    const MenuCase cases[] = {
        {"down then up from 2", 2, 2, Keys({kDown, kUp, kEnter}), 2, 2},
        {"down from 2 wraps to 1", 2, 2, Keys({kDown, kEnter}), 1, 1},
        {"up from 1 wraps to last", 3, 1, Keys({kUp, kEnter}), 3, 3},
        {"down from last of 3 wraps", 3, 3, Keys({kDown, kEnter}), 1, 1},
        {"two downs", 3, 1, Keys({kDown, kDown, kEnter}), 3, 3},
        {"enter at once", 3, 2, kEnter, 2, 2},
        {"esc at once", 2, 1, kEsc, 0, 1},
        {"esc after moving", 3, 1, Keys({kDown, kDown, kEsc}), 0, 3},
        {"ignored keys", 3, 2,
         Keys({"a", " ", kTab, kBackspace, kLeft, kF1, kExtended13, kExtended27, kEnter}), 2, 2},
        {"single item", 1, 1, Keys({kDown, kUp, kEnter}), 1, 1},
    };
    const TextTable items = Items({"Alpha", "Beta ", "Gamma"});
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Queue, screen and colours are set afresh for each case, so keys or highlights from the
        // previous one cannot leak into this one.
        platform::InstallKeyQueueBackend();
        platform::TextMode(platform::kMode50);
        platform::TextColor(14);
        platform::TextBackground(1);
        platform::PushKeys(c.keys);
        std::int16_t choice = c.choice;
        PullDownMenu(11, 3, c.count, items, choice, 1);
        EXPECT_EQ(choice, c.result);
        // An empty queue proves that ignored keys were read and dropped one by one, and that an
        // extended key took both of its bytes.
        EXPECT_EQ(platform::PendingKeys(), 0u);
        // Items at frame column 2, row k + 1: screen column 12, row 3 + k.
        for (int k = 1; k <= c.count; ++k) {
            // The items are padded to five characters, so with a blank on either side each one
            // covers seven cells, columns 12 to 18.
            EXPECT_EQ(ScreenRowText(3 + k, 12, 18), " " + items[static_cast<std::size_t>(k)] + " ");
            EXPECT_EQ(ScreenRowAttrs(3 + k, 12, 18), Repeat(k == c.highlighted ? "16" : "E1", 7))
                << "item " << k;
        }
        EXPECT_EQ(platform::CurrentWindow(), (platform::WindowRect{2, 3, 78, 23}));
        // The menu changes colours for the frame, shadow and highlight, so the caller's 14 on 1
        // must be restored at the end.
        EXPECT_EQ(platform::CurrentTextColor(), 14);
        EXPECT_EQ(platform::CurrentTextBackground(), 1);
    }
}

TEST_F(DialogsTest, PullDownMenuInMonoAndItsFrame) {
    platform::TextColor(0);
    platform::TextBackground(7);
    platform::PushKeys(Keys({kDown, kEnter}));
    std::int16_t choice = 1;
    PullDownMenu(2, 3, 2, Items({"Color", "Mono "}), choice, 0);
    EXPECT_EQ(choice, 2);
    // Two items of length 5: a frame 9 columns wide and 4 rows high, then the shadow.
    EXPECT_EQ(ScreenRowText(3, 1, 13), " ╔═══════╗   ");
    EXPECT_EQ(ScreenRowText(4, 1, 13), " ║ Color ║█  ");
    EXPECT_EQ(ScreenRowText(5, 1, 13), " ║ Mono  ║█  ");
    EXPECT_EQ(ScreenRowText(6, 1, 13), " ╚═══════╝█  ");
    EXPECT_EQ(ScreenRowText(7, 1, 13), "  █████████  ");
    EXPECT_EQ(ScreenRowAttrs(4, 2, 11), Repeat("07", 10));
    // Column 2 is the border, columns 3 to 9 the highlighted item with text and background
    // swapped, column 10 the other border and column 11 the shadow.
    EXPECT_EQ(ScreenRowAttrs(5, 2, 11), "07" + Repeat("70", 7) + "0707");
    EXPECT_EQ(platform::CurrentTextColor(), 0);
    EXPECT_EQ(platform::CurrentTextBackground(), 7);
}

TEST_F(DialogsTest, TenCharacterItemsMakeAFourteenColumnFrame) {
    platform::TextColor(14);
    platform::TextBackground(1);
    platform::PushKeys(kEsc);
    std::int16_t choice = 1;
    // The item is converted to code page 437 so that each character is one byte. In UTF-8 the
    // umlaut takes two bytes, and the text would count as 11 instead of 10 characters.
    PullDownMenu(18, 3, 2, Items({cp437::FromUtf8("Hefegärung"), "xy-Darst. "}), choice, 1);
    EXPECT_EQ(ScreenRowText(3, 18, 33), "╔" + Repeat("═", 12) + "╗  ");
    EXPECT_EQ(ScreenRowText(6, 18, 33), "╚" + Repeat("═", 12) + "╝█ ");
    EXPECT_EQ(ScreenRowText(7, 18, 33), " " + Repeat("█", 14) + " ");
}

class InfoWindowTest : public DialogsTest {};

TEST_F(InfoWindowTest, GeometryColoursAndTexts) {
    struct Case {
        std::uint8_t colorMode;
        std::string window, shadow;
    };
    for (const Case& c : {Case{1, "E4", "04"}, Case{0, "07", "07"}}) {
        SCOPED_TRACE(int(c.colorMode));
        platform::InstallKeyQueueBackend();
        platform::TextMode(platform::kMode50);
        platform::PushKey('q');
        InfoWindow(c.colorMode, "Fermentalyskopie");
        EXPECT_EQ(platform::PendingKeys(), 1u);  // the key is left for the caller

        EXPECT_EQ(ScreenRowText(10, 14, 70), " ╔" + Repeat("═", 51) + "╗   ");
        // The 51 interior cells hold 15 blanks, the 16 characters of the title and 20 blanks.
        EXPECT_EQ(ScreenRowText(12, 14, 70),
                  " ║" + std::string(15, ' ') + "Fermentalyskopie" + std::string(20, ' ') + "║█  ");
        EXPECT_EQ(ScreenRowText(21, 14, 70), " ╚" + Repeat("═", 51) + "╝█  ");
        EXPECT_EQ(ScreenRowText(22, 14, 70), "  " + Repeat("█", 53) + "  ");
        EXPECT_EQ(ScreenRowText(23, 14, 70), std::string(57, ' '));
        // Unlike a bare ShadowFrame, the info window colours its interior too: the 53 cells from
        // border to border share one attribute, followed by the shadow at column 68.
        for (int row = 11; row <= 20; ++row) {
            EXPECT_EQ(ScreenRowAttrs(row, 15, 68), Repeat(c.window, 53) + c.shadow) << row;
        }
        EXPECT_EQ(ScreenRowAttrs(22, 16, 68), Repeat(c.shadow, 53));
        EXPECT_EQ(platform::CurrentWindow(), (platform::WindowRect{16, 11, 66, 20}));
        const int text = c.colorMode != 0 ? 14 : 0;
        const int back = c.colorMode != 0 ? 4 : 7;
        EXPECT_EQ(platform::CurrentTextColor(), text);
        EXPECT_EQ(platform::CurrentTextBackground(), back);
    }
    // These texts are read once after the loop, from the screen that the last case, mode 0, left
    // behind.
    EXPECT_EQ(ScreenRowText(15, 30, 53), "Auswertung von Versuchen");
    EXPECT_EQ(ScreenRowText(16, 33, 49), "zur Hefegärung im");
    EXPECT_EQ(ScreenRowText(17, 33, 50), "Biologieunterricht");
    EXPECT_EQ(ScreenRowText(18, 27, 55), "Fermentalyskopie  Version 1.0");
}

// The title starts at window column 24 minus half its length, with the fraction dropped. The
// window's column 1 is screen column 16, so 15 is added: "A" gives 23.5, cut to 23, and lands at
// 38.
TEST_F(InfoWindowTest, TitleColumnIsCutTowardZero) {
    struct Case {
        std::string title;
        int screenColumn;
    };
    const Case cases[] = {
        {"Fermentalyskopie", 31},   // 24 - 8 = 16
        {"Fermentalyskopie!", 30},  // 24 - 8.5 = 15.5 -> 15
        {"A", 38},                  // 23.5 -> 23
        {"ABCD", 37},               // 22
    };
    for (const Case& c : cases) {
        // The screen is reset for each title but the key queue is not, so the key pushed here has
        // to be read at the end of the pass or it would pile up.
        platform::TextMode(platform::kMode50);
        platform::PushKey(platform::key::kEsc);
        InfoWindow(1, c.title);
        const int length = static_cast<int>(c.title.size());
        EXPECT_EQ(ScreenRowText(12, c.screenColumn, c.screenColumn + length - 1), c.title);
        // A blank directly before the title rules out a start one column too far left, which the
        // text comparison alone might miss if it were only cut.
        EXPECT_EQ(ScreenRowText(12, c.screenColumn - 1, c.screenColumn - 1), " ") << c.title;
        (void)platform::ReadKey();
    }
}

}  // namespace
}  // namespace shell
