// The real window under a virtual X server: keys typed with xdotool must give
// the same picture as the same keys in a scripted run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/window_fixture.h"

namespace {

namespace fs = std::filesystem;
using e2e::Child;
using e2e::Shell;
using e2e::WindowTest;

std::vector<unsigned char> ReadRgb(const fs::path& png, int& width, int& height) {
    const fs::path raw = png.string() + ".rgb";
    const fs::path size = png.string() + ".size";
    Shell("identify -format '%w %h' '" + png.string() + "' > '" + size.string() + "'");
    std::ifstream sizes(size);
    sizes >> width >> height;
    Shell("convert '" + png.string() + "' -depth 8 rgb:'" + raw.string() + "'");
    const std::string bytes = e2e::ReadFile(raw);
    return {bytes.begin(), bytes.end()};
}

// The pixels of a screenshot of the window that differ from the snapshot
// NAME of a scripted run in dir, and the first of them in words. The cell of
// the blinking cursor is left out: it is never in a snapshot.
int WindowMismatches(const fs::path& dir, const fs::path& shot, const std::string& name,
                     std::string& first) {
    const e2e::IndexedImage snap = e2e::ReadSnapshotPng(dir, name);
    // The graphics screen has no text and no text cursor.
    const bool textMode = fs::exists(dir / "snaps" / (name + ".txt"));
    const e2e::TextSnapshot text =
        textMode ? e2e::ReadTextSnapshot(dir, name) : e2e::TextSnapshot{};
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> rgb = ReadRgb(shot, width, height);
    EXPECT_EQ(rgb.size(), static_cast<size_t>(width * height * 3));
    const int scale = std::min(width / snap.width, height / snap.height);
    EXPECT_GE(scale, 1);
    if (rgb.size() != static_cast<size_t>(width * height * 3) || scale < 1) {
        return -1;
    }
    const int offsetX = (width - snap.width * scale) / 2;
    const int offsetY = (height - snap.height * scale) / 2;
    int mismatches = 0;
    for (int y = 0; y < snap.height; ++y) {
        for (int x = 0; x < snap.width; ++x) {
            if (textMode && x / 8 + 1 == text.cursorColumn && y / 8 + 1 == text.cursorRow) {
                continue;
            }
            const std::uint32_t want = snap.palette[static_cast<size_t>(snap.At(x, y))];
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const size_t at = static_cast<size_t>(
                        ((offsetY + y * scale + dy) * width + offsetX + x * scale + dx) * 3);
                    const std::uint32_t got = (std::uint32_t{rgb[at]} << 16) |
                                              (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
                    if (got != want) {
                        if (mismatches == 0) {
                            char buffer[120];
                            std::snprintf(buffer, sizeof buffer,
                                          "first at snapshot pixel (%d, %d): %06X, want %06X", x, y,
                                          got, want);
                            first = buffer;
                        }
                        ++mismatches;
                    }
                }
            }
        }
    }
    return mismatches;
}

