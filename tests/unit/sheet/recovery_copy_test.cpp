// Recovery copies: where they go, that two tables never share one, and when
// one counts as newer than its table.
#include "sheet/recovery_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace sheet {
namespace {

using testing::PutFile;
using testing::TempFolder;

// Sets an environment variable for one test, and puts it back.
struct Environment {
    // A null value means the variable must be absent during the test, which is not the same as
    // empty. The old value is copied into a string before anything is set, because the pointer
    // from getenv may go stale once the environment changes.
    Environment(const char* variable, const char* value) : name(variable) {
        if (const char* old = ::getenv(variable)) {
            had = true;
            before = old;
        }
        if (value != nullptr) {
            ::setenv(variable, value, 1);
        } else {
            ::unsetenv(variable);
        }
    }
    // The flag "had" tells a variable that was set but empty from one that was not set at all, so
    // the first is put back as empty and the second is removed again.
    ~Environment() {
        if (had) {
            ::setenv(name, before.c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A copy would restore the variable a second time, possibly after another test had set it.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name;
    bool had = false;
    std::string before;
};

TEST(RecoveryFolder, StateHomeThenHomeThenNone) {
    struct Case {
        const char* state;
        const char* home;
        const char* folder;
    };
    // A relative state folder is passed over in favour of HOME: "relativ" with "/h" gives
    // "/h/.local/state/fermentalyskopie". With neither variable set the result is an empty string.
    for (const Case& c :
         {Case{"/s", "/h", "/s/fermentalyskopie"},
          Case{"relativ", "/h", "/h/.local/state/fermentalyskopie"},
          Case{nullptr, "/h", "/h/.local/state/fermentalyskopie"}, Case{nullptr, nullptr, ""}}) {
        const Environment state("XDG_STATE_HOME", c.state);
        const Environment home("HOME", c.home);
        EXPECT_EQ(RecoveryFolder(), c.folder);
    }
}

TEST(RecoveryPathFor, EveryTableItsOwnCopyOutsideItsFolder) {
    TempFolder folder;
    const Environment state("XDG_STATE_HOME", (folder / "state").c_str());
    std::filesystem::create_directories(folder / "a");
    // If a slash were written as "%2F" and a real percent sign left as it is, "a/b.hfe" and
    // "a%2Fb.hfe" would end up with the same copy.
    std::filesystem::create_directories(folder / "a%2Fb");
    const std::string one = RecoveryPathFor(folder / "a/b.hfe");
    const std::string two = RecoveryPathFor(folder / "a%2Fb.hfe");
    // Both names differ only in their 301st character, so simply cutting them to a permitted
    // length would make them equal.
    const std::string long1 = RecoveryPathFor(folder / (std::string(300, 'x') + "1.hfe"));
    const std::string long2 = RecoveryPathFor(folder / (std::string(300, 'x') + "2.hfe"));
    EXPECT_NE(one, two);
    EXPECT_NE(long1, long2);
    for (const std::string& path : {one, two, long1, long2}) {
        EXPECT_EQ(std::filesystem::path(path).parent_path(),
                  folder.path / "state/fermentalyskopie");
        EXPECT_LE(std::filesystem::path(path).filename().string().size(), 200U);
    }
    // A relative name and the absolute one are the same table.
    const std::filesystem::path here = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back below. The check in
    // between is an EXPECT, which does not leave the test early on failure.
    std::filesystem::current_path(folder.path);
    EXPECT_EQ(RecoveryPathFor("a/b.hfe"), one);
    std::filesystem::current_path(here);
}

TEST(RecoveryCopy, NewerThanTheTableUntilTheTableIsSavedOrTheCopyRemoved) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file layer does not take the file times that utimensat sets";
#endif
    TempFolder folder;
    const Environment state("XDG_STATE_HOME", (folder / "state").c_str());
    Sheet table{};
    InitSheet(table, SheetKind::Fermentation);
    PutFile(folder / "versuch.hfe", std::string(kSheetBytes, '\0'));
    // A full minute in the past keeps the comparison clear of coarse file times: the copy written
    // next is newer beyond doubt.
    const timespec past[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "versuch.hfe").c_str(), past, 0), 0);

    Sheet found{};
    EXPECT_FALSE(NewerRecoveryCopy(folder / "versuch.hfe", found));
    std::string where;
    ASSERT_TRUE(WriteRecoveryCopy(table, folder / "versuch.hfe", where));
    EXPECT_EQ(where, RecoveryPathFor(folder / "versuch.hfe"));
    struct stat info {};
    ASSERT_EQ(::stat((folder / "state/fermentalyskopie").c_str(), &info), 0);
    // The folder is open to its owner alone, since the copies hold the contents of the user's
    // tables.
    EXPECT_EQ(info.st_mode & 0777, 0700U);
    EXPECT_TRUE(NewerRecoveryCopy(folder / "versuch.hfe", found));
    EXPECT_EQ(found.Bytes, table.Bytes);

    // The table saved after the copy was written: the copy is old news.
    PutFile(folder / "versuch.hfe", std::string(kSheetBytes, '\1'));
    const timespec future[2] = {{::time(nullptr) + 60, 0}, {::time(nullptr) + 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "versuch.hfe").c_str(), future, 0), 0);
    EXPECT_FALSE(NewerRecoveryCopy(folder / "versuch.hfe", found));
    // A table that is gone: the copy is all there is.
    std::filesystem::remove(folder / "versuch.hfe");
    EXPECT_TRUE(NewerRecoveryCopy(folder / "versuch.hfe", found));
    RemoveRecoveryCopy(folder / "versuch.hfe");
    EXPECT_FALSE(NewerRecoveryCopy(folder / "versuch.hfe", found));
    // The folder itself stays, but no copy or temporary file may remain in it.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "state/fermentalyskopie"));
}

}  // namespace
}  // namespace sheet
