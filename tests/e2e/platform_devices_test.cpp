// The devices of a scripted run seen from the outside: the graphics snapshot
// and its palette, a machine without graphics, the sound log, and the printer
// file with the typed-ahead timing of the hardcopy.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "e2e/support/e2e_support.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// clang-format off
constexpr std::array<std::uint32_t, 16> kVga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// clang-format on

// From the main screen into the editor of a new fermentation table "probe".
const std::string kOpenEditor = "Alt-T Enter Enter \"probe\" Enter\n";

struct GraphicsCase {
    const char* label;
    const char* choose;    // keys before the evaluation
    std::uint32_t index0;  // what palette index 0 shows: the background
    int frameColor;
};

TEST(PlatformDevicesTest, GraphicsSnapshotIs640x480WithTheBackgroundInIndexZero) {
    const GraphicsCase cases[] = {
        {"Color", "", 0x0000AA, 15},
        {"Mono", "Alt-O Down Enter", 0xFFFFFF, 1},
    };
    for (const GraphicsCase& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        // The same name first in text mode: its .txt must not outlive it.
        const RunResult run = RunPlay(
            dir.path, std::string(c.choose) + " snap graph Alt-A Enter snap graph Esc Alt-X\n");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        EXPECT_FALSE(fs::exists(dir.path / "snaps" / "graph.txt"));
        const IndexedImage image = ReadSnapshotPng(dir.path, "graph");
        ASSERT_EQ(image.width, 640);
        ASSERT_EQ(image.height, 480);
        std::array<std::uint32_t, 16> expected = kVga;
        expected[0] = c.index0;
        EXPECT_EQ(image.palette, expected);
        // The outer frame on the screen's edge, the inner one from (10, 20),
        // and background between them.
        EXPECT_EQ(image.At(0, 0), c.frameColor);
        EXPECT_EQ(image.At(639, 479), c.frameColor);
        EXPECT_EQ(image.At(10, 20), c.frameColor);
        EXPECT_EQ(image.At(629, 469), c.frameColor);
        EXPECT_EQ(image.At(5, 5), 0);
        EXPECT_EQ(image.At(634, 474), 0);
        for (const std::uint8_t index : image.pixels) {
            ASSERT_LT(index, 16);
        }
    }
}

TEST(PlatformDevicesTest, WithoutGraphicsTheEvaluationEndsWithGraphikfehler) {
    TempDir dir;
    RunOptions options;
    options.noGraphics = true;
    const RunResult run = RunPlay(dir.path, "Alt-A Enter Alt-X\n", options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.stdErr, "Graphikfehler\n");
    const TextSnapshot exit = ReadTextSnapshot(dir.path, "exit");
    bool shown = false;
    for (const std::string& row : exit.rows) {
        shown = shown || row.find("Graphikfehler") != std::string::npos;
    }
    EXPECT_TRUE(shown);
}

TEST(PlatformDevicesTest, SoundLogHasEveryToneWithItsVirtualDuration) {
    // Printing without a printer sounds the error tone: three times 220,
    // 1000 and 2000 Hz for 100 ms each.
    TempDir dir;
    RunOptions options;
    options.soundLog = "tones.txt";
    const auto start = std::chrono::steady_clock::now();
    const RunResult run = RunPlay(dir.path, kOpenEditor + "Ctrl-D snap notready\n", options);
    EXPECT_EQ(run.exitCode, 3) << run.stdErr;
    std::string thrice;
    for (int i = 0; i < 3; ++i) {
        thrice += "220 100\n1000 100\n2000 100\n";
    }
    EXPECT_EQ(ReadFile(dir.path / "tones.txt"), thrice);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    const TextSnapshot snap = ReadTextSnapshot(dir.path, "notready");
    bool told = false;
    for (const std::string& row : snap.rows) {
        told = told || row.find("Der Drucker ist nicht bereit") != std::string::npos;
    }
    EXPECT_TRUE(told);
}

TEST(PlatformDevicesTest, ThePrinterFileGetsEveryPrintoutAppended) {
    TempDir dir;
    RunOptions options;
    options.printer = "printer.out";
    const RunResult first = RunPlay(dir.path, kOpenEditor + "Ctrl-D snap printed\n", options);
    EXPECT_EQ(first.exitCode, 3) << first.stdErr;
    const std::string once = ReadFile(dir.path / "printer.out");
    // An empty line first, then the framed table: 27 lines for a fermentation table.
    ASSERT_GE(once.size(), 2u);
    EXPECT_EQ(once.substr(0, 2), "\r\n");
    EXPECT_EQ(std::count(once.begin(), once.end(), '\n'), 27);
    EXPECT_NE(once.find('\xC9'), std::string::npos) << "the frame's corner, code 201";
    EXPECT_EQ(once.find('\f'), std::string::npos);
    const TextSnapshot snap = ReadTextSnapshot(dir.path, "printed");
    for (const std::string& row : snap.rows) {
        EXPECT_EQ(row.find("Der Drucker ist nicht bereit"), std::string::npos);
    }

    fs::remove(dir.path / "probe.hfe");
    const RunResult second = RunPlay(dir.path, kOpenEditor + "Ctrl-D\n", options);
    EXPECT_EQ(second.exitCode, 3) << second.stdErr;
    EXPECT_EQ(ReadFile(dir.path / "printer.out"), once + once);
}

TEST(PlatformDevicesTest, APrinterFileThatCannotBeOpenedIsNotReady) {
    TempDir dir;
    RunOptions options;
    options.printer = "no/such/folder/printer.out";
    const RunResult run = RunPlay(dir.path, kOpenEditor + "Ctrl-D snap notready\n", options);
    EXPECT_EQ(run.exitCode, 3) << run.stdErr;
    const TextSnapshot snap = ReadTextSnapshot(dir.path, "notready");
    bool told = false;
    for (const std::string& row : snap.rows) {
        told = told || row.find("Der Drucker ist nicht bereit") != std::string::npos;
    }
    EXPECT_TRUE(told);
    EXPECT_FALSE(fs::exists(dir.path / "no"));
}

// The hardcopy asks for a key after every stripe of 8 rows: a key typed
// ahead stops it after the first, while a snap holds the key back until the
// hardcopy has finished all 60. The wait lets the evaluation's cursor loop
// start first, which would otherwise take Ctrl-D as its opening key.
TEST(PlatformDevicesTest, HardcopyStopsAtATypedAheadKeyButNotBeforeASnap) {
    const std::string start = "\x1B\x33\x18\x0D\x1B\x78\x31";
    const std::size_t stripe = 9 + 4 + 640 + 2;
    struct Case {
        const char* keys;
        std::size_t bytes;
    };
    const Case cases[] = {
        // The first Esc ends the hardcopy and is used up by it; the second
        // closes the evaluation.
        {"Alt-A Enter wait Ctrl-D Esc Esc Alt-X\n", start.size() + stripe},
        {"Alt-A Enter wait Ctrl-D snap after Esc Alt-X\n", start.size() + 60 * stripe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TempDir dir;
        RunOptions options;
        options.printer = "printer.out";
        const RunResult run = RunPlay(dir.path, c.keys, options);
        EXPECT_EQ(run.exitCode, 0) << run.stdErr;
        const std::string bytes = ReadFile(dir.path / "printer.out");
        EXPECT_EQ(bytes.size(), c.bytes);
        EXPECT_EQ(bytes.substr(0, start.size()), start);
        EXPECT_EQ(bytes.substr(start.size(), 13), std::string(9, ' ') + "\x1BL\x80\x02");
    }
}

}  // namespace
}  // namespace e2e
