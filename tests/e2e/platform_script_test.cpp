// The scripted run from the outside: bad scripts, the end of a script, the
// snapshot files and the exit snapshot, driven through the real program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/e2e_support.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// It has no line end of its own: one test compares all of standard error with this text plus "\n",
// another only searches for it, so a new wording in the program has to be repeated here.
const std::string kScriptEnded = "script ended while the program waited for a key";

struct BadScript {
    const char* script;
    const char* where;  // "script.keys:LINE:"
    const char* word;
};

// clang-format off
const BadScript kBadScripts[] = {
    {"Alt-T\n  Esc Fooo\nAlt-X\n",      "script.keys:2:", "Fooo"},
    {"snap first\n\"unclosed\nAlt-X\n", "script.keys:2:", "\"unclosed"},
    {"# comment\n\nbyte 300\n",          "script.keys:3:", "byte 300"},
    {"\"20 €\"\n",                       "script.keys:1:", "\"20 €\""},
    {"Alt-X snap ../outside\n",          "script.keys:1:", "snap ../outside"},
};
// clang-format on

TEST(PlatformScriptTest, ABadWordEndsWithCode2BeforeAnythingIsShown) {
    // A folder of its own for each script, so that files left by one case cannot decide the next.
    for (const BadScript& bad : kBadScripts) {
        TempDir dir;
        const RunResult run = RunPlay(dir.path, bad.script);
        EXPECT_EQ(run.exitCode, 2) << bad.script;
        EXPECT_NE(run.stdErr.find(bad.where), std::string::npos) << run.stdErr;
        EXPECT_NE(run.stdErr.find(bad.word), std::string::npos) << run.stdErr;
        // Not even the snapshots before the bad word, nor the exit snapshot.
        EXPECT_FALSE(fs::exists(dir.path / "snaps")) << bad.script;
        // From the folder "snaps", the name "../outside" leads back up to dir.path, so this is
        // where the picture of the last script would land.
        EXPECT_FALSE(fs::exists(dir.path / "outside.png"));
    }
}

// In each case one argument cannot be used and the others can: a missing script, a folder as
// script, a plain file as snapshot folder, a sound log below a folder that is missing. The message
// must name that argument.
TEST(PlatformScriptTest, AScriptOrFolderThatCannotBeUsedEndsWithCode2) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    const Case cases[] = {
        {{"--play", "nothing.keys", "--snapshots", "snaps"}, "nothing.keys"},
        {{"--play", "folder", "--snapshots", "snaps"}, "folder"},
        {{"--play", "ok.keys", "--snapshots", "plain.file"}, "plain.file"},
        {{"--play", "ok.keys", "--snapshots", "snaps", "--sound-log", "folder/no/log"},
         "folder/no/log"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // All three entries are made for every case, though a case uses only some of them.
        // "folder" is there but "folder/no" is not, so the sound log fails on the missing middle
        // part of its path.
        fs::create_directory(dir.path / "folder");
        WriteFile(dir.path / "plain.file", "");
        WriteFile(dir.path / "ok.keys", "snap shown Alt-X\n");
        const RunResult run = RunProgram(dir.path, c.args);
        EXPECT_EQ(run.exitCode, 2) << c.named;
        EXPECT_NE(run.stdErr.find(c.named), std::string::npos) << run.stdErr;
        // This matters most for the sound log case: its script and snapshot folder are usable, and
        // still no snapshot folder may be left behind.
        EXPECT_FALSE(fs::exists(dir.path / "snaps")) << c.named;
    }
}

