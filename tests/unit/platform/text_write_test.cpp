/*
 * Checks where written text lands on the emulated screen: wrapping, scrolling, control codes,
 * field widths, colours, and which writes count as a change. The tests start from the fixture's
 * 50-line screen, place the cursor, write, and then read back characters, attributes and cursor.
 * GotoXY, WhereX and WhereY count within the current window, while ScreenRowText, ScreenRowAttrs,
 * CursorColumn and CursorRow count from the screen's corner, so the two sets of numbers differ
 * once a small window is set.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cp437/cp437.h"
#include "platform/device.h"
#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"

namespace platform {
namespace {

class TextWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallKeyQueueBackend();
        TextMode(kMode50);
    }

    // Rows 4..8 full of dots, then a 5 x 3 window at columns 10..14, rows 5..7,
    // cleared in Yellow on Blue: the dots around it show any stray write.
    static void DottedScreenWithSmallWindow() {
        GotoXY(1, 4);
        // 400 dots from the start of row 4 wrap through row 8 and end far above row 50, so nothing
        // scrolls.
        Write(std::string(5 * 80, '.'));
        // The window must be set after the dots are written and before ClrScr, which then clears
        // just these 15 cells in the colours chosen here.
        Window(10, 5, 14, 7);
        TextColor(14);
        TextBackground(1);
        ClrScr();
    }
};

TEST_F(TextWriteTest, WrapsAtTheRightEdgeAndScrollsBelowTheLastLine) {
    DottedScreenWithSmallWindow();
    Write("ABCDEFGHIJKLMNOPQ");
    // A..E, F..J, K..O fill the window; the O in its last cell scrolls it, and
    // P, Q go to the new blank bottom line.
    const std::vector<std::string> expected = {
        ".......", ".FGHIJ.", ".KLMNO.", ".PQ   .", ".......",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Index 0 is screen row 4, the dots above the window; columns 9 and 15 add one dot on
        // either side.
        const int row = 4 + static_cast<int>(i);
        EXPECT_EQ(ScreenRowText(row, 9, 15), expected[i]) << "row " << row;
    }
    EXPECT_EQ(ScreenRowText(3), std::string(80, ' '));
    EXPECT_EQ(ScreenRowText(9), std::string(80, ' '));
    EXPECT_EQ(ScreenRowText(6, 1, 9), ".........");
    EXPECT_EQ(ScreenRowText(6, 15, 80), std::string(66, '.'));
    // Two hex digits per cell, foreground first: the dots are 7 on 0, the window cells 14 (E) on
    // 1.
    EXPECT_EQ(ScreenRowAttrs(7, 9, 15), "70E1E1E1E1E170");
    EXPECT_EQ(WhereX(), 3);
    EXPECT_EQ(WhereY(), 3);
    EXPECT_EQ(CursorColumn(), 12);
    EXPECT_EQ(CursorRow(), 7);
}

TEST_F(TextWriteTest, ScrolledInLineTakesTheCurrentColours) {
    DottedScreenWithSmallWindow();
    GotoXY(1, 3);
    TextColor(15);
    TextBackground(4);
    // The cursor is on the window's last line, so the line feed must scroll. The new line gets 15
    // on 4 (F4), while the line that moved up keeps its E1.
    Write("\n");
    EXPECT_EQ(ScreenRowText(7, 10, 14), "     ");
    EXPECT_EQ(ScreenRowAttrs(7, 10, 14), "F4F4F4F4F4");
    EXPECT_EQ(ScreenRowAttrs(6, 10, 14), "E1E1E1E1E1");
}

TEST_F(TextWriteTest, FieldWidthRightAlignsWithLeadingBlanks) {
    struct Case {
        std::string_view what;
        void (*write)();
        std::string shown;
    };
    // The bar written after the text makes its end visible. In the last case FromUtf8 yields one
    // byte for the umlaut, so four characters in a field of 6 get two blanks; the five bytes of
    // UTF-8 would get one.
    const Case cases[] = {
        {"text", [] { Write("ab", 5); }, "   ab|"},
        {"text exactly wide", [] { Write("abcde", 5); }, "abcde|"},
        {"text wider than field", [] { Write("abcdefg", 3); }, "abcdefg|"},
        {"no width", [] { Write("ab"); }, "ab|"},
        {"char", [] { WriteChar('x', 3); }, "  x|"},
        {"negative number", [] { WriteInt(-42, 6); }, "   -42|"},
        {"number wider than field", [] { WriteInt(12345, 3); }, "12345|"},
        {"zero", [] { WriteInt(0, 2); }, " 0|"},
        {"umlaut counts one", [] { Write(cp437::FromUtf8("grün"), 6); }, "  grün|"},
    };
    for (const Case& c : cases) {
        TextMode(kMode50);
        GotoXY(1, 10);
        c.write();
        Write("|");
        const std::string row = ScreenRowText(10);
        // Without a bar in the row, npos + 1 wraps to 0 and the empty string fails the comparison.
        EXPECT_EQ(row.substr(0, row.find('|') + 1), c.shown) << c.what;
    }
}

TEST_F(TextWriteTest, ReturnLineFeedAndBackspaceStopAtTheirLimits) {
    DottedScreenWithSmallWindow();
    GotoXY(3, 2);
    Write("\r");
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 2);

    Write("\b");  // not past column 1
    EXPECT_EQ(WhereX(), 1);

    Write("abc\b");  // one column back, the c stays
    EXPECT_EQ(WhereX(), 3);
    EXPECT_EQ(ScreenRowText(6, 10, 14), "abc  ");

    Write("\n");  // line feed keeps the column
    EXPECT_EQ(WhereX(), 3);
    EXPECT_EQ(WhereY(), 3);

    Write("\n");  // at the bottom it scrolls
    EXPECT_EQ(WhereX(), 3);
    EXPECT_EQ(WhereY(), 3);
    EXPECT_EQ(ScreenRowText(5, 10, 14), "abc  ");
    EXPECT_EQ(ScreenRowText(6, 10, 14), "     ");

    // x and y go to columns 3 and 4, where the line feeds left the cursor; the return then puts Z
    // in column 1 without clearing the rest.
    Write("xy\rZ");
    EXPECT_EQ(ScreenRowText(7, 10, 14), "Z xy ");
}

TEST_F(TextWriteTest, BellBeepsAndLeavesTheScreenAlone) {
    GotoXY(5, 5);
    Write("\a");
    EXPECT_EQ(ScreenRowText(5), std::string(80, ' '));
    EXPECT_EQ(WhereX(), 5);
    const std::vector<Tone> tones = TakeTones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_GT(tones[0].hz, 18);
    EXPECT_GT(tones[0].ms, 0);
    EXPECT_LE(tones[0].ms, 100);
}

TEST_F(TextWriteTest, OtherControlCodesShowTheirGlyphs) {
    GotoXY(1, 1);
    Write("\x18\x19\x1a\x1b\x01\x7f");
    EXPECT_EQ(ScreenRowText(1, 1, 6), "↑↓→←☺⌂");
    GotoXY(1, 2);
    // Write acts on 7, 8, 10 and 13, so their glyphs need WriteGlyph. Code 0 looks like a blank,
    // but the cell keeps the 0.
    for (const std::uint8_t ch : std::initializer_list<std::uint8_t>{7, 8, 10, 13, 0}) {
        WriteGlyph(ch);
    }
    EXPECT_EQ(ScreenRowText(2, 1, 6), "•◘◙♪  ");
    EXPECT_EQ(CellAt(5, 2).ch, 0);
    EXPECT_EQ(WhereX(), 6);
    EXPECT_TRUE(TakeTones().empty());
}

// The frame of the main screen, drawn in a full-screen window: the corners in
// column 80 and the bottom border in row 49 must not scroll the screen.
TEST_F(TextWriteTest, MainScreenFrameDoesNotScroll) {
    const std::string across(78, static_cast<char>(205));
    TextColor(14);
    TextBackground(1);
    Window(1, 1, 80, 50);
    ClrScr();
    GotoXY(74, 1);
    Write(" Info  ");
    for (const int row : {2, 49}) {
        GotoXY(1, row);
        // 80 characters fill the row and wrap the cursor to the next one; from row 49 that is row
        // 50, so nothing scrolls yet.
        Write(std::string(80, static_cast<char>(205)));
    }
    for (int row = 2; row <= 49; ++row) {
        GotoXY(1, row);
        Write(std::string(1, static_cast<char>(186)));
        GotoXY(80, row);
        Write(std::string(1, static_cast<char>(186)));
    }
    // The corners come last because they overwrite cells that both the borders and the sides have
    // filled.
    GotoXY(1, 2);
    Write(cp437::FromUtf8("╔"));
    GotoXY(80, 2);
    Write(cp437::FromUtf8("╗"));
    GotoXY(1, 49);
    Write(cp437::FromUtf8("╚"));
    GotoXY(80, 49);
    Write(cp437::FromUtf8("╝"));
    GotoXY(2, 50);
    // Seven characters from column 2 end at column 8, well short of the last cell, where a write
    // would scroll.
    Write(" Exit  ");

    EXPECT_EQ(ScreenRowText(1), std::string(73, ' ') + " Info  ");
    EXPECT_EQ(ScreenRowText(2), "╔" + cp437::ToUtf8(across) + "╗");
    EXPECT_EQ(ScreenRowText(3), "║" + std::string(78, ' ') + "║");
    EXPECT_EQ(ScreenRowText(48), "║" + std::string(78, ' ') + "║");
    EXPECT_EQ(ScreenRowText(49), "╚" + cp437::ToUtf8(across) + "╝");
    EXPECT_EQ(ScreenRowText(50), "  Exit  " + std::string(72, ' '));
    EXPECT_EQ(ScreenRowAttrs(50, 80, 80), "E1");
}

TEST_F(TextWriteTest, WritingTheLastCellOfTheScreenScrollsIt) {
    GotoXY(1, 50);
    Write("last line");
    GotoXY(80, 50);
    Write("#");
    EXPECT_EQ(ScreenRowText(49), "last line" + std::string(70, ' ') + "#");
    EXPECT_EQ(ScreenRowText(50), std::string(80, ' '));
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 50);
}

TEST_F(TextWriteTest, OnlyARealCellChangeCountsAsActivity) {
    // A reference, so later reads see the live counter; afterFirst and afterClear are copies to
    // compare it with.
    auto& activity = detail::TheDevice().activity;
    GotoXY(3, 3);
    Write("same");
    const auto afterFirst = activity;
    GotoXY(3, 3);
    Write("same");  // an idle redraw of the same content
    EXPECT_EQ(activity, afterFirst);

    ClrScr();
    const auto afterClear = activity;
    EXPECT_GT(afterClear, afterFirst);
    // Clearing a blank screen, moving the cursor, choosing a colour and writing nothing leave the
    // cells alone, so the counter must stand still.
    ClrScr();
    GotoXY(10, 10);
    TextColor(4);
    Write("");
    EXPECT_EQ(activity, afterClear);

    Write(" ");  // the same blank in another colour is a change
    EXPECT_GT(activity, afterClear);
}

}  // namespace
}  // namespace platform
