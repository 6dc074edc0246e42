// The scripted run as the program sees it: typed-ahead keys, snapshots taken
// once the program settled, the virtual clock and the sound log, and the
// ends of a run (exit codes 3 and 4).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fresh_folder.h"
#include "platform/backend.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/script_backend.h"
#include "platform/speaker.h"
#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as written, so the sound log can be compared byte for byte. A
// missing file reads as an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream content;
    content << stream.rdbuf();
    return content.str();
}

// Row (1-based) of a snapshot's .txt: line row + 1.
std::string SnapshotRow(const fs::path& file, int row) {
    std::istringstream lines(ReadText(file));
    std::string line;
    for (int i = 0; i <= row && std::getline(lines, line); ++i) {
    }
    return line;
}

// Gives each test a folder with the script, the sound log and the snapshots. A death test runs its
// statement in a child process and reads the child's snapshot afterwards, so both must use the
// same folder.
class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::FreshFolderSharedWithChildren("script-run-test",
                                                             "FERMENT_SCRIPT_RUN_TEST_FOLDER");
        // A fatal failure in SetUp skips the test body. With an empty dir the paths below would be
        // relative to the working folder.
        ASSERT_FALSE(dir.empty());
        snaps = dir / "snaps";
    }
    void TearDown() override {
        // The error_code form does not throw, so a failed clean-up does not fail a test.
        std::error_code error;
        fs::remove_all(dir, error);
        testing_support::ForgetSharedFolder("FERMENT_SCRIPT_RUN_TEST_FOLDER");
    }
    // Starts a scripted run on this script, on a fresh 80 x 50 screen.
    void Start(const std::string& script, bool noGraphics = false) {
        // The temporary stream closes at the end of this statement, so the script is completely
        // written before StartHeadless opens it.
        std::ofstream(dir / "script.keys", std::ios::binary) << script;
        HeadlessOptions options;
        options.scriptPath = (dir / "script.keys").string();
        options.snapshotDir = snaps.string();
        options.soundLogPath = (dir / "sound.log").string();
        options.noGraphics = noGraphics;
        std::string errorText;
        ASSERT_TRUE(StartHeadless(options, errorText)) << errorText;
        // Comes after the backend is installed and blanks whatever an earlier test left on the
        // shared screen.
        TextMode(kMode50);
    }
    // One turn of a program's idle loop that redraws something each time.
    static void DrawSomething(const char* text) {
        // Always the top left corner, so that the text starts row 1 of a snapshot.
        GotoXY(1, 1);
        Write(text);
    }
    fs::path dir;
    fs::path snaps;
};

TEST_F(ScriptRunTest, KeysAreTypedAhead) {
    Start("\"ab\" Up");
    // Up arrives as two reads, 0 and then 72. The letters are made int so that the list has one
    // element type.
    for (const int expected : {int{'a'}, int{'b'}, 0, 72}) {
        // No snap or wait stands before these keys, so even the first question is answered with
        // yes.
        ASSERT_TRUE(KeyPressed());
        EXPECT_EQ(ReadKey(), expected);
    }
}

TEST_F(ScriptRunTest, MouseWordsWaitLikeKeysAndReadKeyPassesOverThem) {
    Start("click 2 3 \"a\" wheel -2 drag-px 5 6 7 8 \"b\" click-px 9 10");
    MouseEvent event;
    // KeyPressed says yes to a waiting mouse event as well as to a key.
    ASSERT_TRUE(KeyPressed());
    ASSERT_TRUE(TakeMouse(event));
    // The centre of text cell (2, 3) with the 8 x 8 font.
    EXPECT_EQ(event, (MouseEvent{MouseAction::Click, 12, 20, 0}));
    // Back from pixels to 1-based cells: pixel 12 lies in column 2 (8 to 15), pixel 20 in row 3
    // (16 to 23).
    EXPECT_EQ(MouseColumn(event), 2);
    EXPECT_EQ(MouseRow(event), 3);
    // A key is next: TakeMouse leaves it.
    ASSERT_TRUE(KeyPressed());
    EXPECT_FALSE(TakeMouse(event));
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_TRUE(WaitKeyOrMouse(event));
    EXPECT_EQ(event, (MouseEvent{MouseAction::Wheel, 0, 0, -2}));
    // ReadKey passes over the drag (its click and its move) to the next key.
    EXPECT_EQ(ReadKey(), 'b');
    ASSERT_TRUE(KeyPressed());
    ASSERT_TRUE(TakeMouse(event));
    EXPECT_EQ(event, (MouseEvent{MouseAction::Click, 9, 10, 0}));
}

