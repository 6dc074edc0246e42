// The editor's advisory lock: one holder at a time, seen by every other
// open of the file, gone with its holder; no lock is no error.
#include "sheet/table_lock.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace sheet {
namespace {

using testing::PutFile;
using testing::TempFolder;

TEST(TableLock, OneHolderAndEveryoneElseSeesIt) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file layer has no file locks";
#endif
    TempFolder folder;
    PutFile(folder / "versuch.hfe", "x");
    EXPECT_FALSE(TableIsLocked(folder / "versuch.hfe"));
    {
        TableLock first;
        ASSERT_EQ(LockTable(folder / "versuch.hfe", first), LockOutcome::Locked);
        TableLock second;
        EXPECT_EQ(LockTable(folder / "versuch.hfe", second), LockOutcome::HeldElsewhere);
        EXPECT_FALSE(second.file.IsOpen());
        EXPECT_TRUE(TableIsLocked(folder / "versuch.hfe"));
    }
    EXPECT_FALSE(TableIsLocked(folder / "versuch.hfe"));
    TableLock again;
    EXPECT_EQ(LockTable(folder / "versuch.hfe", again), LockOutcome::Locked);
}

TEST(TableLock, NoFileNoLockAndNoError) {
    TempFolder folder;
    TableLock lock;
    EXPECT_EQ(LockTable(folder / "weg.hfe", lock), LockOutcome::NotLocked);
    EXPECT_FALSE(TableIsLocked(folder / "weg.hfe"));
    EXPECT_FALSE(std::filesystem::exists(folder / "weg.hfe"));
}

}  // namespace
}  // namespace sheet
