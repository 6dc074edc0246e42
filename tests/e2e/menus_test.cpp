// The three pull-down menus of the menu bar: where they open, their frames,
// shadows and highlights, and the keys Up, Down, Enter and Esc.
#include <gtest/gtest.h>

#include <string>

#include "e2e/support/e2e_support.h"
#include "e2e/support/shell_expect.h"

namespace e2e {
namespace {

struct MenuCase {
    const char* name;
    std::string openKeys;  // keys that open the menu
    int column;            // screen column of the frame
    std::string item1, item2;
    bool color;
    int highlighted;
};

// Checks a menu of two items: the frame, the shadow, the items and their colours,
// and the cursor to the right of the frame while the menu waits.
void ExpectMenu(const TextSnapshot& snap, const MenuCase& m) {
    const int width = CharCount(m.item1);
    const int x = m.column;
    const std::string frame = m.color ? "E1" : "07";
    const std::string highlight = m.color ? "16" : "70";
    const std::string shadow = m.color ? "01" : "07";
    EXPECT_EQ(snap.Text(x, 3, width + 4), "╔" + Repeat("═", width + 2) + "╗");
    EXPECT_EQ(snap.Text(x, 4, width + 5), "║ " + m.item1 + " ║█");
    EXPECT_EQ(snap.Text(x, 5, width + 5), "║ " + m.item2 + " ║█");
    EXPECT_EQ(snap.Text(x, 6, width + 5), "╚" + Repeat("═", width + 2) + "╝█");
    EXPECT_EQ(snap.Text(x + 1, 7, width + 4), Repeat("█", width + 4));
    // The shadow's corner cells and the column beyond stay as they were.
    EXPECT_EQ(snap.Text(x + width + 4, 3, 2), "▓▓");
    EXPECT_EQ(snap.Text(x + width + 5, 7, 1), "▓");
    EXPECT_EQ(Attrs(snap, x, 3, width + 4), Repeat(frame, width + 4));
    for (int k = 1; k <= 2; ++k) {
        const int row = 3 + k;
        EXPECT_EQ(snap.Attr(x, row), frame);
        EXPECT_EQ(Attrs(snap, x + 1, row, width + 2),
                  Repeat(k == m.highlighted ? highlight : frame, width + 2))
            << "item " << k;
        EXPECT_EQ(snap.Attr(x + width + 3, row), frame);
        EXPECT_EQ(snap.Attr(x + width + 4, row), shadow);
    }
    EXPECT_EQ(Attrs(snap, x + 1, 7, width + 4), Repeat(shadow, width + 4));
    // Frame column w + 5 in frame row 3 (the menu's screen row).
    EXPECT_EQ(snap.cursorColumn, x + width + 4);
    EXPECT_EQ(snap.cursorRow, 5);
    EXPECT_EQ(snap.winX1, x);
    EXPECT_EQ(snap.winY1, 3);
    EXPECT_EQ(snap.winX2, x + width + 5);
    EXPECT_EQ(snap.winY2, 8);  // row + count + 3
    EXPECT_EQ(snap.textColor, m.color ? 1 : 7);
    EXPECT_EQ(snap.backColor, m.color ? 6 : 0);
}

TEST(MenusE2E, EachMenuOpensUnderItsTitle) {
    const MenuCase cases[] = {
        {"Option", "Alt-O", 2, "Color", "Mono ", true, 1},
        {"Option by Ctrl-X", "Ctrl-X", 2, "Color", "Mono ", true, 1},
        {"Tabelle", "Alt-T", 11, "Hefegärung", "xy-Tabelle", true, 1},
        {"Auswertung", "Alt-A", 18, "Hefegärung", "xy-Darst. ", true, 1},
        {"Option in Mono", "Alt-O Down Enter Alt-O", 2, "Color", "Mono ", false, 2},
        {"Tabelle in Mono", "Alt-O Down Enter Alt-T", 11, "Hefegärung", "xy-Tabelle", false, 1},
        {"Auswertung in Mono", "Alt-O Down Enter Alt-A", 18, "Hefegärung", "xy-Darst. ", false, 1},
    };
    for (const MenuCase& m : cases) {
        SCOPED_TRACE(m.name);
        TempDir dir;
        const RunResult run =
            RunPlay(dir.path, m.openKeys + "\nsnap menu\nEsc\nsnap after\nAlt-X\n");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        ExpectMenu(ReadTextSnapshot(dir.path, "menu"), m);
        // Esc leaves the menu and the whole main screen is drawn again.
        ExpectMainScreen(ReadTextSnapshot(dir.path, "after"), m.color);
    }
}

TEST(MenusE2E, UpAndDownWrapAndOtherKeysAreIgnored) {
    TempDir dir;
    const RunResult run = RunPlay(dir.path, R"(Alt-O snap s1
        Down snap s2
        Down snap s3
        Up snap s4
        "q" " " Tab Backspace Left Right Home F1 Ctrl-Right snap s5
        Up snap s6
        Esc snap s7
        Alt-X)");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    struct Step {
        const char* snap;
        int highlighted;
    };
    for (const Step& s : {Step{"s1", 1}, Step{"s2", 2}, Step{"s3", 1}, Step{"s4", 2}, Step{"s5", 2},
                          Step{"s6", 1}}) {
        SCOPED_TRACE(s.snap);
        ExpectMenu(ReadTextSnapshot(dir.path, s.snap),
                   MenuCase{"", "", 2, "Color", "Mono ", true, s.highlighted});
    }
    // Esc after moving to "Mono " keeps Color.
    ExpectMainScreen(ReadTextSnapshot(dir.path, "s7"), true);
}

TEST(MenusE2E, EnterTakesTheHighlightedItem) {
    struct Case {
        const char* name;
        std::string keys;
        bool color;
    };
    const Case cases[] = {
        {"Down Enter chooses Mono", "Alt-O Down Enter", false},
        {"Up wraps to Mono", "Alt-O Up Enter", false},
        {"Down Up Enter keeps Color", "Alt-O Down Up Enter", true},
        {"Mono then Color again", "Alt-O Down Enter Alt-O Up Enter", true},
        {"Esc in Mono keeps Mono", "Alt-O Down Enter Alt-O Up Esc", false},
        {"Mono highlighted next time", "Alt-O Down Enter Alt-O Enter", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const RunResult run = RunPlay(dir.path, c.keys + " snap screen Alt-X");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        ExpectMainScreen(ReadTextSnapshot(dir.path, "screen"), c.color);
    }
}

}  // namespace
}  // namespace e2e