TEST_F(WindowTest, MonoMainScreenMatchesTheScriptedRun) {
    Child program;
    std::string windowId;
    ASSERT_NO_FATAL_FAILURE(StartProgram(program, windowId));
    ASSERT_EQ(Shell(Env() + "xdotool key --window " + windowId + " alt+o Down Return"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const fs::path shot = dir.path / "window.png";
    ASSERT_EQ(Shell(Env() + "import -window " + windowId + " '" + shot.string() + "'"), 0);
    // The program may end on the key press, before xdotool sends the release
    // to the window that is gone by then: only the program's exit counts.
    Shell(Env() + "xdotool key --window " + windowId + " alt+x 2>/dev/null");
    EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 0);

    const e2e::RunResult scripted = e2e::RunPlay(dir.path, "Alt-O Down Enter snap mono Alt-X");
    ASSERT_EQ(scripted.exitCode, 0) << scripted.stdErr;
    std::string first;
    EXPECT_EQ(WindowMismatches(dir.path, shot, "mono", first), 0) << first;
}

// The window hands the display only what changed since its last present: a
// menu opened and closed, a table typed into and its cursor moved leave the
// window showing what the scripted run's snapshot shows, pixel for pixel,
// in the text screen and on the fermentation course with its read-out.
TEST_F(WindowTest, PresentingOnlyWhatChangedLeavesTheWholePicture) {
    struct Case {
        std::string keys;    // for xdotool, one at a time
        std::string script;  // the same for the scripted run
        std::string name;
    };
    const std::vector<Case> cases = {
        {"alt+t Escape alt+t Return Return w i n Return 1 Down 2 Down 3 Up Up Tab 4 Down Right",
         "Alt-T Esc Alt-T Enter Enter \"win\" Enter \"1\" Down \"2\" Down \"3\" Up Up Tab "
         "\"4\" Down Right",
         "editor"},
        {"alt+t Return Return c Return 0 Down 3 Down 7 Tab 0 Down 5 Down 9 alt+a Return Right "
         "Right "
         "Right Page_Up Right Left",
         "Alt-T Enter Enter \"c\" Enter \"0\" Down \"3\" Down \"7\" Tab \"0\" Down \"5\" Down "
         "\"9\" Alt-A Enter Right Right Right PgUp Right Left",
         "course"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Child program;
        std::string windowId;
        ASSERT_NO_FATAL_FAILURE(StartProgram(program, windowId));
        ASSERT_EQ(Shell(Env() + "xdotool key --window " + windowId + " --delay 60 " + c.keys), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        const fs::path shot = dir.path / (c.name + ".png");
        ASSERT_EQ(Shell(Env() + "import -window " + windowId + " '" + shot.string() + "'"), 0);
        program.Stop();

        const e2e::TempDir scriptedDir;
        const e2e::RunResult scripted =
            e2e::RunPlay(scriptedDir.path, c.script + " snap " + c.name);
        ASSERT_EQ(scripted.exitCode, 3) << scripted.stdErr;
        std::string first;
        EXPECT_EQ(WindowMismatches(scriptedDir.path, shot, c.name, first), 0) << first;
    }
}

// Closing the window (here by SIGTERM, which SDL turns into the same quit
// event as the window's close button) ends the program as Alt-X would, and an
// open edit is saved as if the editor had been left with Esc.
TEST_F(WindowTest, ClosingTheWindowSavesTheOpenEdit) {
    Child program;
    std::string windowId;
    ASSERT_NO_FATAL_FAILURE(StartProgram(program, windowId));
    // Tabelle, Hefegärung, ==NEU ==, the name, then 5 into the first cell.
    ASSERT_EQ(Shell(Env() + "xdotool key --delay 60 --window " + windowId +
                    " alt+t Return Return && xdotool type --delay 60 --window " + windowId +
                    " versuch && xdotool key --delay 60 --window " + windowId + " Return 5"),
              0);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(std::filesystem::exists(dir.path / "versuch.hfe")) << "the editor did not open";
    if (e2e::RunsWindowsProgram()) {
        // Windows has no SIGTERM: Alt-F4 asks the window to close, as its
        // close button does.
        ASSERT_EQ(Shell(Env() + "xdotool key --window " + windowId + " alt+F4"), 0);
    } else {
        kill(program.pid, SIGTERM);
    }
    EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 0);
    const std::string saved = e2e::ReadFile(dir.path / "versuch.hfe");
    ASSERT_EQ(saved.size(), 16800u);
    const size_t cell = (2 - 1) * 840 + (3 - 1) * 21;  // column 2, row 3
    EXPECT_EQ(saved.substr(cell, 2), std::string("\x01") + "5");
}

// On a German keyboard the keypad's decimal key types a comma, which the
// editor stores as the point: "1", that key and "5" give "1.5".
TEST_F(WindowTest, TheGermanKeypadDecimalKeyTypesADecimalComma) {
    if (!e2e::HaveTool("setxkbmap")) {
        GTEST_SKIP() << "setxkbmap is not installed";
    }
    ASSERT_EQ(Shell(Env() + "setxkbmap de"), 0);
    Child program;
    std::string windowId;
    ASSERT_NO_FATAL_FAILURE(StartProgram(program, windowId));
    const std::string keys = Env() + "xdotool key --delay 60 --window " + windowId;
    ASSERT_EQ(Shell(keys + " alt+t Return Return && xdotool type --delay 60 --window " + windowId +
                    " versuch && " + keys + " Return Num_Lock 1 KP_Separator 5 Num_Lock Escape"),
              0);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    Shell(keys + " alt+x 2>/dev/null");
    EXPECT_EQ(program.Wait(std::chrono::seconds(10)), 0);
    const std::string saved = e2e::ReadFile(dir.path / "versuch.hfe");
    ASSERT_EQ(saved.size(), 16800u);
    const size_t cell = (2 - 1) * 840 + (3 - 1) * 21;  // column 2, row 3
    EXPECT_EQ(saved.substr(cell, 4), std::string("\x03") + "1.5");
}

// A print that waits on a printer that takes nothing (here a pipe that is full
// and never read) does not keep the window from closing: the close is seen
// during the wait, the print gives up, and the open edit is saved.
TEST_F(WindowTest, ClosingTheWindowDuringAPrintThatWaitsSavesTheOpenEdit) {
    if (e2e::RunsWindowsProgram()) {
        GTEST_SKIP() << "needs a full FIFO as the printer and SIGTERM, both POSIX";
    }
    const std::string pipe = (dir.path / "drucker").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    static_cast<void>(fcntl(writer, F_SETPIPE_SZ, 4096));
    while (write(writer, "x", 1) == 1) {
    }
    Child program;
    std::string windowId;
    ASSERT_NO_FATAL_FAILURE(StartProgram(program, windowId, {"--printer", "drucker"}));
    // Tabelle, Hefegärung, ==NEU ==, the name, 7 into the first cell, print.
    ASSERT_EQ(Shell(Env() + "xdotool key --delay 60 --window " + windowId +
                    " alt+t Return Return && xdotool type --delay 60 --window " + windowId +
                    " versuch && xdotool key --delay 60 --window " + windowId + " Return 7 ctrl+d"),
              0);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    kill(program.pid, SIGTERM);
    EXPECT_EQ(program.Wait(std::chrono::seconds(20)), 0);
    close(reader);
    close(writer);
    const std::string saved = e2e::ReadFile(dir.path / "versuch.hfe");
    ASSERT_EQ(saved.size(), 16800u);
    const size_t cell = (2 - 1) * 840 + (3 - 1) * 21;  // column 2, row 3
    EXPECT_EQ(saved.substr(cell, 2), std::string("\x01") + "7");
}

}  // namespace
