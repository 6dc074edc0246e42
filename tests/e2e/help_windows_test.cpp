// F1 on the main screen and in the evaluations, where it did nothing before:
// a help window with the screen's keys in the style of the editor's, closed
// by any key, and the screen below as it was.
#include <gtest/gtest.h>

#include <string>

#include "e2e/support/e2e_support.h"
#include "e2e/support/glyph_reader.h"
#include "e2e/support/readings.h"
#include "e2e/support/sheet_fixture.h"
#include "e2e/support/shell_expect.h"

namespace {

// The help window of the main screen: screen columns 15..65, rows 12..27.
constexpr int kMainHelpColumn = 15;
constexpr int kMainHelpRow = 12;

// On the graphics screen the window is 51 x 16 cells of 8 x 8 pixels, centred.
constexpr int kHelpLeft = 116;
// Both origins follow from centring 51 x 16 cells on a 640 x 480 screen: 51 * 8 = 408 gives (640 -
// 408) / 2 = 116, and 16 * 8 = 128 gives (480 - 128) / 2 = 176. A change to the window's size
// moves both.
constexpr int kHelpTop = 176;

// The snapshot's raw bytes, undecoded, so equality means identical files. The name needs its
// extension, .txt or .png.
std::string Snap(const e2e::TempDir& dir, const std::string& name) {
    return e2e::ReadFile(dir.path / "snaps" / name);
}

TEST(HelpWindowsE2E, MainScreenHelpListsTheKeysInTheEditorHelpsColours) {
    struct Case {
        const char* name;
        const char* before;
        bool color;
    };
    // An empty `before` only puts a blank line at the head of the script, so Color runs in the
    // mode the program starts in.
    for (const Case& c : {Case{"Color", "", true}, Case{"Mono", "Alt-O Down Enter", false}}) {
        SCOPED_TRACE(c.name);
        e2e::TempDir dir;
        const e2e::RunResult run =
            e2e::RunPlay(dir.path, std::string(c.before) + "\nF1\nsnap help\nAlt-X\n");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const e2e::TextSnapshot help = e2e::ReadTextSnapshot(dir.path, "help");
        const int x = kMainHelpColumn;
        const int y = kMainHelpRow;
        // Widths count characters, not bytes: two corners and 49 bars make 51 cells, though each
        // takes three bytes in UTF-8.
        EXPECT_EQ(help.Text(x, y, 51), "╔" + e2e::Repeat("═", 49) + "╗");
        EXPECT_EQ(help.Text(x, y + 1, 51),
                  "║" + std::string(18, ' ') + "Hilfe" + std::string(26, ' ') + "║");
        EXPECT_EQ(help.Text(x + 4, y + 4, 36), "<Alt>+<O>    Option: Color oder Mono");
        EXPECT_EQ(help.Text(x + 4, y + 5, 40), "<Alt>+<T>    Tabelle öffnen oder anlegen");
        EXPECT_EQ(help.Text(x + 4, y + 8, 29), "<Alt>+<X>    Programm beenden");
        EXPECT_EQ(help.Text(x + 6, y + 9, 26), "↑↓         Auswahl im Menü");
        EXPECT_EQ(help.Text(x, y + 14, 51), "╚" + e2e::Repeat("═", 49) + "╝");
        EXPECT_EQ(help.Text(x + 1, y + 15, 19), "<ESC> Hilfe beenden");
        // Two hex digits per cell, text colour first, then background: E5 is 14 on 5, 07 is 0 on
        // 7.
        const std::string colors = c.color ? "E5" : "07";
        // Sixteen rows, one more than the frame has: the line with <ESC> below the bottom border
        // belongs to the window too.
        for (int row = y; row < y + 16; ++row) {
            EXPECT_EQ(e2e::Attrs(help, x, row, 51), e2e::Repeat(colors, 51)) << "row " << row;
        }
        EXPECT_EQ(help.cursorColumn, x);
        EXPECT_EQ(help.cursorRow, y);
    }
}

// The closing key is passed on here, unlike in the evaluations. F1 Alt-O must therefore give the
// same menu as Alt-O alone, and the last F1 Alt-X must end the program with no second Alt-X in the
// script.
TEST(HelpWindowsE2E, TheKeyThatClosesTheMainScreenHelpIsTheNextCommand) {
    e2e::TempDir dir;
    const e2e::RunResult run =
        e2e::RunPlay(dir.path,
                     "snap before\nF1 Esc\nsnap after\nF1 Alt-O\nsnap menu\nEsc\nAlt-O\n"
                     "snap direct\nEsc\nF1 Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    EXPECT_EQ(Snap(dir, "after.txt"), Snap(dir, "before.txt"));
    EXPECT_EQ(Snap(dir, "after.png"), Snap(dir, "before.png"));
    EXPECT_EQ(Snap(dir, "menu.txt"), Snap(dir, "direct.txt"));
}

struct GraphicsHelpCase {
    const char* name;
    std::string toScreen;
    std::string firstKeyLine;  // the first key line of the window ...
    int lineColumn;            // ... at this window column and row (1-based)
    int lineRow;
};

TEST(HelpWindowsE2E, EvaluationHelpShowsItsKeysAndPutsThePictureBack) {
    // The expected lines hold one byte per glyph, so size() is also their width in cells; \x1A is
    // the code of the right arrow.
    const GraphicsHelpCase cases[] = {
        {"fermentation course", "Alt-T Enter Down Enter Esc Alt-A Enter PgUp",
         "\x1A          Cursor einen Schritt nach rechts", 7, 5},
        {"xy plot", "Alt-A Down Enter", "<Strg>+<D>   Ausdruck des Bildschirms", 5, 6},
    };
    for (const GraphicsHelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::TempDir dir;
        e2e::WriteSheetFile(dir.path, "versuch.hfe",
                            e2e::FermentationRecord(e2e::kVol25, e2e::kVol35));
        // Each closing key is used up: Esc and t would leave the screen, and
        // Right would move the cursor.
        const e2e::RunResult run =
            e2e::RunPlay(dir.path, c.toScreen +
                                       "\nsnap before\nF1\nsnap help\nEsc\nsnap esc\n"
                                       "F1 Right\nsnap right\nF1 \"t\"\nsnap t\nEsc Alt-X\n");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const e2e::IndexedImage help = e2e::ReadSnapshotPng(dir.path, "help");
        const e2e::ImagePixels pixels{help};
        EXPECT_EQ(e2e::ReadGlyphs(pixels, kHelpLeft + 19 * 8, kHelpTop + 8, 5, 14), "Hilfe");
        // Window cells are 1-based and pixels 0-based, hence the - 1: column 7, row 5 starts at
        // pixel (116 + 48, 176 + 32) = (164, 208).
        EXPECT_EQ(e2e::ReadGlyphs(pixels, kHelpLeft + (c.lineColumn - 1) * 8,
                                  kHelpTop + (c.lineRow - 1) * 8,
                                  static_cast<int>(c.firstKeyLine.size()), 14),
                  c.firstKeyLine);
        EXPECT_EQ(e2e::ReadGlyphs(pixels, kHelpLeft + 8, kHelpTop + 15 * 8, 19, 14),
                  "<ESC> Hilfe beenden");
        // A pixel in window column 46, row 3, clear of text, shows the background.
        EXPECT_EQ(help.At(kHelpLeft + 45 * 8, kHelpTop + 2 * 8 + 3), 5);  // Magenta
        // The window's last pixel, (523, 303), shows that the fill reaches the bottom right
        // corner.
        EXPECT_EQ(help.At(kHelpLeft + 407, kHelpTop + 127), 5);
        // Equal PNG bytes prove that the picture is restored and that the closing key did nothing
        // further. EXPECT_TRUE keeps the binary data out of a failure message.
        for (const char* after : {"esc.png", "right.png", "t.png"}) {
            EXPECT_TRUE(Snap(dir, after) == Snap(dir, "before.png")) << after;
        }
    }
}

TEST(HelpWindowsE2E, MonoEvaluationHelpIsBlueOnLightGray) {
    e2e::TempDir dir;
    // Two Escs are needed: the first is used up closing the help, the second leaves the plot for
    // the main screen, where Alt-X ends the program.
    const e2e::RunResult run =
        e2e::RunPlay(dir.path, "Alt-O Down Enter Alt-A Down Enter F1\nsnap help\nEsc Esc Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::IndexedImage help = e2e::ReadSnapshotPng(dir.path, "help");
    EXPECT_EQ(e2e::ReadGlyphs(e2e::ImagePixels{help}, kHelpLeft + 19 * 8, kHelpTop + 8, 5, 1),
              "Hilfe");
    // The same background pixel as in the colour test, now 7; the text above is read in colour 1,
    // whereas the main screen's Mono help has text colour 0.
    EXPECT_EQ(help.At(kHelpLeft + 45 * 8, kHelpTop + 2 * 8 + 3), 7);
}

}  // namespace
