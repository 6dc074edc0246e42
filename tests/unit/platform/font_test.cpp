/*
 * Checks the 256-entry 8x8 glyph table by the properties its glyphs must have, largely by
 * comparing glyphs with each other instead of with stored bitmaps. A glyph is eight bytes, row 0
 * on top, and bit 7 of a byte is the leftmost column. GlyphOf fetches a glyph; InkOf, RowsInColumn
 * and MirrorSevenColumns reduce it to a pixel count, a mask of one column or a mirrored row for
 * the tests to compare. The tests read the table without changing it, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <string>

#include "platform/font8x8.h"

namespace platform {
namespace {

using Glyph = std::array<std::uint8_t, 8>;

// The code must lie in 0 to 255; a negative one would become a huge index through the cast.
const Glyph& GlyphOf(int code) {
    return kFont8x8[static_cast<std::size_t>(code)];
}

// The sum runs from 0 for an empty glyph to 64 for a full block.
int InkOf(const Glyph& glyph) {
    int ink = 0;
    for (const std::uint8_t row : glyph) {
        ink += std::popcount(row);
    }
    return ink;
}

// Bit mask of the rows whose pixel in column (0 leftmost) is set.
unsigned RowsInColumn(const Glyph& glyph, int column) {
    // Row r becomes bit r, so the top row is bit 0, whereas inside a glyph byte the leftmost pixel
    // is bit 7. For eight rows of 0xF0, column 0 gives 0xFF and column 7 gives 0.
    unsigned rows = 0;
    for (int row = 0; row < 8; ++row) {
        if (((glyph[static_cast<std::size_t>(row)] >> (7 - column)) & 1) != 0) {
            rows |= 1u << row;
        }
    }
    return rows;
}

// Left-right mirror within the seven columns the glyphs use (column 7 is free).
std::uint8_t MirrorSevenColumns(std::uint8_t row) {
    std::uint8_t mirrored = 0;
    for (int column = 0; column < 7; ++column) {
        if (((row >> (7 - column)) & 1) != 0) {
            // Column c goes to column 6 - c, and column 3 stays where it is. A lone pixel in
            // column 0 (0x80) lands in column 6, which is bit 1, and gives 0x02. Column 7 is not
            // read, so bit 0 of the result stays clear.
            mirrored = static_cast<std::uint8_t>(mirrored | (1 << (7 - (6 - column))));
        }
    }
    return mirrored;
}

TEST(Font8x8Test, OnlyNulBlankAndNoBreakSpaceAreEmpty) {
    for (int code = 0; code < 256; ++code) {
        const bool blank = code == 0 || code == 32 || code == 255;
        // Comparing two truth values tests both directions: the three blanks must have no ink, and
        // every other code must have some.
        EXPECT_EQ(InkOf(GlyphOf(code)) == 0, blank) << "code " << code;
    }
}

// A font built from a reduced Unicode table draws several characters with one
// bitmap (double box lines as single ones, Greek letters as box pieces).
TEST(Font8x8Test, NoTwoCharactersShareABitmap) {
    std::set<std::string> seen;
    for (int code = 0; code < 256; ++code) {
        const Glyph& glyph = GlyphOf(code);
        // The blank codes share the all-zero bitmap by design and would otherwise count as
        // repeats.
        if (InkOf(glyph) == 0) {
            continue;
        }
        // The eight bytes serve as the set key; insert reports false in second when an equal
        // bitmap is already there.
        EXPECT_TRUE(seen.insert(std::string(glyph.begin(), glyph.end())).second)
            << "code " << code << " repeats an earlier glyph";
    }
}

// Every box piece must meet its neighbours: an arm reaching an edge must sit
// where the plain single or double line of that direction sits, and an edge
// without an arm must stay empty.
TEST(Font8x8Test, BoxDrawingArmsMeetAtTheCellEdges) {
    // The values double as indexes into the horizontal and vertical reference tables below, so
    // their order must match those tables.
    enum Arm : int { None = 0, Single = 1, Double = 2 };
    struct Box {
        int code;
        Arm up, down, left, right;
    };
    // clang-format off
    const Box boxes[] = {
        {179, Single, Single, None,   None},    // │
        {180, Single, Single, Single, None},    // ┤
        {181, Single, Single, Double, None},    // ╡
        {182, Double, Double, Single, None},    // ╢
        {183, None,   Double, Single, None},    // ╖
        {184, None,   Single, Double, None},    // ╕
        {185, Double, Double, Double, None},    // ╣
        {186, Double, Double, None,   None},    // ║
        {187, None,   Double, Double, None},    // ╗
        {188, Double, None,   Double, None},    // ╝
        {189, Double, None,   Single, None},    // ╜
        {190, Single, None,   Double, None},    // ╛
        {191, None,   Single, Single, None},    // ┐
        {192, Single, None,   None,   Single},  // └
        {193, Single, None,   Single, Single},  // ┴
        {194, None,   Single, Single, Single},  // ┬
        {195, Single, Single, None,   Single},  // ├
        {196, None,   None,   Single, Single},  // ─
        {197, Single, Single, Single, Single},  // ┼
        {198, Single, Single, None,   Double},  // ╞
        {199, Double, Double, None,   Single},  // ╟
        {200, Double, None,   None,   Double},  // ╚
        {201, None,   Double, None,   Double},  // ╔
        {202, Double, None,   Double, Double},  // ╩
        {203, None,   Double, Double, Double},  // ╦
        {204, Double, Double, None,   Double},  // ╠
        {205, None,   None,   Double, Double},  // ═
        {206, Double, Double, Double, Double},  // ╬
        {207, Single, None,   Double, Double},  // ╧
        {208, Double, None,   Single, Single},  // ╨
        {209, None,   Single, Double, Double},  // ╤
        {210, None,   Double, Single, Single},  // ╥
        {211, Double, None,   None,   Single},  // ╙
        {212, Single, None,   None,   Double},  // ╘
        {213, None,   Single, None,   Double},  // ╒
        {214, None,   Double, None,   Single},  // ╓
        {215, Double, Double, Single, Single},  // ╫
        {216, Single, Single, Double, Double},  // ╪
        {217, Single, None,   Single, None},    // ┘
        {218, None,   Single, None,   Single},  // ┌
    };
    // clang-format on
    const unsigned horizontal[] = {0, RowsInColumn(GlyphOf(196), 0), RowsInColumn(GlyphOf(205), 0)};
    // A vertical arm is compared as a whole row byte, a horizontal one as a mask of rows; entry 0
    // is the empty edge in both tables.
    const std::uint8_t vertical[] = {0, GlyphOf(179)[0], GlyphOf(186)[0]};
    // These asserts stop the test early, because a blank or identical reference line would make
    // the comparisons below meaningless.
    ASSERT_EQ(std::popcount(horizontal[Single]), 1) << "─ is one row";
    ASSERT_EQ(std::popcount(horizontal[Double]), 2) << "═ is two rows";
    ASSERT_NE(vertical[Single], 0);
    ASSERT_NE(vertical[Double], 0);
    ASSERT_NE(vertical[Single], vertical[Double]);

    for (const Box& box : boxes) {
        // Example: code 213 has arms down and right. Its row 0 must be empty, its row 7 must equal
        // the top row of code 179, its column 0 must be empty, and its column 7 must have ink in
        // the same rows as column 0 of code 205.
        const Glyph& glyph = GlyphOf(box.code);
        EXPECT_EQ(glyph[0], vertical[box.up]) << "up arm of " << box.code;
        EXPECT_EQ(glyph[7], vertical[box.down]) << "down arm of " << box.code;
        EXPECT_EQ(RowsInColumn(glyph, 0), horizontal[box.left]) << "left arm of " << box.code;
        EXPECT_EQ(RowsInColumn(glyph, 7), horizontal[box.right]) << "right arm of " << box.code;
    }
}

TEST(Font8x8Test, ShadesAndBlocksCoverTheirShareOfTheCell) {
    struct Case {
        int code;
        int ink;
    };
    // A cell has 64 pixels, so the shades hold a quarter, a half and three quarters of it, the
    // full block all of it and the half blocks 32 each.
    const Case cases[] = {{176, 16}, {177, 32}, {178, 48}, {219, 64},
                          {220, 32}, {221, 32}, {222, 32}, {223, 32}};
    for (const Case& c : cases) {
        EXPECT_EQ(InkOf(GlyphOf(c.code)), c.ink) << "code " << c.code;
    }
    EXPECT_EQ(GlyphOf(220), (Glyph{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));              // ▄
    EXPECT_EQ(GlyphOf(223), (Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));              // ▀
    EXPECT_EQ(GlyphOf(221), (Glyph{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}));  // ▌
    EXPECT_EQ(GlyphOf(222), (Glyph{0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}));  // ▐
    // The shades are even: every row of a shade carries the same ink.
    for (const int code : {176, 177, 178}) {
        for (const std::uint8_t row : GlyphOf(code)) {
            // For code 176 that is 16 / 8 = 2 pixels in each row.
            EXPECT_EQ(std::popcount(row), InkOf(GlyphOf(code)) / 8) << "code " << code;
        }
    }
}

TEST(Font8x8Test, LowerCaseUmlautsAreTheirLetterWithTwoDotsAbove) {
    struct Case {
        int umlaut, letter;
    };
    const Case cases[] = {{132, 'a'}, {148, 'o'}, {129, 'u'}};
    for (const Case& c : cases) {
        const Glyph& umlaut = GlyphOf(c.umlaut);
        const Glyph& letter = GlyphOf(c.letter);
        // Row 0 is left out because the umlaut keeps its dots there; the plain letter must leave
        // that row empty to make room for them.
        for (std::size_t row = 1; row < 8; ++row) {
            EXPECT_EQ(umlaut[row], letter[row]) << "code " << c.umlaut << " row " << row;
        }
        EXPECT_EQ(letter[0], 0);
        // Two dots: two separate runs of ink in the top row.
        const std::uint8_t dots = umlaut[0];
        // A bit survives when its left neighbour is clear, so one bit remains for each run. 0xCC
        // (11001100) becomes 10001000, which is two runs.
        const int runs = std::popcount(static_cast<std::uint8_t>(dots & ~(dots >> 1)));
        EXPECT_EQ(runs, 2) << "code " << c.umlaut;
    }
}

TEST(Font8x8Test, CapitalUmlautsCarryDotsAboveADifferentBody) {
    struct Case {
        int umlaut, letter;
    };
    const Case cases[] = {{142, 'A'}, {153, 'O'}, {154, 'U'}};
    for (const Case& c : cases) {
        const Glyph& umlaut = GlyphOf(c.umlaut);
        const std::uint8_t dots = umlaut[0];
        EXPECT_EQ(std::popcount(static_cast<std::uint8_t>(dots & ~(dots >> 1))), 2)
            << "code " << c.umlaut;
        EXPECT_NE(umlaut, GlyphOf(c.letter));
        // Besides the dots there must be a real body: more than half the ink of the plain letter.
        EXPECT_GT(InkOf(umlaut), InkOf(GlyphOf(c.letter)) / 2);
    }
    // ß is not B, and the degree sign is a small ring in the upper half.
    EXPECT_NE(GlyphOf(225), GlyphOf('B'));
    const Glyph& degree = GlyphOf(248);
    // The OR is zero just when rows 4 to 7 are all empty.
    EXPECT_EQ(degree[4] | degree[5] | degree[6] | degree[7], 0);
    EXPECT_EQ(std::popcount(static_cast<std::uint8_t>(degree[1] & ~(degree[1] >> 1))), 2)
        << "the ring is open in the middle";
}

TEST(Font8x8Test, ArrowsAndPointersAreMirrorImagesOfEachOther) {
    const Glyph& up = GlyphOf(24);
    const Glyph& down = GlyphOf(25);
    const Glyph& triangleUp = GlyphOf(30);
    const Glyph& triangleDown = GlyphOf(31);
    // Rows 0 to 6 are flipped about row 3; row 7 is not compared here.
    for (std::size_t row = 0; row < 7; ++row) {
        EXPECT_EQ(down[row], up[6 - row]) << "↓ row " << row;
        EXPECT_EQ(triangleDown[row], triangleUp[6 - row]) << "▼ row " << row;
    }
    // The sideways pairs are compared in all eight rows. Since the mirror leaves column 7 clear,
    // codes 27 and 17 must be blank there.
    for (std::size_t row = 0; row < 8; ++row) {
        EXPECT_EQ(GlyphOf(27)[row], MirrorSevenColumns(GlyphOf(26)[row])) << "← row " << row;
        EXPECT_EQ(GlyphOf(17)[row], MirrorSevenColumns(GlyphOf(16)[row])) << "◄ row " << row;
    }
    // The pointers are solid: more ink than the arrows with their thin shafts.
    EXPECT_GT(InkOf(triangleUp), InkOf(up));
    EXPECT_GT(InkOf(GlyphOf(16)), InkOf(GlyphOf(26)));
}

}  // namespace
}  // namespace platform
