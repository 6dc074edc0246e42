// Two copies of the program on one table, as on a class's shared folder: a
// table that another copy holds open is opened after a word to the user, and
// an import does not replace it under that copy's hands. (The save's own
// check against a file changed meanwhile is in the sheet's unit tests and,
// with two real windows, in reliability_window_test.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/support/e2e_support.h"
#include "e2e/support/file_fixture.h"
#include "e2e/support/other_copy.h"
#include "e2e/support/sheet_fixture.h"

namespace {

constexpr const char* kInUse = "wird gerade in einem anderen Fenster bearbeitet";

TEST(ReliabilityShared, TableOpenElsewhereIsOpenedAfterAWord) {
    if (e2e::RunsWindowsProgram()) {
        GTEST_SKIP() << "the other copy's lock here is a POSIX flock, which a Windows program's "
                        "LockFileEx does not see (the Windows lock has a unit test of its own)";
    }
    e2e::TempDir dir;
    e2e::WriteSheetFile(dir.path, "versuch.hfe", e2e::FermentationRecord({"5"}, {"6"}));
    const std::string script =
        "Alt-T Enter Enter \"versuch\" Enter snap told Enter \"7\" snap editor Esc snap after "
        "Alt-X";
    {
        e2e::OtherCopy other(dir.path / "versuch.hfe");
        ASSERT_TRUE(other.locked);
        const e2e::RunResult run = e2e::RunPlay(dir.path, script);
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        EXPECT_TRUE(e2e::ScreenShows(e2e::ReadTextSnapshot(dir.path, "told"), kInUse));
        // The Enter that closed the message is used up (in the editor it would
        // end it): "7" goes into the cell.
        const e2e::TextSnapshot editor = e2e::ReadTextSnapshot(dir.path, "editor");
        EXPECT_FALSE(e2e::ScreenShows(editor, kInUse));
        EXPECT_EQ(editor.Text(e2e::kEditorCellColumn, e2e::kEditorRowOffset + 3, 2), "57");
        EXPECT_FALSE(e2e::ScreenShows(e2e::ReadTextSnapshot(dir.path, "after"), "NICHT"));
        EXPECT_EQ(e2e::ReadFile(dir.path / "versuch.hfe").substr(840 + 2 * 21, 3),
                  std::string("\x02") + "57");
    }
    // Nobody else has it open: no word, the editor at once.
    const e2e::RunResult alone =
        e2e::RunPlay(dir.path, "Alt-T Enter Enter \"versuch\" Enter snap told Esc Alt-X");
    ASSERT_EQ(alone.exitCode, 0) << alone.stdErr;
    EXPECT_FALSE(e2e::ScreenShows(e2e::ReadTextSnapshot(dir.path, "told"), kInUse));
}

TEST(ReliabilityShared, ImportLeavesATableOpenInAnEditorAlone) {
    if (e2e::RunsWindowsProgram()) {
        GTEST_SKIP() << "the other copy's lock here is a POSIX flock, which a Windows program's "
                        "LockFileEx does not see (the Windows lock has a unit test of its own)";
    }
    e2e::TempDir dir;
    const std::string old = e2e::FermentationRecord({"5"}, {"6"});
    e2e::WriteSheetFile(dir.path, "versuch.hfe", old);
    e2e::WriteFile(dir.path / "neu.csv", "h,a,b\r\n00,7,8\r\n");
    {
        e2e::OtherCopy other(dir.path / "versuch.hfe");
        ASSERT_TRUE(other.locked);
        const e2e::RunResult refused =
            e2e::RunProgram(dir.path, {"import", "neu.csv", "--out", "versuch.hfe", "--force"});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.stdErr.find("is being edited in a window"), std::string::npos)
            << refused.stdErr;
        EXPECT_EQ(e2e::ReadFile(dir.path / "versuch.hfe"), old);
    }
    const e2e::RunResult done =
        e2e::RunProgram(dir.path, {"import", "neu.csv", "--out", "versuch.hfe", "--force"});
    EXPECT_EQ(done.exitCode, 0) << done.stdErr;
    EXPECT_NE(e2e::ReadFile(dir.path / "versuch.hfe"), old);
}

}  // namespace
