// The command line of the program: --help, --version, bad options, and a
// start without --play on a machine without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/support/e2e_support.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

TEST(PlatformCommandLineTest, VersionAndHelp) {
    TempDir dir;
    // Compared whole, line break included, so a new version number must be changed here as well.
    const RunResult version = RunProgram(dir.path, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.stdOut, "fermentalyskopie 1.0.0\n");
    const RunResult help = RunProgram(dir.path, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--play", "--snapshots", "--printer", "--sound-log", "--no-graphics", "--version"}) {
        EXPECT_NE(help.stdOut.find(option), std::string::npos) << option << " in\n" << help.stdOut;
    }
}

struct BadCommandLine {
    std::vector<std::string> args;
    const char* named;  // what the message must name
};

TEST(PlatformCommandLineTest, BadOptionsEndWithCode2) {
    // The name expected is the word at fault, except where --play is missing: --sound-log and
    // --no-graphics are refused without it, and the message has to name what they need. In the
    // last case s.keys is a regular file, so no folder can be made beneath it.
    const std::vector<BadCommandLine> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--play", "s.keys", "--frobnicate", "3"}, "--frobnicate"},
        {{"--play"}, "--play"},
        {{"--play", "s.keys", "stray"}, "stray"},
        {{"--sound-log", "tones.txt"}, "--play"},
        {{"--no-graphics"}, "--play"},
        {{"--play", "s.keys", "--snapshots", "s.keys/snaps"}, "s.keys/snaps"},
    };
    for (const BadCommandLine& bad : cases) {
        TempDir dir;
        // The script itself is valid and would take snapshots, so an exit code of 2 stems from the
        // options and not from the keys.
        WriteFile(dir.path / "s.keys", "snap shown Alt-X\n");
        const RunResult run = RunProgram(dir.path, bad.args);
        EXPECT_EQ(run.exitCode, 2) << bad.named;
        EXPECT_NE(run.stdErr.find(bad.named), std::string::npos) << run.stdErr;
        EXPECT_FALSE(fs::exists(dir.path / "shown.png")) << bad.named;
        EXPECT_FALSE(fs::exists(dir.path / "exit.png")) << bad.named;
    }
}

// Words of the command line and of a key script come back in messages with
// their control bytes escaped: no escape sequence reaches the terminal.
TEST(PlatformCommandLineTest, MessagesShowControlBytesEscaped) {
    struct Case {
        std::vector<std::string> args;
        std::string script;  // of s.keys, when the case runs one
        const char* shown;
    };
    // Each case sends the bytes by another way: an option, an option's value, a file name and a
    // word of the script. The doubled backslash in the expected text stands for a visible one, so
    // the single byte 0x1b comes back as the four characters \x1b.
    const Case cases[] = {
        {{"--bogus\x1b[2J"}, "", "--bogus\\x1b[2J"},
        {{"render", "v.hfe", "--evaluation", "\x1b]0;x\x07", "--out", "v.png"},
         "",
         "\\x1b]0;x\\x07"},
        {{"export", "a\x1b[31m.hfe"}, "", "a\\x1b[31m.hfe"},
        {{"--play", "s.keys"}, "Enter \x1b[2Jbogus\n", "\\x1b[2Jbogus"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir.path / "s.keys", c.script);
        const RunResult run = RunProgram(dir.path, c.args);
        EXPECT_NE(run.exitCode, 0) << c.shown;
        // Both checks are needed: this one rules out the raw byte, the next one makes sure the
        // word was escaped and not dropped.
        EXPECT_EQ(run.stdErr.find('\x1b'), std::string::npos) << c.shown;
        EXPECT_NE(run.stdErr.find(c.shown), std::string::npos) << run.stdErr;
    }
}

TEST(PlatformCommandLineTest, WithoutADisplayTheWindowPointsToPlay) {
    if (fs::exists("/dev/dri")) {
        GTEST_SKIP() << "this machine has a display device; the window could open";
    }
    TempDir dir;
    const RunResult run =
        RunProgram(dir.path, {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, 15);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stdErr.find("--play"), std::string::npos) << run.stdErr;
    // The first line break must be the last character: in a message of 80 characters it is found
    // at 79. Empty output would give npos on both sides and pass, so the check before this one is
    // what demands a message.
    EXPECT_EQ(run.stdErr.find('\n'), run.stdErr.size() - 1) << "one line: " << run.stdErr;
}

}  // namespace
}  // namespace e2e
