/*
 * Checks what the editor leaves on the text screen for both sheet shapes: texts, frame, colours
 * and the current window. A test chooses a shape, calls Run with a key list that ends in Esc, and
 * reads the screen after the editor has returned, so the picture has to survive the end of
 * editing. Colour mode 1 and mono mode 0 are run over the same positions. The expected rows are
 * UTF-8 text, while colours are compared as attribute pairs with the text colour first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"

namespace editor::test {
namespace {

using EditorScreenTest = EditorTest;

// Screen columns 12..44, rows 8..35.
// clang-format off
const std::vector<std::string> kNewFermentationScreen = {
    " ABC                  Hefegärung ",
    "╔═══════════════════════════════╗",
    "║         │ Vol[25°C]│ Vol[35°C]║",
    "║───────────────────────────────║",
    "║00       │          │          ║",
    "║03       │          │          ║",
    "║06       │          │          ║",
    "║09       │          │          ║",
    "║12       │          │          ║",
    "║15       │          │          ║",
    "║18       │          │          ║",
    "║21       │          │          ║",
    "║24       │          │          ║",
    "║27       │          │          ║",
    "║30       │          │          ║",
    "║33       │          │          ║",
    "║36       │          │          ║",
    "║39       │          │          ║",
    "║42       │          │          ║",
    "║45       │          │          ║",
    "║48       │          │          ║",
    "║51       │          │          ║",
    "║54       │          │          ║",
    "║57       │          │          ║",
    "║60       │          │          ║",
    "║ ░1 ░1 ░1 ░░░░░░░░░░░░░░░░░░░░ ║",
    "╚═══════════════════════════════╝",
    " F1-Hilfe                        ",
};
// clang-format on

TEST_F(EditorScreenTest, NewFermentationSheet) {
    // Esc is the only key, so the screen shows the sheet as it was first drawn.
    Run(kEsc);
    ASSERT_EQ(kNewFermentationScreen.size(), 28u);
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(platform::ScreenRowText(8 + i, 12, 44), kNewFermentationScreen[size_t(i)])
            << "screen row " << 8 + i;
    }
    // Nothing around the outer window is touched.
    EXPECT_EQ(platform::ScreenRowText(7, 1, 80), std::string(80, ' '));
    EXPECT_EQ(platform::ScreenRowText(36, 1, 80), std::string(80, ' '));
    EXPECT_EQ(platform::ScreenRowText(20, 11, 11), " ");
    EXPECT_EQ(platform::ScreenRowText(20, 45, 45), " ");
    // The grid window stays current, in the cell colours.
    EXPECT_EQ(platform::CurrentWindow(), (platform::WindowRect{13, 10, 43, 33}));
    EXPECT_EQ(platform::CurrentTextColor(), 14);
    EXPECT_EQ(platform::CurrentTextBackground(), 3);
}

TEST_F(EditorScreenTest, NewXySheetRowsThatDifferFromEachOther) {
    UseShape(kXy);
    // The name has nine characters before its point, and row 4 shows just the first eight,
    // "versuch1".
    Run(kEsc, 1, "versuch12.tb1");
    struct Row {
        int screenRow;
        const char* text;  // screen columns 2..67
    };
    // Label n stands in screen row 7 + n, so 01 is in row 8 and 38 in row 45, directly above the
    // status line.
    const Row rows[] = {
        {4, " versuch1                                              xy-Tabelle "},
        {5, "╔════════════════════════════════════════════════════════════════╗"},
        {6, "║         │ x-Wert   │ y1       │ y2       │ y3       │ y4       ║"},
        {7, "║────────────────────────────────────────────────────────────────║"},
        {8, "║01       │          │          │          │          │          ║"},
        {9, "║02       │          │          │          │          │          ║"},
        {45, "║38       │          │          │          │          │          ║"},
        {46, "║ ░1 ░1 ░1 ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ║"},
        {47, "╚════════════════════════════════════════════════════════════════╝"},
        {48, " F1-Hilfe                                                         "},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(platform::ScreenRowText(r.screenRow, 2, 67), r.text) << "row " << r.screenRow;
    }
    EXPECT_EQ(platform::CurrentWindow(), (platform::WindowRect{3, 6, 66, 46}));
}

// Gives the attribute of one cell as two hex digits, for example "E3" for text colour 14 on
// background 3. The column comes first, as in the Element table, but ScreenRowAttrs takes the row
// first.
std::string Attr(int column, int row) {
    return platform::ScreenRowAttrs(row, column, column);
}

TEST_F(EditorScreenTest, ColoursOfBothModes) {
    struct Element {
        const char* what;
        int column, row;
        const char* color;
        const char* mono;
    };
    // Yellow on Cyan E3, Yellow on Red E4, Blue on Cyan 13, Black on
    // LightGray 07, LightGray on Black 70.
    const Element elements[] = {
        {"window fill", 12, 8, "E3", "70"},    {"file name", 13, 8, "E4", "70"},
        {"gap in row 1", 25, 8, "E3", "70"},   {"title", 34, 8, "E4", "70"},
        {"frame corner", 12, 9, "E3", "70"},   {"frame side", 44, 20, "E3", "70"},
        {"F1-Hilfe", 13, 35, "E3", "70"},      {"caption", 24, 10, "13", "70"},
        {"separator", 22, 10, "E3", "70"},     {"rule", 13, 11, "E3", "70"},
        {"row label", 13, 12, "13", "70"},     {"cell text", 24, 12, "E3", "70"},
        {"empty field", 30, 13, "E3", "70"},   {"status number", 15, 33, "07", "07"},
        {"status blank", 16, 33, "07", "07"},  {"shade", 14, 33, "E3", "70"},
        {"status corner", 43, 33, "E3", "70"},
    };
    for (const std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{0}}) {
        // Clears the picture of the previous pass, so that a cell the mono pass failed to draw
        // cannot keep a colour attribute.
        platform::TextMode(platform::kMode50);
        UseShape(kFermentation);
        // Puts a digit where "cell text" is checked: column 2, row 3 of the sheet is the field
        // that starts at screen column 24, row 12.
        sheet::SetCell(sheet, 2, 3, "5");
        Run(kEsc, mode);
        for (const Element& e : elements) {
            EXPECT_EQ(Attr(e.column, e.row), mode != 0 ? e.color : e.mono)
                << e.what << (mode != 0 ? " (Color)" : " (Mono)");
        }
    }
}

TEST_F(EditorScreenTest, TypedCharactersInTheCellColours) {
    for (const std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{0}}) {
        UseShape(kFermentation);
        Run(Keys({"42", kEsc}), mode);
        // The typed digits stand in columns 24 and 25. Column 26 is the blank behind them and must
        // have the same attribute.
        EXPECT_EQ(platform::ScreenRowAttrs(12, 24, 26), mode != 0 ? "E3E3E3" : "707070");
    }
}

TEST_F(EditorScreenTest, FileNameShowsItsFirstEightCharacters) {
    Run(kEsc, 1, "ab.hfe");
    EXPECT_EQ(platform::ScreenRowText(8, 12, 44), " ab.hfe               Hefegärung ");
    // "ab.hfe" fills columns 13 to 18. Column 19 already has the window colour and not E4, so the
    // name's colour ends with its text and does not cover a fixed field of eight.
    EXPECT_EQ(Attr(19, 8), "E3");
}

}  // namespace
}  // namespace editor::test
