// The table in memory survives the ways a desktop ends the window: closing
// its terminal (SIGHUP), SIGQUIT, the X server going away, a kill (through
// the recovery copy, offered when the table is next opened), and Alt-X after
// a failed save. And two copies of the program on one table keep both edits.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/sheet_fixture.h"
#include "e2e/support/window_fixture.h"
#include "sheet/recovery_copy.h"

namespace {

namespace fs = std::filesystem;
using e2e::WaitFor;
using namespace std::chrono_literals;

// Cell (2, 3) of a fermentation record: its length byte, then its text.
std::string FirstCell(const std::string& record) {
    constexpr std::size_t kAt = (2 - 1) * 840 + (3 - 1) * 21;
    if (record.size() <= kAt) {
        return "(no record)";
    }
    return record.substr(kAt + 1, static_cast<unsigned char>(record[kAt]));
}

class ReliabilityWindow : public e2e::WindowTest {
protected:
    void SetUp() override {
        if (e2e::RunsWindowsProgram()) {
            GTEST_SKIP() << "POSIX signals, a lost X display, chmod and recovery copies in "
                            "$XDG_STATE_HOME (the Windows window's close has a test in WindowTest)";
        }
        e2e::WindowTest::SetUp();
    }
    // xdotool key names, typed into the window.
    void Key(const std::string& keys) {
        ASSERT_EQ(e2e::Shell(Env() + "xdotool key --delay 80 --window " + windowId + " " + keys),
                  0);
    }
    // Tabelle, Hefegärung, ==NEU ==, the name: the table opens in the editor.
    void OpenTable(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(Key("alt+t Return Return"));
        ASSERT_EQ(e2e::Shell(Env() + "xdotool type --delay 80 --window " + windowId + " " + name),
                  0);
        ASSERT_NO_FATAL_FAILURE(Key("Return"));
    }
    // The last keys: the program may end on the press, before xdotool sends
    // the release to a window that is gone by then, so only the exit counts.
    void LastKeys(const std::string& keys) {
        e2e::Shell(Env() + "xdotool key --delay 80 --window " + windowId + " " + keys +
                   " 2>/dev/null");
    }
    void Start(const std::vector<std::string>& runAs = {}) {
        ASSERT_NO_FATAL_FAILURE(StartProgram(program, windowId, {}, runAs));
    }
    // The recovery copies in the state folder, their first cells.
    std::vector<std::string> Copies() const {
        std::vector<std::string> cells;
        std::error_code ec;
        for (const auto& entry :
             fs::directory_iterator(dir.path / "state" / "fermentalyskopie", ec)) {
            cells.push_back(FirstCell(e2e::ReadFile(entry.path())));
        }
        return cells;
    }
    std::string Table(const std::string& name) const {
        return FirstCell(e2e::ReadFile(dir.path / name));
    }
    bool CopyHolds(const std::string& cell) const {
        const std::vector<std::string> copies = Copies();
        return copies.size() == 1 && copies[0] == cell;
    }

    e2e::Child program;
    std::string windowId;
};

TEST_F(ReliabilityWindow, ClosedTerminalAndSigquitSaveTheOpenEdit) {
    for (const auto& [signal, name] : {std::pair{SIGHUP, "hup"}, std::pair{SIGQUIT, "quit"}}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(OpenTable(name));
        ASSERT_NO_FATAL_FAILURE(Key("5"));
        // The recovery copy follows each change while the editor is open.
        ASSERT_TRUE(WaitFor([&] { return CopyHolds("5"); })) << "no recovery copy with the edit";
        kill(program.pid, signal);
        EXPECT_EQ(program.Wait(10s), 0);
        EXPECT_EQ(Table(std::string(name) + ".hfe"), "5");
        // Saved, so no copy is needed any more.
        EXPECT_TRUE(Copies().empty());
    }
}

TEST_F(ReliabilityWindow, LostDisplaySavesTheOpenEdit) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenTable("versuch"));
    ASSERT_NO_FATAL_FAILURE(Key("5"));
    ASSERT_TRUE(WaitFor([&] { return CopyHolds("5"); }));
    xvfb.Stop();  // the server goes, and with it every connection
    EXPECT_EQ(program.Wait(10s), 1);
    EXPECT_EQ(Table("versuch.hfe"), "5");
    EXPECT_TRUE(Copies().empty());
}

TEST_F(ReliabilityWindow, EditsOfAKilledWindowAreOfferedWhenTheTableIsOpenedAgain) {
    struct Round {
        const char* typed;
        const char* edited;  // the cell after typing
        const char* answer;
        const char* saved;  // the table's first cell in the end
    };
    // J takes the copy, N throws it away.
    for (const Round& round : {Round{"5", "5", "j", "5"}, Round{"6", "56", "n", "5"}}) {
        SCOPED_TRACE(round.answer);
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(OpenTable("versuch"));
        ASSERT_NO_FATAL_FAILURE(Key(round.typed));
        ASSERT_TRUE(WaitFor([&] { return CopyHolds(round.edited); }));
        kill(program.pid, SIGKILL);
        program.Wait(10s);
        EXPECT_NE(Table("versuch.hfe"), round.edited);

        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(OpenTable("versuch"));
        ASSERT_NO_FATAL_FAILURE(Key(std::string(round.answer) + " Escape"));
        LastKeys("alt+x");
        EXPECT_EQ(program.Wait(10s), 0);
        EXPECT_EQ(Table("versuch.hfe"), round.saved);
        EXPECT_TRUE(Copies().empty());
    }
}

