// The command loop: the information window, the keys that stand for the
// commands, the key that closes the window acting as the next command, and
// the end of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/support/e2e_support.h"
#include "e2e/support/shell_expect.h"

namespace e2e {
namespace {

void ExpectInfoWindow(const TextSnapshot& snap, bool color) {
    const std::string window = color ? "E4" : "07";
    const std::string shadow = color ? "04" : "07";
    // Frame columns 15..67, rows 10..21; shadow column 68 and row 22.
    EXPECT_EQ(snap.Text(15, 10, 53), "╔" + Repeat("═", 51) + "╗");
    EXPECT_EQ(snap.Text(15, 12, 54),
              "║" + std::string(15, ' ') + "Fermentalyskopie" + std::string(20, ' ') + "║█");
    EXPECT_EQ(snap.Text(15, 21, 54), "╚" + Repeat("═", 51) + "╝█");
    EXPECT_EQ(snap.Text(16, 22, 53), Repeat("█", 53));
    EXPECT_EQ(snap.Text(30, 15, 24), "Auswertung von Versuchen");
    EXPECT_EQ(snap.Text(33, 16, 17), "zur Hefegärung im");
    EXPECT_EQ(snap.Text(33, 17, 18), "Biologieunterricht");
    EXPECT_EQ(snap.Text(27, 18, 29), "Fermentalyskopie  Version 1.0");
    for (int row : {11, 13, 14, 19, 20}) {
        EXPECT_EQ(snap.Text(16, row, 51), std::string(51, ' ')) << "row " << row;
    }
    for (int row = 10; row <= 21; ++row) {
        EXPECT_EQ(Attrs(snap, 15, row, 53), Repeat(window, 53)) << "row " << row;
    }
    for (int row = 11; row <= 21; ++row) {
        EXPECT_EQ(snap.Attr(68, row), shadow) << "row " << row;
    }
    EXPECT_EQ(Attrs(snap, 16, 22, 53), Repeat(shadow, 53));
    // What lies under the window's last column and row is untouched.
    EXPECT_EQ(snap.Text(68, 10, 1), "▓");
    EXPECT_EQ(snap.Text(15, 22, 1), "▓");
    // (row 23 beside the emblem, which runs from column 26 to 57)
    EXPECT_EQ(snap.Text(15, 23, 11), Repeat("▓", 11));
    EXPECT_EQ(snap.Text(58, 23, 12), Repeat("▓", 12));
    EXPECT_EQ(snap.winX1, 16);
    EXPECT_EQ(snap.winY1, 11);
    EXPECT_EQ(snap.winX2, 66);
    EXPECT_EQ(snap.winY2, 20);
    EXPECT_EQ(snap.textColor, color ? 14 : 0);
    EXPECT_EQ(snap.backColor, color ? 4 : 7);
}

TEST(CommandLoopE2E, InfoWindowByAltIAndCtrlW) {
    struct Case {
        const char* name;
        std::string keys;
        bool color;
    };
    const Case cases[] = {
        {"Alt-I", "Alt-I", true},
        {"Ctrl-W", "Ctrl-W", true},
        {"Alt-I in Mono", "Alt-O Down Enter Alt-I", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const RunResult run = RunPlay(dir.path, c.keys + " snap info Esc snap after Alt-X");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        ExpectInfoWindow(ReadTextSnapshot(dir.path, "info"), c.color);
        // Esc closes the window; the main screen is drawn again and Esc does nothing.
        ExpectMainScreen(ReadTextSnapshot(dir.path, "after"), c.color);
    }
}

TEST(CommandLoopE2E, TheKeyClosingTheInfoWindowIsTheNextCommand) {
    struct Case {
        const char* name;
        std::string keys;  // after the info window is shown
        int exitCode;
        bool menuShown;  // the Option menu is open at the snapshot "next"
    };
    const Case cases[] = {
        {"Alt-O opens the Option menu", "Alt-O snap next Esc Alt-X", 0, true},
        {"Ctrl-X opens the Option menu", "Ctrl-X snap next Esc Alt-X", 0, true},
        {"Alt-X ends the program", "Alt-X", 0, false},
        {"minus ends the program", "\"-\"", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const RunResult run = RunPlay(dir.path, "Alt-I wait " + c.keys);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.stdErr;
        if (c.menuShown) {
            const TextSnapshot snap = ReadTextSnapshot(dir.path, "next");
            // The info window is gone: the main screen with the Option menu over it.
            EXPECT_EQ(snap.Text(2, 4, 10), "║ Color ║█");
            EXPECT_EQ(snap.Text(15, 12, 11), Repeat("▓", 11));
            EXPECT_EQ(snap.Text(58, 21, 11), Repeat("▓", 11));
            EXPECT_EQ(snap.rows[0],
                      "  Option  Tabelle Auswertung" + std::string(45, ' ') + " Info  ");
        } else {
            EXPECT_EQ(ReadTextSnapshot(dir.path, "exit").rows.size(), 25u);
        }
    }
}

TEST(CommandLoopE2E, EndKeysAndKeysWithoutACommand) {
    struct Case {
        const char* name;
        std::string script;
        int exitCode;
    };
    const Case cases[] = {
        {"Alt-X", "Alt-X", 0},
        {"plain minus", "\"-\"", 0},
        {"Alt-X after a menu", "Alt-O Esc Alt-X", 0},
        // Keys that are no command leave the loop idle; the script then runs out.
        {"no command", "\"a\" Enter Esc Space Alt-B Up F1 \"t\" Ctrl-A", 3},
        {"end key typed ahead of more keys", "\"-\" Alt-O", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const RunResult run = RunPlay(dir.path, c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.stdErr;
        const TextSnapshot exit = ReadTextSnapshot(dir.path, "exit");
        if (c.exitCode == 0) {
            EXPECT_EQ(exit.rows.size(), 25u);
        } else {
            ASSERT_EQ(exit.rows.size(), 50u);
            ExpectMainScreen(exit, true);
        }
    }
}

TEST(CommandLoopE2E, IdleLoopKeepsTheMainScreen) {
    TempDir dir;
    const RunResult run = RunPlay(dir.path, "snap first \"a\" Alt-B Enter snap second Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const TextSnapshot first = ReadTextSnapshot(dir.path, "first");
    const TextSnapshot second = ReadTextSnapshot(dir.path, "second");
    EXPECT_EQ(first.rows, second.rows);
    EXPECT_EQ(first.attrs, second.attrs);
    ExpectMainScreen(second, true);
}

TEST(CommandLoopE2E, PlainCodesRunTheActionsWithoutTheirMenus) {
    TempDir dir;
    // Ctrl-^ (30) goes straight to the evaluation, Ctrl-T (20) straight to the
    // table edit, which without a chosen file does nothing.
    const RunResult run =
        RunPlay(dir.path, "Ctrl-^ snap graph Esc snap after Ctrl-T snap table Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const IndexedImage graph = ReadSnapshotPng(dir.path, "graph");
    EXPECT_EQ(graph.width, 640);
    EXPECT_EQ(graph.height, 480);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "snaps" / "graph.txt"));
    ExpectMainScreen(ReadTextSnapshot(dir.path, "after"), true);
    ExpectMainScreen(ReadTextSnapshot(dir.path, "table"), true);
}

}  // namespace
}  // namespace e2e