TEST(PlatformScriptTest, RunningOutOfWordsEndsWithCode3AndAnExitSnapshot) {
    TempDir dir;
    const RunResult run = RunPlay(dir.path, "snap idle\n");
    EXPECT_EQ(run.exitCode, 3);
    // An exact comparison, so the program may write nothing else to standard error on this way
    // out.
    EXPECT_EQ(run.stdErr, kScriptEnded + "\n");
    // The program sat idle on its main screen, so both show the same.
    const TextSnapshot idle = ReadTextSnapshot(dir.path, "idle");
    const TextSnapshot exit = ReadTextSnapshot(dir.path, "exit");
    // Two empty snapshots would compare equal, so the number of rows is settled before the
    // comparison. It also shows that the program was still in its mode of 50 rows.
    ASSERT_EQ(exit.rows.size(), 50u);
    EXPECT_EQ(exit.rows, idle.rows);
    EXPECT_EQ(exit.attrs, idle.attrs);
    EXPECT_TRUE(fs::exists(dir.path / "snaps" / "exit.png"));
}

// A script of one comment holds no word at all, so the program ends at its first wait for a key.
// The menu bar in the exit snapshot proves that the screen was drawn before that wait.
TEST(PlatformScriptTest, AnEmptyScriptStillShowsTheScreenTheProgramWaitedOn) {
    TempDir dir;
    const RunResult run = RunPlay(dir.path, "# nothing to type\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.stdErr.find(kScriptEnded), std::string::npos) << run.stdErr;
    const TextSnapshot exit = ReadTextSnapshot(dir.path, "exit");
    ASSERT_EQ(exit.rows.size(), 50u);
    // Text takes column, row and length, counted from 1: the 28 characters are 2 blanks, 6
    // letters, 2 blanks, 7 letters, 1 blank and 10 letters.
    EXPECT_EQ(exit.Text(1, 1, 28), "  Option  Tabelle Auswertung");
}

TEST(PlatformScriptTest, TextSnapshotHasHeaderFiftyRowsAndFiftyAttributeRows) {
    TempDir dir;
    const RunResult run = RunPlay(dir.path, "snap main Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const std::string text = ReadFile(dir.path / "snaps" / "main.txt");
    // back() on an empty string is undefined, so the test has to stop here if nothing was read.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const TextSnapshot main = ReadTextSnapshot(dir.path, "main");
    ASSERT_EQ(main.rows.size(), 50u);
    ASSERT_EQ(main.attrs.size(), 50u);
    for (int row = 1; row <= 50; ++row) {
        // Two hexadecimal digits for each of the 80 columns make 160. Rows count from 1 on the
        // screen but from 0 in the vector, hence the row - 1.
        EXPECT_EQ(main.attrs[static_cast<std::size_t>(row - 1)].size(), 160u) << "row " << row;
        EXPECT_EQ(
            main.attrs[static_cast<std::size_t>(row - 1)].find_first_not_of("0123456789ABCDEF"),
            std::string::npos)
            << "row " << row;
        EXPECT_EQ(main.Text(1, row, 80).empty(), false) << "row " << row << " has 80 characters";
    }
    // The menu bar with its hot letters, and the double border below it.
    EXPECT_EQ(main.Text(1, 1, 28), "  Option  Tabelle Auswertung");
    EXPECT_EQ(main.Text(74, 1, 7), " Info  ");
    // The first digit is the text colour and the second the background: E1 is 14 on 1. The columns
    // follow from the text above: "O" stands after two blanks in column 3, and "T" in column 11
    // after "Option" and two more blanks.
    EXPECT_EQ(main.Attr(2, 1), "E1");
    EXPECT_EQ(main.Attr(3, 1), "C1");   // the hot "O", LightRed on Blue
    EXPECT_EQ(main.Attr(11, 1), "C1");  // "T"
    EXPECT_EQ(main.Attr(12, 1), "E1");
    EXPECT_EQ(main.Attr(75, 1), "C1");  // the "I" of "Info"
    std::string topBorder = "╔";
    // The sign takes several bytes in UTF-8, so it is appended as a string; std::string(78, c)
    // repeats only a single char. With the two corners the 78 signs fill the 80 columns.
    for (int i = 0; i < 78; ++i) {
        topBorder += "═";
    }
    EXPECT_EQ(main.Text(1, 2, 80), topBorder + "╗");
    EXPECT_EQ(main.Text(1, 49, 1), "╚");
    EXPECT_EQ(main.Text(80, 49, 1), "╝");
    EXPECT_EQ(main.Text(2, 50, 7), " Exit  ");
    EXPECT_EQ(main.Attr(4, 50), "C1");  // the "x" of "Exit"
    // MenuBar leaves the work area as the window.
    EXPECT_EQ(main.winX1, 2);
    // Rows 3 to 48 lie just inside the border rows 2 and 49.
    EXPECT_EQ(main.winY1, 3);
    EXPECT_EQ(main.winX2, 78);
    EXPECT_EQ(main.winY2, 48);
}

TEST(PlatformScriptTest, PngShowsEveryCellInItsTwoColours) {
    TempDir dir;
    const RunResult run = RunPlay(dir.path, "Alt-T snap menu Esc Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const TextSnapshot text = ReadTextSnapshot(dir.path, "menu");
    const IndexedImage png = ReadSnapshotPng(dir.path, "menu");
    // Each cell is 8 by 8 pixels: 80 columns give 640 and 50 rows give 400.
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 400);
    const std::array<std::uint32_t, 16> vga = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    // The pixels below are compared as palette indexes, not as colours. Only with this palette, in
    // this order, does index 14 mean the same yellow as the attribute digit E.
    EXPECT_EQ(png.palette, vga);
    int blanks = 0;
    int blocks = 0;
    for (int row = 1; row <= 50; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const std::string attr = text.Attr(col, row);
            // The attribute "E1" gives fg 14 and bg 1.
            const int fg = std::stoi(attr.substr(0, 1), nullptr, 16);
            const int bg = std::stoi(attr.substr(1, 1), nullptr, 16);
            const std::string ch = text.Text(col, row, 1);
            int fgPixels = 0;
            int bgPixels = 0;
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    // Cells count from 1 and pixels from 0: the cell in column 2, row 1 covers x 8
                    // to 15 and y 0 to 7.
                    const int index = png.At((col - 1) * 8 + x, (row - 1) * 8 + y);
                    fgPixels += index == fg ? 1 : 0;
                    bgPixels += index == bg ? 1 : 0;
                    // An ASSERT, so that a wrong picture stops at its first stray pixel and does
                    // not report up to 256000 of them.
                    ASSERT_TRUE(index == fg || index == bg)
                        << "cell " << col << "," << row << " pixel " << x << "," << y;
                }
            }
            // With equal colours every pixel would count for both, and the check would hold
            // whatever was drawn. Such cells are left out, so blanks and blocks count only cells
            // that prove something.
            if (ch == " " && fg != bg) {
                EXPECT_EQ(bgPixels, 64) << "blank at " << col << "," << row;
                ++blanks;
            }
            if (ch == "█" && fg != bg) {
                EXPECT_EQ(fgPixels, 64) << "block at " << col << "," << row;
                ++blocks;
            }
            // A double line fills neither all of its cell nor none of it, so both colours must
            // occur. This catches a glyph drawn as a blank or as a full block.
            if (ch == "═" && fg != bg) {
                EXPECT_GT(fgPixels, 0) << col << "," << row;
                EXPECT_GT(bgPixels, 0) << col << "," << row;
            }
        }
    }
    // The bar's blanks and the menu's shadow were both there to check.
    EXPECT_GT(blanks, 0);
    EXPECT_GT(blocks, 0);
}