TEST_F(ScriptRunTest, ACellClickLandsOnTheCellsCentreOfTheScreenShown) {
    // The same cell gives different pixels below, so a cell is turned into a pixel when the event
    // is taken, not when the script is read.
    Start("click 80 50 click 80 50 click 1 60");
    MouseEvent event;
    ASSERT_TRUE(WaitKeyOrMouse(event));
    // Column 80 is 79 * 8 + 4 = 636, row 50 is 49 * 8 + 4 = 396.
    EXPECT_EQ(event, (MouseEvent{MouseAction::Click, 636, 396, 0}));
    TextMode(kMode25);  // 8 x 16 cells
    ASSERT_TRUE(WaitKeyOrMouse(event));
    // Row 50 lies below the 25 rows shown and is not clamped: 49 * 16 + 8 = 792.
    EXPECT_EQ(event, (MouseEvent{MouseAction::Click, 636, 792, 0}));
    EXPECT_EQ(MouseRow(event), 50);
    ASSERT_TRUE(InitGraph());
    ASSERT_TRUE(WaitKeyOrMouse(event));
    // The graphics screen counts in 8 x 8 cells, which makes row 60 the pixel 59 * 8 + 4 = 476.
    EXPECT_EQ(event, (MouseEvent{MouseAction::Click, 4, 476, 0}));
    EXPECT_EQ(MouseRow(event), 60);
    CloseGraph();
}

TEST_F(ScriptRunTest, SnapHoldsTheKeysBackUntilTheProgramSettles) {
    Start("\"a\" snap one \"b\"");
    ASSERT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 'a');
    // Drawing between two questions is what makes the next KeyPressed say no.
    DrawSomething("X");
    // The screen changed since the last question: the user still watches.
    EXPECT_FALSE(KeyPressed());
    EXPECT_FALSE(fs::exists(snaps / "one.txt"));
    // Nothing changed since: settled, the snapshot is taken, "b" is waiting.
    EXPECT_TRUE(KeyPressed());
    ASSERT_TRUE(fs::exists(snaps / "one.txt"));
    ASSERT_TRUE(fs::exists(snaps / "one.png"));
    DrawSomething("Y");
    // "Y" was drawn after the question that took the snapshot, so the file must still show "X".
    EXPECT_EQ(SnapshotRow(snaps / "one.txt", 1).substr(0, 1), "X");
    EXPECT_EQ(ReadKey(), 'b');
}

TEST_F(ScriptRunTest, TheFirstQuestionNeverSettles) {
    Start("snap first \"k\"");
    // There is no earlier question to compare the screen with, so the run cannot count as settled
    // yet.
    EXPECT_FALSE(KeyPressed());
    EXPECT_FALSE(fs::exists(snaps / "first.png"));
    EXPECT_TRUE(KeyPressed());
    EXPECT_TRUE(fs::exists(snaps / "first.png"));
}

TEST_F(ScriptRunTest, BusyWorkSettlesOnlyAfterItsLastStep) {
    // Like the hardcopy: each step sends bytes and then asks for a key.
    Start("snap done \"k\"");
    // Ten draws, each followed by a question, so no two questions come without a change between
    // them. The "9" in the snapshot proves that it was not taken at an earlier step.
    for (char step = '0'; step <= '9'; ++step) {
        const char text[] = {step, '\0'};
        DrawSomething(text);
        EXPECT_FALSE(KeyPressed()) << "step " << step;
    }
    EXPECT_FALSE(fs::exists(snaps / "done.txt"));
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(SnapshotRow(snaps / "done.txt", 1).substr(0, 1), "9");
}

TEST_F(ScriptRunTest, ReadKeyTakesEverySnapAndWaitInARowAtOnce) {
    Start("\"a\" snap one wait snap two \"b\"");
    EXPECT_EQ(ReadKey(), 'a');
    DrawSomething("Z");
    // A program blocked in ReadKey draws nothing more, so it counts as settled at once. Both
    // snapshots are taken inside this call and show the same screen.
    EXPECT_EQ(ReadKey(), 'b');
    EXPECT_EQ(SnapshotRow(snaps / "one.txt", 1).substr(0, 1), "Z");
    EXPECT_EQ(SnapshotRow(snaps / "two.txt", 1).substr(0, 1), "Z");
}

TEST_F(ScriptRunTest, WaitHoldsBackWithoutASnapshot) {
    Start("wait \"b\"");
    EXPECT_FALSE(KeyPressed());
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 'b');
    // The folder is made for a snapshot, not at the start of the run.
    EXPECT_FALSE(fs::exists(snaps));
}

TEST_F(ScriptRunTest, DelayCostsNoRealTimeAndTheSoundLogHasTheVirtualDurations) {
    Start("");
    const auto start = std::chrono::steady_clock::now();
    // The repeated tone is one entry of 100 + 50 = 150 ms, and a tone with no delay is logged with
    // 0.
    Sound(440);
    Delay(100);
    Sound(440);  // the same tone goes on
    Delay(50);
    Sound(880);
    Delay(3600000);
    NoSound();
    NoSound();  // no tone is sounding: nothing ends
    Sound(220);
    NoSound();
    // More than an hour passes on the virtual clock; the bound is wide so that a slow machine
    // still passes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The log of the run replaces an older one whole, as the run ends.
    detail::TheDevice().backend.shutdown(0);
    EXPECT_EQ(ReadText(dir / "sound.log"), "440 150\n880 3600000\n220 0\n");
}

