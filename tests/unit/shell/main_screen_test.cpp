/*
 * Draws the main screen, or only its menu bar or background, and compares text and attributes with
 * rows built by hand for the 80 by 50 screen. Attributes are two hex digits per cell, text colour
 * before background. The layers lie on top of each other: the pattern fills the work area, and the
 * emblem and title pictures cover parts of it. Each drawing call also leaves a window, colours and
 * a cursor position behind, and these are checked as part of the result.
 */
#include "shell/main_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"
#include "shell/title_art.h"
#include "text_screen_fixture.h"

namespace shell {
namespace {

using platform::ScreenRowAttrs;
using platform::ScreenRowText;

using MainScreenTest = TextScreenTest;

// The strings hold the attribute of a single cell and are repeated to the width of the stretch
// being compared.
struct ModeColors {
    std::uint8_t colorMode;
    std::string bar;      // attribute digits of the bar and borders
    std::string hot;      // hot letters
    std::string pattern;  // background pattern
    std::string emblem;
    std::string title;
    int leftText, leftBack;  // colours left behind by DrawMainScreen
};

const ModeColors kModes[] = {
    {1, "E1", "C1", "31", "E1", "B6", 14, 1},
    {0, "07", "70", "07", "E7", "07", 0, 7},
};

TEST_F(MainScreenTest, FrameRowsOfTheMainScreen) {
    DrawMainScreen(1);
    // The parts add up to the full row: 28 + 45 + 7 = 80 columns, which puts the "I" of Info at
    // column 75.
    const std::string row1 = "  Option  Tabelle Auswertung" + std::string(45, ' ') + " Info  ";
    EXPECT_EQ(ScreenRowText(1), row1);
    EXPECT_EQ(ScreenRowText(2), "╔" + Repeat("═", 78) + "╗");
    EXPECT_EQ(ScreenRowText(49), "╚" + Repeat("═", 78) + "╝");
    EXPECT_EQ(ScreenRowText(50), "  Exit  " + std::string(72, ' '));
    // Between the emblem and the picture only the pattern; the last work row plain.
    EXPECT_EQ(ScreenRowText(28), "║ " + Repeat("▓", 76) + " ║");
    EXPECT_EQ(ScreenRowText(48), "║" + std::string(78, ' ') + "║");
    // The border and the blank beside it must run down the whole work area, including the rows
    // where pictures are drawn.
    for (int row = 3; row <= 48; ++row) {
        EXPECT_EQ(ScreenRowText(row, 1, 2), "║ ") << "row " << row;
        EXPECT_EQ(ScreenRowText(row, 79, 80), " ║") << "row " << row;
    }
    EXPECT_EQ(ScreenRowText(3, 3, 78), Repeat("▓", 76));
    EXPECT_EQ(ScreenRowText(47, 3, 3), "▓");
    EXPECT_EQ(ScreenRowText(47, 78, 78), "▓");
}

TEST_F(MainScreenTest, ColoursInBothModes) {
    for (const ModeColors& m : kModes) {
        SCOPED_TRACE(testing::Message() << "ColorMode " << int(m.colorMode));
        platform::TextMode(platform::kMode50);
        DrawMainScreen(m.colorMode);

        std::string row1 = Repeat(m.bar, 80);
        // First letters of the four titles. A column takes two digits, so column 11 starts at
        // string position (11 - 1) * 2 = 20.
        for (int column : {3, 11, 19, 75}) {
            row1.replace(static_cast<std::size_t>(column - 1) * 2, 2, m.hot);
        }
        EXPECT_EQ(ScreenRowAttrs(1), row1);
        EXPECT_EQ(ScreenRowAttrs(2), Repeat(m.bar, 80));
        EXPECT_EQ(ScreenRowAttrs(49), Repeat(m.bar, 80));
        // The hot letter here is the "x" of "Exit" at column 4, not its first letter, so three bar
        // cells come before it.
        EXPECT_EQ(ScreenRowAttrs(50), Repeat(m.bar, 3) + m.hot + Repeat(m.bar, 76));

        // Pattern rows: the border and column 79 in the bar colours.
        EXPECT_EQ(ScreenRowAttrs(28), m.bar + Repeat(m.pattern, 77) + m.bar + m.bar);
        EXPECT_EQ(ScreenRowAttrs(48), m.bar + Repeat(m.pattern, 77) + m.bar + m.bar);
        EXPECT_EQ(ScreenRowAttrs(5, 2, 78), Repeat(m.pattern, 77));
        // The emblem covers 20 rows and columns 26 to 57. The pattern on both sides must keep its
        // own colours, 24 cells to the left and 21 to the right.
        for (int row = 8; row <= 27; ++row) {
            EXPECT_EQ(ScreenRowAttrs(row, 26, 57), Repeat(m.emblem, 32)) << "row " << row;
            EXPECT_EQ(ScreenRowAttrs(row, 2, 25), Repeat(m.pattern, 24)) << "row " << row;
            EXPECT_EQ(ScreenRowAttrs(row, 58, 78), Repeat(m.pattern, 21)) << "row " << row;
        }
        // The title's 74 columns leave two pattern cells on the left and one on the right; columns
        // 79 and 80 belong to the bar.
        for (int row = 29; row <= 47; ++row) {
            EXPECT_EQ(ScreenRowAttrs(row, 4, 77), Repeat(m.title, 74)) << "row " << row;
            EXPECT_EQ(ScreenRowAttrs(row, 2, 3), Repeat(m.pattern, 2)) << "row " << row;
            EXPECT_EQ(ScreenRowAttrs(row, 78, 80), m.pattern + m.bar + m.bar) << "row " << row;
        }
        EXPECT_EQ(platform::CurrentWindow(), (platform::WindowRect{2, 3, 78, 48}));
        EXPECT_EQ(platform::CurrentTextColor(), m.leftText);
        EXPECT_EQ(platform::CurrentTextBackground(), m.leftBack);
    }
}

TEST_F(MainScreenTest, PicturesSitWhereTheyBelong) {
    DrawMainScreen(1);
    const auto& emblem = EmblemLines();
    // The picture lines are stored in code page 437 and the screen is read as UTF-8, so they are
    // converted before comparing.
    for (int i = 0; i < kEmblemRows; ++i) {
        EXPECT_EQ(ScreenRowText(8 + i, 26, 57), cp437::ToUtf8(emblem[static_cast<std::size_t>(i)]))
            << "emblem row " << i + 1;
    }
    const auto& title = TitleLines();
    for (int i = 0; i < kTitleRows; ++i) {
        EXPECT_EQ(ScreenRowText(29 + i, 4, 77), cp437::ToUtf8(title[static_cast<std::size_t>(i)]))
            << "title row " << i + 1;
        EXPECT_EQ(ScreenRowText(29 + i, 3, 3), "▓");
        EXPECT_EQ(ScreenRowText(29 + i, 78, 78), "▓");
    }
    // The pattern shows left and right of the emblem.
    EXPECT_EQ(ScreenRowText(8, 3, 25), Repeat("▓", 23));
    EXPECT_EQ(ScreenRowText(27, 58, 78), Repeat("▓", 21));
}

TEST_F(MainScreenTest, MenuBarAndBackgroundLeaveTheWorkAreaAndCursor) {
    MenuBar(MenuTitles(), 3, 1);
    EXPECT_EQ(platform::CurrentWindow(), (platform::WindowRect{2, 3, 78, 48}));
    EXPECT_EQ(platform::CurrentTextColor(), 14);
    EXPECT_EQ(platform::CurrentTextBackground(), 1);
    // Window column 77, row 44.
    EXPECT_EQ(platform::CursorColumn(), 78);
    // Window coordinates count from 1 and the window starts at column 2, row 3: 2 + 77 - 1 = 78
    // and 3 + 44 - 1 = 46.
    EXPECT_EQ(platform::CursorRow(), 46);
    // MenuBar alone already paints the pattern; row 29, where the title begins on the full screen,
    // is still plain pattern.
    EXPECT_EQ(ScreenRowText(29, 3, 78), Repeat("▓", 76));

    platform::TextMode(platform::kMode50);
    DrawBackground(0);
    // DrawBackground leaves text colour 14 even in mode 0, while the complete DrawMainScreen ends
    // with 0 there.
    EXPECT_EQ(platform::CurrentTextColor(), 14);
    EXPECT_EQ(platform::CurrentTextBackground(), 7);
    EXPECT_EQ(platform::CursorColumn(), 78);
    EXPECT_EQ(platform::CursorRow(), 46);
}

// The first title starts at column 3, and each next one at the previous start plus its length plus
// 1. For "A", "BB", "CCC" that is 3, 3 + 1 + 1 = 5 and 5 + 2 + 1 = 8; a trailing blank, as in
// "Option ", counts as length.
TEST_F(MainScreenTest, TitlesFollowOneAnotherBehindOneBlank) {
    struct Case {
        std::vector<std::string> titles;
        std::string row1;  // columns 1..30
        std::vector<int> hotColumns;
    };
    const Case cases[] = {
        {{"A", "BB", "CCC"}, "  A BB CCC                    ", {3, 5, 8}},
        {{"Datei"}, "  Datei                       ", {3}},
        {{"Option ", "Tabelle"}, "  Option  Tabelle             ", {3, 11}},
    };
    for (const Case& c : cases) {
        platform::TextMode(platform::kMode50);
        TextTable titles;
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            // The table is filled from index 1, where MenuBar expects the first title.
            titles[i + 1] = c.titles[i];
        }
        MenuBar(titles, static_cast<int>(c.titles.size()), 1);
        EXPECT_EQ(ScreenRowText(1, 1, 30), c.row1) << c.row1;
        std::string attrs = Repeat("E1", 30);
        for (int column : c.hotColumns) {
            attrs.replace(static_cast<std::size_t>(column - 1) * 2, 2, "C1");
        }
        EXPECT_EQ(ScreenRowAttrs(1, 1, 30), attrs) << c.row1;
    }
}

}  // namespace
}  // namespace shell
