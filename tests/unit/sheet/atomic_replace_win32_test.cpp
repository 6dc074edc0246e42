// The crash-safe replace and the folder list on Windows: UTF-16 names, the
// read-only attribute, files other programs hold open, hard links.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/handle_win32.h"
#include "files/utf16.h"
#include "sheet/atomic_replace.h"
#include "sheet/folder_names.h"
#include "sheet/sheet_file.h"
#include "sheet/table_lock.h"
#include "temp_folder.h"

namespace sheet {
namespace {

using testing::FileBytes;
using testing::PutFile;
using testing::TempFolder;

// The length comes from bytes.size(), so only that many bytes at the start of the file are meant
// to change. A failed check prints why.
ReplaceOutcome Replace(const std::string& path, const std::string& bytes, std::string& why) {
    return ReplaceFirstBytes(path, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                             bytes.size(), why);
}

// Opens the file as another program would, with the given sharing.
HANDLE HoldOpen(const std::string& path, DWORD share) {
    // The caller owns the handle: tests wrap it in files::Handle at once and check IsOpen, as a
    // failed CreateFileW gives INVALID_HANDLE_VALUE. While it is open, share limits what later
    // openers may ask for.
    return ::CreateFileW(files::Utf16FromUtf8(path).c_str(), GENERIC_READ, share, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(ReplaceFirstBytesWindows, NewBytesThenTheOldTailAndNoTemporaryFileLeft) {
    TempFolder folder;
    PutFile(folder / "a.hfe", "0123456789");
    std::string why;
    // Three new bytes cover "012"; the other seven, "3456789", have to survive.
    ASSERT_EQ(Replace(folder / "a.hfe", "abc", why), ReplaceOutcome::Replaced) << why;
    EXPECT_EQ(FileBytes(folder / "a.hfe"), "abc3456789");
    // Comparing the whole listing shows a leftover of whatever name.
    EXPECT_EQ(FolderNames(folder.Utf8()), std::vector<std::string>{"a.hfe"});
}

TEST(ReplaceFirstBytesWindows, UmlautNamesAreTheSameFileForEveryCall) {
    TempFolder folder;
    const std::string name = folder / "Gärung ÄÖÜß.hfe";
    std::string why;
    // Nothing exists under this name yet, so the first call has to create the file. The second
    // must find that same file: "N" over "neu" gives "Neu".
    ASSERT_EQ(Replace(name, "neu", why), ReplaceOutcome::Replaced) << why;
    ASSERT_EQ(Replace(name, "N", why), ReplaceOutcome::Replaced) << why;
    EXPECT_EQ(FileBytes(name), "Neu");
    EXPECT_EQ(FolderNames(folder.Utf8()), std::vector<std::string>{"Gärung ÄÖÜß.hfe"});
    // Asks Windows itself with the UTF-16 name, so the file must exist under that name and not
    // just under one the helpers agree on.
    EXPECT_NE(::GetFileAttributesW(files::Utf16FromUtf8(name).c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(ReplaceFirstBytesWindows, OutcomesForFilesThatMayNotOrCannotBeReplaced) {
    TempFolder folder;
    PutFile(folder / "fest.hfe", "old");
    ASSERT_NE(::SetFileAttributesW(files::Utf16FromUtf8(folder / "fest.hfe").c_str(),
                                   FILE_ATTRIBUTE_READONLY),
              0);
    PutFile(folder / "locked.hfe", "old");
    // Sharing only reading makes a later open for writing or deleting fail, so this handle has to
    // stay open until the loop has run.
    const files::Handle lock(HoldOpen(folder / "locked.hfe", FILE_SHARE_READ));
    ASSERT_TRUE(lock.IsOpen());
    ::CreateDirectoryW(files::Utf16FromUtf8(folder / "dir.hfe").c_str(), nullptr);
    struct Case {
        std::string name;
        ReplaceOutcome outcome;
    };
    // The last case lacks its parent folder. Replace must not create it, or the count of names at
    // the end would be 4.
    const Case cases[] = {
        {"fest.hfe", ReplaceOutcome::NoAccess},    // read-only attribute
        {"locked.hfe", ReplaceOutcome::NoAccess},  // open elsewhere, writing not shared
        {"dir.hfe", ReplaceOutcome::NotAFile},
        {"nofolder/x.hfe", ReplaceOutcome::NoAccess},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(Replace(folder / c.name, "new", why), c.outcome) << c.name << ": " << why;
    }
    // A refused replace leaves the old bytes alone. The locked file can be read although lock is
    // still open, since that handle shares reading.
    EXPECT_EQ(FileBytes(folder / "fest.hfe"), "old");
    EXPECT_EQ(FileBytes(folder / "locked.hfe"), "old");
    ::SetFileAttributesW(files::Utf16FromUtf8(folder / "fest.hfe").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FolderNames(folder.Utf8()).size(), 3u) << "a temporary file was left";
}

TEST(ReplaceFirstBytesWindows, AReaderThatSharesEverythingDoesNotStopTheSave) {
    TempFolder folder;
    PutFile(folder / "a.hfe", "old");
    // FILE_SHARE_DELETE is needed besides FILE_SHARE_WRITE: it lets others rename or delete the
    // file while it is open.
    const files::Handle reader(
        HoldOpen(folder / "a.hfe", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
    ASSERT_TRUE(reader.IsOpen());
    std::string why;
    ASSERT_EQ(Replace(folder / "a.hfe", "new", why), ReplaceOutcome::Replaced) << why;
    EXPECT_EQ(FileBytes(folder / "a.hfe"), "new");
}

TEST(ReplaceFirstBytesWindows, HardLinkedFileIsWrittenInPlaceAndStaysOneFile) {
    TempFolder folder;
    PutFile(folder / "a.hfe", "0123456789");
    // Both names now lead to one file. Putting a new file under a.hfe would cut that tie and leave
    // the old digits in b.hfe, so both are read afterwards.
    ASSERT_NE(::CreateHardLinkW(files::Utf16FromUtf8(folder / "b.hfe").c_str(),
                                files::Utf16FromUtf8(folder / "a.hfe").c_str(), nullptr),
              0);
    std::string why;
    ASSERT_EQ(Replace(folder / "a.hfe", "ab", why), ReplaceOutcome::Replaced) << why;
    EXPECT_EQ(FileBytes(folder / "a.hfe"), "ab23456789");
    EXPECT_EQ(FileBytes(folder / "b.hfe"), "ab23456789");
}

TEST(LoadOrCreateSheetWindows, ALockedOrReadOnlyFileIsReadButNotWritten) {
    TempFolder folder;
    Sheet stored{};
    stored.Bytes.fill(0x41);
    const std::string record(stored.Bytes.begin(), stored.Bytes.end());
    PutFile(folder / "locked.hfe", record);
    PutFile(folder / "fest.hfe", record);
    ASSERT_NE(::SetFileAttributesW(files::Utf16FromUtf8(folder / "fest.hfe").c_str(),
                                   FILE_ATTRIBUTE_READONLY),
              0);
    const files::Handle lock(HoldOpen(folder / "locked.hfe", FILE_SHARE_READ));
    ASSERT_TRUE(lock.IsOpen());
    // A file that cannot be written still loads in full. The load outcome already tells the caller
    // so, before SaveSheet answers CannotOpen.
    for (const char* name : {"locked.hfe", "fest.hfe"}) {
        Sheet sheet{};
        EXPECT_EQ(LoadOrCreateSheet(sheet, folder / name), LoadOutcome::LoadedReadOnly) << name;
        EXPECT_EQ(sheet.Bytes, stored.Bytes) << name;
        EXPECT_EQ(SaveSheet(sheet, folder / name), SaveOutcome::CannotOpen) << name;
    }
    ::SetFileAttributesW(files::Utf16FromUtf8(folder / "fest.hfe").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(LoadOrCreateSheetWindows, AMissingFileIsCreatedAndAFolderIsNoFile) {
    TempFolder folder;
    Sheet sheet{};
    sheet.Bytes.fill(0x20);
    // Creating writes the sheet out at once: the file has its full size right after the load.
    EXPECT_EQ(LoadOrCreateSheet(sheet, folder / "neu äö.hfe"), LoadOutcome::Created);
    EXPECT_EQ(FileBytes(folder / "neu äö.hfe").size(), sheet.Bytes.size());
    ::CreateDirectoryW(files::Utf16FromUtf8(folder / "dir.hfe").c_str(), nullptr);
    EXPECT_EQ(LoadOrCreateSheet(sheet, folder / "dir.hfe"), LoadOutcome::NotAFile);
    EXPECT_EQ(LoadOrCreateSheet(sheet, folder / "nofolder/x.hfe"), LoadOutcome::CannotCreate);
}

}  // namespace
}  // namespace sheet

namespace sheet {
namespace {

TEST(TableLockWindows, TheEditorsLockKeepsOthersOutButNotItsOwnSave) {
    TempFolder folder;
    PutFile(folder / "a.hfe", "old");
    TableLock lock;
    ASSERT_EQ(LockTable(folder / "a.hfe", lock), LockOutcome::Locked);
    EXPECT_TRUE(TableIsLocked(folder / "a.hfe"));
    EXPECT_EQ(FileBytes(folder / "a.hfe"), "old") << "the lock must not keep readers out";
    std::string why;
    // In the outcomes test a handle sharing only reading turned this call into NoAccess; the
    // TableLock, still held here, must not.
    EXPECT_EQ(Replace(folder / "a.hfe", "new", why), ReplaceOutcome::Replaced) << why;
    EXPECT_EQ(FileBytes(folder / "a.hfe"), "new");
}

}  // namespace
}  // namespace sheet

namespace sheet {
namespace {

// The editor's way: loaded and locked under the name relative to the
// current folder, then saved over what was loaded.
TEST(TableLockWindows, ALoadedAndLockedTableIsSavedUnderItsRelativeName) {
    TempFolder folder;
    // The current folder belongs to the whole process, so it is kept here and set back at the end,
    // or later tests would resolve relative names in this folder.
    std::array<wchar_t, MAX_PATH> before{};
    ASSERT_NE(::GetCurrentDirectoryW(MAX_PATH, before.data()), 0u);
    // From here on the checks are EXPECT, which carry on after a failure, so the restoring call at
    // the end is reached.
    ASSERT_NE(::SetCurrentDirectoryW(folder.path.c_str()), 0);
    Sheet sheet{};
    sheet.Bytes.fill(0x20);
    PutFile("a.hfe", std::string(sheet.Bytes.begin(), sheet.Bytes.end()));
    LoadedFile loaded;
    EXPECT_EQ(LoadOrCreateSheet(sheet, "a.hfe", loaded), LoadOutcome::Loaded);
    {
        // The inner block ends the life of lock before the file is read back and the folder
        // listed.
        TableLock lock;
        EXPECT_EQ(LockTable("a.hfe", lock), LockOutcome::Locked);
        sheet.Bytes[0] = 'X';
        std::string savedAs;
        EXPECT_EQ(SaveSheet(sheet, "a.hfe", loaded, savedAs), SaveOutcome::Saved) << savedAs;
    }
    EXPECT_EQ(FileBytes("a.hfe")[0], 'X');
    EXPECT_EQ(FolderNames(".").size(), 1u) << "a temporary or numbered file was left";
    ::SetCurrentDirectoryW(before.data());
}

}  // namespace
}  // namespace sheet
