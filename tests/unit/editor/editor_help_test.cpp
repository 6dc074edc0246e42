/*
 * Checks the editor's help window by letting ShowEditorHelp draw on the virtual text screen and
 * then reading back characters, attributes, window and cursor. Each test queues a key before the
 * call so that the help does not wait for one, and the key is still in the queue afterwards. The
 * fixture installs the key queue backend before it switches to the 50-line mode, which gives each
 * test a blank screen. Screen row 32 + i is compared with kHelpRows[i].
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "editor/editor_help.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"

namespace editor {
namespace {

// Screen columns 25..75, rows 32..47.
constexpr std::array<const char*, 16> kHelpRows = {
    "╔═════════════════════════════════════════════════╗",
    "║                  Hilfe                          ║",
    "║                 =======                         ║",
    "║  Folgende Editierfunktionen sind möglich:       ║",
    "║     ←          Cursor ein Zeichen nach links    ║",
    "║     →          Cursor ein Zeichen nach rechts   ║",
    "║     ↑          Cursor eine Zeile nach oben      ║",
    "║     ↓          Cursor eine Zeile nach unten     ║",
    "║   <Tab>        Cursor eine Spalte nach rechts   ║",
    "║   <Shft>+<Tab> Cursor eine Spalte nach links    ║",
    "║   <Pos1>       Cursor an Zahlenanfang           ║",
    "║   <Ende>       Cursor an Zahlenende             ║",
    "║   <Entf>       Löscht Zeichen an Cursorposition ║",
    "║   <Strg>+<D>   Ausdruck der Tabelle             ║",
    "╚═════════════════════════════════════════════════╝",
    " <ESC> Hilfe beenden Auswertung: <g> Pixel/Tabelle ",
};

class EditorHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::InstallKeyQueueBackend();
        platform::TextMode(platform::kMode50);
    }
};

TEST_F(EditorHelpTest, EveryTextStandsAtItsPlace) {
    platform::PushKey(platform::key::kEsc);
    const std::uint8_t color = 1;
    ShowEditorHelp(color);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(platform::ScreenRowText(32 + i, 25, 75), kHelpRows[static_cast<size_t>(i)])
            << "help row " << i + 1;
    }
    // Nothing outside the window is touched.
    EXPECT_EQ(platform::ScreenRowText(31, 1, 80), std::string(80, ' '));
    EXPECT_EQ(platform::ScreenRowText(40, 76, 76), " ");
    EXPECT_EQ(platform::ScreenRowText(48, 1, 80), std::string(80, ' '));
}

TEST_F(EditorHelpTest, ArrowsAreTheCodePageGlyphsNotControlCodes) {
    platform::PushKey(platform::key::kEsc);
    const std::uint8_t color = 1;
    ShowEditorHelp(color);
    // Column 31 is the seventh character of a help row (25 + 6), and rows 36 to 39 hold the four
    // arrows. Code page 437 has arrow glyphs at 24 to 27, where ASCII has control codes (27 is
    // Escape), so the raw cell values are compared here.
    EXPECT_EQ(platform::CellAt(31, 36).ch, 27);
    EXPECT_EQ(platform::CellAt(31, 37).ch, 26);
    EXPECT_EQ(platform::CellAt(31, 38).ch, 24);
    EXPECT_EQ(platform::CellAt(31, 39).ch, 25);
}

TEST_F(EditorHelpTest, ColoursOfBothModesFillTheWholeWindow) {
    struct Case {
        std::uint8_t colorMode;
        const char* attr;  // text colour, then background
    };
    for (const Case c : {Case{1, "E5"}, Case{0, "07"}}) {
        platform::TextMode(platform::kMode50);
        // The call leaves this key queued. The ReadKey at the end of the pass removes it, so the
        // second pass also starts with an empty queue.
        platform::PushKey('x');
        ShowEditorHelp(c.colorMode);
        std::string expected;
        // One attribute pair for each column: 75 - 25 + 1 = 51 pairs.
        for (int i = 0; i < 51; ++i) {
            expected += c.attr;
        }
        for (int row = 32; row <= 47; ++row) {
            EXPECT_EQ(platform::ScreenRowAttrs(row, 25, 75), expected)
                << "mode " << int{c.colorMode} << " row " << row;
        }
        // Row 48 is directly below the window and keeps the light gray on black of the cleared
        // screen.
        EXPECT_EQ(platform::ScreenRowAttrs(48, 25, 25), "70");
        (void)platform::ReadKey();
    }
}

TEST_F(EditorHelpTest, ReturnsWithTheKeyUnreadAndItsWindowCurrent) {
    platform::PushKeys("ab");
    const std::uint8_t mono = 0;
    ShowEditorHelp(mono);
    EXPECT_EQ(platform::PendingKeys(), 2u);
    EXPECT_EQ(platform::ReadKey(), 'a');
    EXPECT_EQ(platform::CurrentWindow(), (platform::WindowRect{25, 32, 75, 47}));
    EXPECT_EQ(platform::CurrentTextColor(), 0);
    EXPECT_EQ(platform::CurrentTextBackground(), 7);
    // The cursor rests on the top left corner.
    EXPECT_EQ(platform::CursorColumn(), 25);
    EXPECT_EQ(platform::CursorRow(), 32);
}

TEST_F(EditorHelpTest, DrawsOverWhateverWasThere) {
    platform::Window(1, 1, 80, 50);
    platform::TextBackground(4);
    // 80 * 49 characters fill rows 1 to 49 and stop short of row 50, so the cursor stays inside
    // the window.
    for (int i = 0; i < 80 * 49; ++i) {
        platform::WriteChar('#');
    }
    platform::PushKey(platform::key::kEnter);
    const std::uint8_t color = 1;
    ShowEditorHelp(color);
    EXPECT_EQ(platform::ScreenRowText(40, 25, 75), kHelpRows[8]);
    EXPECT_EQ(platform::ScreenRowText(40, 24, 24), "#");
    EXPECT_EQ(platform::ScreenRowText(40, 76, 76), "#");
}

}  // namespace
}  // namespace editor
