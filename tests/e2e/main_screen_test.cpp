// The main screen as the program shows it at start, in Color and in Mono,
// and the screen it leaves behind at the end.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/support/e2e_support.h"
#include "e2e/support/shell_expect.h"

namespace e2e {
namespace {

struct ModeCase {
    const char* name;
    std::string script;
    bool color;
    int textColor, backColor;  // the colours the main screen leaves in effect
};

const ModeCase kModes[] = {
    {"color", "snap screen\nAlt-X\n", true, 14, 1},
    {"mono", "Alt-O Down Enter\nsnap screen\nAlt-X\n", false, 0, 7},
};

TEST(MainScreenE2E, FrameMenuBarPicturesAndColours) {
    for (const ModeCase& m : kModes) {
        SCOPED_TRACE(m.name);
        TempDir dir;
        const RunResult run = RunPlay(dir.path, m.script);
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const TextSnapshot snap = ReadTextSnapshot(dir.path, "screen");
        ExpectMainScreen(snap, m.color);
        // The last write was the picture's last row: window column 77, row 45.
        EXPECT_EQ(snap.cursorColumn, 78);
        EXPECT_EQ(snap.cursorRow, 47);
        EXPECT_EQ(snap.winX1, 2);
        EXPECT_EQ(snap.winY1, 3);
        EXPECT_EQ(snap.winX2, 78);
        EXPECT_EQ(snap.winY2, 48);
        EXPECT_EQ(snap.textColor, m.textColor);
        EXPECT_EQ(snap.backColor, m.backColor);
    }
}

TEST(MainScreenE2E, PicturesAreTheSameInBothModes) {
    TempDir dir;
    const RunResult run = RunPlay(dir.path, "snap color Alt-O Down Enter snap mono Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const TextSnapshot color = ReadTextSnapshot(dir.path, "color");
    const TextSnapshot mono = ReadTextSnapshot(dir.path, "mono");
    ASSERT_EQ(color.rows.size(), 50u);
    ASSERT_EQ(mono.rows.size(), 50u);
    for (std::size_t row = 0; row < 50; ++row) {
        EXPECT_EQ(color.rows[row], mono.rows[row]) << "row " << row + 1;
    }
    // Every cell of the emblem is one of the shade characters.
    for (int row = 8; row <= 27; ++row) {
        for (int column = 26; column <= 57; ++column) {
            const std::string ch = color.Text(column, row, 1);
            EXPECT_TRUE(ch == "░" || ch == "▒" || ch == "▓") << column << "," << row << ": " << ch;
        }
    }
}

// Palette indices of the cells (col, row) of a text-mode PNG, 8 x 8 pixels each.
std::set<int> IndicesOf(const IndexedImage& png, int col1, int row1, int col2, int row2) {
    std::set<int> indices;
    for (int y = (row1 - 1) * 8; y < row2 * 8; ++y) {
        for (int x = (col1 - 1) * 8; x < col2 * 8; ++x) {
            indices.insert(png.At(x, y));
        }
    }
    return indices;
}

TEST(MainScreenE2E, PngShowsTheColours) {
    struct Case {
        const char* name;
        std::string script;
        int bar, pattern, titleText, titleBack, emblemText;
    };
    const Case cases[] = {
        {"color", "snap screen Alt-X", 1, 1, 11, 6, 14},
        {"mono", "Alt-O Down Enter snap screen Alt-X", 7, 7, 0, 7, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const RunResult run = RunPlay(dir.path, c.script);
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const IndexedImage png = ReadSnapshotPng(dir.path, "screen");
        ASSERT_EQ(png.width, 640);
        ASSERT_EQ(png.height, 400);
        // Column 79 and the last work row are plain background.
        EXPECT_EQ(IndicesOf(png, 79, 3, 79, 48), std::set<int>{c.bar});
        EXPECT_EQ(IndicesOf(png, 2, 48, 78, 48), std::set<int>{c.pattern});
        EXPECT_EQ(IndicesOf(png, 4, 29, 77, 47), (std::set<int>{c.titleText, c.titleBack}));
        EXPECT_EQ(IndicesOf(png, 26, 8, 57, 27), (std::set<int>{c.emblemText, c.pattern}));
    }
}

TEST(MainScreenE2E, TheEndLeavesTheTwentyFiveLineScreen) {
    TempDir dir;
    const RunResult run = RunPlay(dir.path, "Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const TextSnapshot snap = ReadTextSnapshot(dir.path, "exit");
    ASSERT_EQ(snap.rows.size(), 25u);
    for (std::size_t row = 0; row < 25; ++row) {
        EXPECT_EQ(snap.rows[row], std::string(80, ' ')) << "row " << row + 1;
        EXPECT_EQ(snap.attrs[row], Repeat("70", 80)) << "row " << row + 1;
    }
    EXPECT_EQ(snap.cursorColumn, 1);
    EXPECT_EQ(snap.cursorRow, 1);
    EXPECT_EQ(snap.winX2, 80);
    EXPECT_EQ(snap.winY2, 25);
    EXPECT_EQ(ReadSnapshotPng(dir.path, "exit").width, 640);
}

}  // namespace
}  // namespace e2e