TEST_F(ReliabilityWindow, AltXAfterAFailedSaveKeepsTheEditsAndSaysWhere) {
    if (!e2e::HaveTool("setpriv") || geteuid() != 0) {
        GTEST_SKIP() << "needs root and setpriv to make a save fail";
    }
    // A table the user nobody may read but not write: the save fails.
    e2e::WriteSheetFile(dir.path, "versuch.hfe", e2e::FermentationRecord({}, {}));
    chmod((dir.path / "versuch.hfe").c_str(), 0444);
    fs::permissions(dir.path, fs::perms::all);
    ASSERT_NO_FATAL_FAILURE(
        Start({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"}));
    ASSERT_NO_FATAL_FAILURE(OpenTable("versuch"));
    // Return closes "schreibgeschützt"; after Esc, Return closes "NICHT gespeichert".
    ASSERT_NO_FATAL_FAILURE(Key("Return 5 Escape Return"));
    ASSERT_TRUE(WaitFor([&] { return CopyHolds("5"); }));
    // The copy kept while editing goes; Alt-X must write the edits anew.
    fs::remove_all(dir.path / "state" / "fermentalyskopie");
    ASSERT_NO_FATAL_FAILURE(Key("alt+x"));
    ASSERT_TRUE(WaitFor([&] { return CopyHolds("5"); })) << "Alt-X threw the edits away";
    // The program waits on the message that says where they are.
    EXPECT_EQ(program.Wait(1s), -1) << "ended without a word";
    LastKeys("Return");
    EXPECT_EQ(program.Wait(10s), 0);
    EXPECT_EQ(Table("versuch.hfe"), "");
}

// Two copies on one table, as in a class's shared folder: the window has the
// table open when a second copy (a scripted run) opens, edits and saves it.
// The second is told; the window's later save leaves the second's edit in
// the file and puts its own beside it.
TEST_F(ReliabilityWindow, TwoCopiesOnOneTableKeepBothEdits) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenTable("versuch"));
    ASSERT_NO_FATAL_FAILURE(Key("7"));
    ASSERT_TRUE(WaitFor([&] { return CopyHolds("7"); }));

    const e2e::RunResult other = e2e::RunPlay(
        dir.path, "Alt-T Enter Enter \"versuch\" Enter snap told Enter \"8\" Esc Alt-X");
    ASSERT_EQ(other.exitCode, 0) << other.stdErr;
    EXPECT_TRUE(e2e::ScreenShows(e2e::ReadTextSnapshot(dir.path, "told"),
                                 "wird gerade in einem anderen Fenster bearbeitet"));
    EXPECT_EQ(Table("versuch.hfe"), "8");

    ASSERT_NO_FATAL_FAILURE(Key("Escape"));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(dir.path / "versuch-2.hfe"); }));
    ASSERT_NO_FATAL_FAILURE(Key("Return"));
    LastKeys("alt+x");
    EXPECT_EQ(program.Wait(10s), 0);
    EXPECT_EQ(Table("versuch.hfe"), "8");
    EXPECT_EQ(Table("versuch-2.hfe"), "7");
}

// The name replaced by a link to another table while the editor is open:
// the save writes through no link that was put there, the other table stays
// as it is, and the edit goes beside the name.
TEST_F(ReliabilityWindow, NameMadeALinkWhileEditingIsNotWrittenThrough) {
    const std::string other = e2e::FermentationRecord({"3"}, {});
    e2e::WriteFile(dir.path / "andere.hfe", other);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenTable("versuch"));
    ASSERT_NO_FATAL_FAILURE(Key("7"));
    ASSERT_TRUE(WaitFor([&] { return CopyHolds("7"); }));
    fs::remove(dir.path / "versuch.hfe");
    fs::create_symlink("andere.hfe", dir.path / "versuch.hfe");

    ASSERT_NO_FATAL_FAILURE(Key("Escape"));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(dir.path / "versuch-2.hfe"); }));
    ASSERT_NO_FATAL_FAILURE(Key("Return"));
    LastKeys("alt+x");
    EXPECT_EQ(program.Wait(10s), 0);
    EXPECT_EQ(e2e::ReadFile(dir.path / "andere.hfe"), other);
    EXPECT_TRUE(fs::is_symlink(dir.path / "versuch.hfe"));
    EXPECT_EQ(Table("versuch-2.hfe"), "7");
}

// A scripted run keeps no recovery copies and offers none: runs stay
// independent of each other and of the user's own edits.
TEST(ReliabilityScripted, KeepsAndOffersNoRecoveryCopy) {
    e2e::TempDir dir;
    const fs::path state = dir.path / "state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    e2e::WriteSheetFile(dir.path, "versuch.hfe", e2e::FermentationRecord({"5"}, {}));
    const std::string planted = sheet::RecoveryPathFor((dir.path / "versuch.hfe").string());
    ASSERT_FALSE(planted.empty());
    fs::create_directories(fs::path(planted).parent_path());
    const std::string copy = e2e::FermentationRecord({"9"}, {});
    e2e::WriteFile(planted, copy);

    const e2e::RunResult run =
        e2e::RunPlay(dir.path, "Alt-T Enter Enter \"versuch\" Enter snap editor \"7\" Esc Alt-X");
    ::unsetenv("XDG_STATE_HOME");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    EXPECT_FALSE(e2e::ScreenShows(e2e::ReadTextSnapshot(dir.path, "editor"), "Sicherungskopie"));
    EXPECT_EQ(FirstCell(e2e::ReadFile(dir.path / "versuch.hfe")), "57");
    EXPECT_EQ(e2e::ReadFile(planted), copy);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(state)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    EXPECT_EQ(files, std::vector<fs::path>{planted});
}

}  // namespace
