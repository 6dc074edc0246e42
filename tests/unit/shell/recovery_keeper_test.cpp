// The editor's recovery copy as keys change the table: a key that only moves
// the cursor writes none (nothing typed to keep), a typed cell writes one,
// and a move after it leaves that copy as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/position_cells.h"
#include "sheet/recovery_copy.h"
#include "sheet/sheet.h"
#include "shell/unsaved_edits.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

class RecoveryKeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / "recovery_keeper_test";
        fs::remove_all(folder);
        fs::create_directories(folder / "state");
        const char* old = std::getenv("XDG_STATE_HOME");
        oldState = old != nullptr ? old : "";
        hadState = old != nullptr;
        setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
        table = (folder / "versuch.hfe").string();
        sheet::InitSheet(start, sheet::SheetKind::Fermentation);
    }
    void TearDown() override {
        if (hadState) {
            setenv("XDG_STATE_HOME", oldState.c_str(), 1);
        } else {
            unsetenv("XDG_STATE_HOME");
        }
        fs::remove_all(folder);
    }
    bool CopyExists() const { return fs::exists(sheet::RecoveryPathFor(table)); }

    fs::path folder;
    std::string table;
    std::string oldState;
    bool hadState = false;
    sheet::Sheet start{};
};

TEST_F(RecoveryKeeperTest, OnlyTypedChangesAreCopied) {
    const editor::AfterKey keeper = RecoveryKeeper(table, start);
    sheet::Sheet now = start;
    editor::WritePosition(now, {3, 5});
    ASSERT_TRUE(editor::OnlyPositionDiffers(start, now));
    keeper(now);
    EXPECT_FALSE(CopyExists());

    sheet::SetCell(now, 3, 5, "12.5");
    keeper(now);
    ASSERT_TRUE(CopyExists());
    sheet::Sheet copy{};
    ASSERT_TRUE(sheet::NewerRecoveryCopy(table, copy));
    EXPECT_EQ(sheet::GetCell(copy, 3, 5), "12.5");

    // A move after the typing: the copy keeps the typed cell.
    editor::WritePosition(now, {4, 6});
    keeper(now);
    ASSERT_TRUE(sheet::NewerRecoveryCopy(table, copy));
    EXPECT_EQ(sheet::GetCell(copy, 3, 5), "12.5");
    EXPECT_TRUE(editor::OnlyPositionDiffers(copy, now));
}

}  // namespace
}  // namespace shell
