/*
 * Pins the text form of a snapshot and the 16 colours of the screen. Tests of the text form choose
 * a mode, which also resets the screen, draw something, and split TextSnapshotText with Lines. The
 * text is a header line, then the rows as UTF-8, then as many rows of attribute digits. The
 * palette test needs no screen content and calls ScreenPalette directly.
 */
#include "platform/snapshot.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "platform/palette.h"
#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"

namespace platform {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    // A final newline adds no empty entry, so the size is the exact number of lines.
    while (std::getline(stream, line)) {
        lines.push_back(line);
    }
    return lines;
}

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override { InstallKeyQueueBackend(); }
};

TEST_F(SnapshotTest, HeaderHasCursorWindowAndColours) {
    TextMode(kMode50);
    Window(10, 5, 30, 20);
    TextColor(14);
    TextBackground(1);
    GotoXY(3, 2);
    const std::vector<std::string> lines = Lines(TextSnapshotText());
    ASSERT_FALSE(lines.empty());
    // The cursor in screen coordinates: window column 3 is screen column 12.
    EXPECT_EQ(lines[0], "cursor 12 6 window 10 5 30 20 colors 14 1");
}

TEST_F(SnapshotTest, RowsAreUtf8AndAttributesTwoDigitsACell) {
    TextMode(kMode50);
    GotoXY(1, 2);
    TextColor(14);
    TextBackground(1);
    Write(cp437::FromUtf8("Gärung°"));
    // Glyphs 0 and 255 both come out as a space, which makes the two spaces before the last
    // character expected below.
    for (const std::uint8_t glyph : std::initializer_list<std::uint8_t>{24, 26, 127, 0, 255, 1}) {
        WriteGlyph(glyph);
    }
    const std::vector<std::string> lines = Lines(TextSnapshotText());
    // One header, 50 rows of text and 50 rows of attributes.
    ASSERT_EQ(lines.size(), 101u);
    const std::string blanks80(80, ' ');
    EXPECT_EQ(lines[1], blanks80);
    EXPECT_EQ(lines[2], "Gärung°↑→⌂  ☺" + std::string(67, ' '));
    EXPECT_EQ(lines[50], blanks80);
    const std::string gray80 = [] {
        std::string digits;
        for (int i = 0; i < 80; ++i) {
            digits += "70";  // LightGray on Black
        }
        return digits;
    }();
    EXPECT_EQ(lines[51], gray80);
    std::string yellowOnBlue;
    // Seven characters and six glyphs were written, 13 cells or 26 digits. "E1" is text colour 14,
    // then background 1.
    for (int i = 0; i < 13; ++i) {
        yellowOnBlue += "E1";
    }
    EXPECT_EQ(lines[52], yellowOnBlue + gray80.substr(26));
    EXPECT_EQ(lines[100], gray80);
}

TEST_F(SnapshotTest, TextMode3Has25Rows) {
    TextMode(kMode25);
    const std::vector<std::string> lines = Lines(TextSnapshotText());
    // 1 + 25 + 25 lines.
    EXPECT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[0], "cursor 1 1 window 1 1 80 25 colors 7 0");
}

TEST_F(SnapshotTest, BackgroundColourShowsInPaletteIndexZero) {
    const std::array<std::uint32_t, 16> blue = ScreenPalette(1);
    EXPECT_EQ(blue[0], 0x0000AAu);
    // Entry 0 takes the colour of the chosen background; entry 1 keeps its own, so the two are
    // equal here.
    EXPECT_EQ(blue[1], 0x0000AAu);
    EXPECT_EQ(blue[15], 0xFFFFFFu);
    EXPECT_EQ(ScreenPalette(0)[0], 0x000000u);
    EXPECT_EQ(ScreenPalette(14)[0], 0xFFFF55u);
    // Colour 6 is brown, with half the green that a plain dark yellow would have.
    EXPECT_EQ(ScreenPalette(0)[6], 0xAA5500u);
}

}  // namespace
}  // namespace platform