TEST_F(ScriptRunTest, NoGraphicsTellsThatNoGraphicsScreenCanStart) {
    Start("", false);
    const Backend& backend = detail::TheDevice().backend;
    // A backend without this callback counts as one that can start graphics.
    EXPECT_TRUE(backend.canStartGraphics == nullptr || backend.canStartGraphics());
    Start("", true);
    // Read from the device again, because the second Start has installed another backend.
    ASSERT_NE(detail::TheDevice().backend.canStartGraphics, nullptr);
    EXPECT_FALSE(detail::TheDevice().backend.canStartGraphics());
}

TEST_F(ScriptRunTest, ABadScriptIsRefusedAndNothingIsInstalled) {
    InstallKeyQueueBackend();
    // This key is the probe: it can be read at the end only if the refused script left the queue
    // backend in place.
    PushKey('q');
    std::ofstream(dir / "bad.keys") << "Enter\n  Alt-T Foo Esc\n";
    HeadlessOptions options;
    options.scriptPath = (dir / "bad.keys").string();
    std::string errorText;
    EXPECT_FALSE(StartHeadless(options, errorText));
    EXPECT_EQ(errorText, options.scriptPath + ":2: Foo: no such key or word");
    // The key queue is still the front end.
    EXPECT_EQ(ReadKey(), 'q');

    options.scriptPath = (dir / "missing.keys").string();
    EXPECT_FALSE(StartHeadless(options, errorText));
    EXPECT_NE(errorText.find("missing.keys"), std::string::npos) << errorText;
}

TEST_F(ScriptRunTest, TheSnapshotFolderIsMadeWhenMissing) {
    // Must be set before Start, which copies the path into the options. Both levels are missing,
    // and TearDown removes them along with dir.
    snaps = dir / "deep" / "er";
    Start("snap here");
    EXPECT_FALSE(KeyPressed());
    EXPECT_FALSE(KeyPressed());  // settled: taken, and no key follows
    EXPECT_TRUE(fs::exists(snaps / "here.png"));
}

#if GTEST_HAS_DEATH_TEST
using ScriptRunDeathTest = ScriptRunTest;

// GoogleTest runs suites whose name ends in DeathTest before the others. The key and the drawing
// come before EXPECT_EXIT, so the child process starts from that state.
TEST_F(ScriptRunDeathTest, ReadKeyAfterTheLastWordEndsWithCode3AndAnExitSnapshot) {
    Start("\"a\"");
    EXPECT_EQ(ReadKey(), 'a');
    DrawSomething("last");
    EXPECT_EXIT((void)ReadKey(), ::testing::ExitedWithCode(3),
                "script ended while the program waited for a key");
    EXPECT_EQ(SnapshotRow(snaps / "exit.txt", 1).substr(0, 4), "last");
}

TEST_F(ScriptRunDeathTest, PollingAfterTheLastWordEndsWithCode3OnceSettled) {
    Start("\"a\"");
    EXPECT_EXIT(
        {
            while (true) {
                // The loop has no exit of its own; the process ends inside one of these calls,
                // once the script is used up and nothing changes between questions.
                if (KeyPressed()) {
                    (void)ReadKey();
                }
            }
        },
        ::testing::ExitedWithCode(3), "script ended while the program waited for a key");
}

TEST_F(ScriptRunDeathTest, AProgramThatNeverSettlesEndsWithCode4) {
    Start("snap never \"k\"");
    EXPECT_EXIT(
        {
            while (true) {
                // Raising the count by hand stands for a redraw before each question, so the snap
                // is never reached and the run gives up.
                ++detail::TheDevice().activity;
                (void)KeyPressed();
            }
        },
        ::testing::ExitedWithCode(4), "never settled");
    EXPECT_TRUE(fs::exists(snaps / "exit.png"));
    EXPECT_FALSE(fs::exists(snaps / "never.png"));
}

TEST_F(ScriptRunDeathTest, TerminateWritesTheExitSnapshotForCodes0And1) {
    for (const int code : {0, 1}) {
        Start("");
        // Removes the snapshot of the first pass, which could otherwise be taken for that of the
        // second.
        fs::remove_all(snaps);
        DrawSomething(code == 0 ? "zero" : "one");
        EXPECT_EXIT(Terminate(code), ::testing::ExitedWithCode(code), "");
        EXPECT_EQ(SnapshotRow(snaps / "exit.txt", 1).substr(0, code == 0 ? 4 : 3),
                  code == 0 ? "zero" : "one");
    }
}

#else
// A plain TEST without the fixture, so that the suite is listed as skipped rather than missing
// where there are no death tests.
TEST(ScriptRunDeathTest, NeedsFork) {
    GTEST_SKIP() << "death tests fork the test process, which WebAssembly cannot; the scripted "
                    "runs under node check these exit codes";
}
#endif

}  // namespace
}  // namespace platform