TEST(PlatformScriptTest, TheExitSnapshotShowsTextMode3AfterAltX) {
    TempDir dir;
    const RunResult run = RunPlay(dir.path, "Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const TextSnapshot exit = ReadTextSnapshot(dir.path, "exit");
    // Leaving by Alt-X puts the screen back to 25 rows, while a script that runs out leaves the 50
    // rows of the running program.
    ASSERT_EQ(exit.rows.size(), 25u);
    EXPECT_EQ(exit.Text(1, 1, 80), std::string(80, ' '));
    EXPECT_EQ(exit.cursorColumn, 1);
    EXPECT_EQ(exit.cursorRow, 1);
    EXPECT_EQ(exit.winX2, 80);
    EXPECT_EQ(exit.winY2, 25);
    EXPECT_EQ(exit.textColor, 7);
    EXPECT_EQ(exit.backColor, 0);
    const IndexedImage png = ReadSnapshotPng(dir.path, "exit");
    EXPECT_EQ(png.width, 640);
    // 25 rows of 8 pixels; the width stays at 80 times 8.
    EXPECT_EQ(png.height, 200);
}

TEST(PlatformScriptTest, KeysAfterTheEndAreNotAnError) {
    // The program ends on Alt-X; the words after it are never used.
    TempDir dir;
    // The left-over words are well formed, so the test is about words that remain and not about a
    // bad one.
    const RunResult run = RunPlay(dir.path, "Alt-X Alt-T \"more\" snap never\n");
    EXPECT_EQ(run.exitCode, 0) << run.stdErr;
    EXPECT_FALSE(fs::exists(dir.path / "snaps" / "never.png"));
    EXPECT_TRUE(fs::exists(dir.path / "snaps" / "exit.png"));
}

TEST(PlatformScriptTest, SnapshotsGoIntoTheFolderGivenOrTheCurrentOne) {
    TempDir dir;
    WriteFile(dir.path / "s.keys", "snap here Alt-X\n");
    // Neither "deeper" nor "still" exists yet, so the program has to create both levels.
    const RunResult nested =
        RunProgram(dir.path, {"--play", "s.keys", "--snapshots", "deeper/still"});
    EXPECT_EQ(nested.exitCode, 0) << nested.stdErr;
    EXPECT_TRUE(fs::exists(dir.path / "deeper" / "still" / "here.png"));
    EXPECT_TRUE(fs::exists(dir.path / "deeper" / "still" / "here.txt"));
    // Without --snapshots the files land beside the script. The first run wrote two levels deeper,
    // so its files cannot make these checks pass.
    const RunResult plain = RunProgram(dir.path, {"--play", "s.keys"});
    EXPECT_EQ(plain.exitCode, 0) << plain.stdErr;
    EXPECT_TRUE(fs::exists(dir.path / "here.png"));
    EXPECT_TRUE(fs::exists(dir.path / "exit.txt"));
}

// The script is read as the run goes: from a file and from a pipe, which
// cannot be read twice, the same words reach the program, a word's argument
// on the next line included.
TEST(PlatformScriptTest, AScriptFromAPipeRunsAsFromAFile) {
    // The first "snap" has its name on the next line. The 2000 repeats of 11 characters add 22000,
    // far more than a buffer of 4096 bytes holds at once.
    const std::string script =
        "Alt-T Enter Enter \"pipe\" Enter \"1.5\" Down snap\n typed Esc\n"
        "# a long run of keys\n" +
        Repeat("Right Left ", 2000) + "\nsnap\nafter Alt-X\n";
    TempDir fromFile;
    const RunResult file = RunPlay(fromFile.path, script);
    ASSERT_EQ(file.exitCode, 0) << file.stdErr;

    TempDir fromPipe;
    const fs::path fifo = fromPipe.path / "script.fifo";
    // This has to be checked before the thread starts: leaving the test with a thread not yet
    // joined would end the whole test program.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until someone opens it for reading, so the writer needs a
    // thread of its own beside the run. The temporary stream closes at the end of the statement,
    // which gives the reader its end of file.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << script; });
    const RunResult pipe =
        RunProgram(fromPipe.path, {"--play", "script.fifo", "--snapshots", "snaps"});
    // Joined before the next ASSERT, which may leave the test early.
    writer.join();
    ASSERT_EQ(pipe.exitCode, 0) << pipe.stdErr;
    for (const char* name : {"typed", "after", "exit"}) {
        EXPECT_EQ(ReadFile(fromPipe.path / "snaps" / (std::string(name) + ".txt")),
                  ReadFile(fromFile.path / "snaps" / (std::string(name) + ".txt")))
            << name;
    }
    // Equal files alone would not show that the keys had any effect; the typed number on the
    // screen does.
    EXPECT_TRUE(ScreenShows(ReadTextSnapshot(fromPipe.path, "typed"), "1.5"));
}

}  // namespace
}  // namespace e2e
