// Loading, creating and saving sheet files, and what each failure leaves
// behind: never a damaged file, never a half-filled sheet.
#include "sheet/sheet_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "sheet/sheet.h"
#include "temp_folder.h"

namespace sheet {
namespace {

using testing::FileBytes;
using testing::PutFile;
using testing::TempFolder;

// A record whose every byte tells where it stands, so that a shifted or partly
// read record cannot pass for the right one.
std::string PatternRecord(int seed) {
    std::string bytes(kSheetBytes, '\0');
    for (int i = 0; i < kSheetBytes; ++i) {
        // 7 and 251 share no factor, so the values repeat only after 251 bytes. With seed 1 the
        // record starts 1, 8, 15, and byte 36 wraps round to 253 % 251 = 2. Two seeds below 251
        // differ at every position.
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((i * 7 + seed) % 251);
    }
    return bytes;
}

std::string BytesOf(const Sheet& sheet) {
    // The length is passed explicitly because a record may contain zero bytes, at which a plain C
    // string would end.
    return {reinterpret_cast<const char*>(sheet.Bytes.data()), sheet.Bytes.size()};
}

Sheet NewSheet(SheetKind kind) {
    // The braces clear the sheet first, so comparisons of whole records do not hang on bytes that
    // InitSheet might leave alone.
    Sheet sheet{};
    InitSheet(sheet, kind);
    return sheet;
}

TEST(LoadOrCreateSheet, MissingFileIsCreatedHoldingExactlyTheSheet) {
    TempFolder folder;
    Sheet sheet = NewSheet(SheetKind::Fermentation);
    const Sheet before = sheet;
    EXPECT_EQ(LoadOrCreateSheet(sheet, folder / "versuch.hfe"), LoadOutcome::Created);
    EXPECT_EQ(FileBytes(folder / "versuch.hfe"), BytesOf(before));
    EXPECT_EQ(sheet.Bytes, before.Bytes);
}

TEST(LoadOrCreateSheet, ReadsTheFirstRecordAndLeavesTheFileAlone) {
    TempFolder folder;
    // The seeds differ, so reading the wrong record, or a mixture of the two, shows up in the
    // comparison below.
    const std::string twoRecords = PatternRecord(1) + PatternRecord(2);
    PutFile(folder / "A.HFE", twoRecords);
    Sheet sheet = NewSheet(SheetKind::Fermentation);
    EXPECT_EQ(LoadOrCreateSheet(sheet, folder / "A.HFE"), LoadOutcome::Loaded);
    EXPECT_EQ(BytesOf(sheet), PatternRecord(1));
    EXPECT_EQ(FileBytes(folder / "A.HFE"), twoRecords);
}

TEST(LoadOrCreateSheet, FailuresLeaveSheetAndFilesAsTheyWere) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file layer opens a FIFO like a file and has no name length limit; the "
                    "native run covers these cases";
#endif
    TempFolder folder;
    std::filesystem::create_directory(folder / "X.HFE");
    PutFile(folder / "empty.hfe", "");
    PutFile(folder / "short.hfe", PatternRecord(3).substr(0, 100));
    // One byte less than a record is the closest a file can come to being accepted.
    PutFile(folder / "almost.hfe", PatternRecord(4).substr(0, kSheetBytes - 1));
    ASSERT_EQ(::mkfifo((folder / "pipe.hfe").c_str(), 0666), 0);
    struct Case {
        std::string path;
        LoadOutcome outcome;
    };
    // The paths fail in different ways: a missing parent, a regular file used as a folder, a name
    // over the usual limit of 255 bytes, a name with a zero byte inside, and no name at all. The
    // length 7 keeps the part after the zero byte, which a plain literal would lose.
    const Case cases[] = {
        {folder / "X.HFE", LoadOutcome::NotAFile},
        {folder / "pipe.hfe", LoadOutcome::NotAFile},  // must not wait for a writer
        {folder / "empty.hfe", LoadOutcome::TooShort},
        {folder / "short.hfe", LoadOutcome::TooShort},
        {folder / "almost.hfe", LoadOutcome::TooShort},
        {folder / "no such folder/a.hfe", LoadOutcome::CannotCreate},
        {folder / "empty.hfe/a.hfe", LoadOutcome::CannotCreate},
        {folder / (std::string(300, 'n') + ".hfe"), LoadOutcome::CannotCreate},
        {folder / std::string("a\0b.hfe", 7), LoadOutcome::CannotCreate},
        {"", LoadOutcome::CannotCreate},
    };
    // Names and contents go into one string, so a created, removed or altered file changes it.
    // Only regular files are read, because opening the FIFO would block until a writer came.
    const auto listing = [&] {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
            names += entry.path().filename().string() + ":" +
                     (entry.is_regular_file() ? FileBytes(entry.path().string()) : "") + "\n";
        }
        return names;
    };
    const std::string filesBefore = listing();
    for (const Case& c : cases) {
        // Each case gets a fresh sheet, so bytes changed by one failure cannot hide in the next
        // case's starting state.
        Sheet sheet = NewSheet(SheetKind::Xy);
        const Sheet before = sheet;
        EXPECT_EQ(LoadOrCreateSheet(sheet, c.path), c.outcome) << c.path;
        EXPECT_EQ(sheet.Bytes, before.Bytes) << c.path;
    }
    EXPECT_EQ(listing(), filesBefore);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "X.HFE"));
}

TEST(LoadOrCreateSheet, ReadOnlyFileIsReadButNotWritten) {
    TempFolder folder;
    // The other user must be able to enter and write in the folder. Any refusal below then comes
    // from the mode of the file itself, not from that of the folder.
    std::filesystem::permissions(folder.path, std::filesystem::perms::all);
    const std::string record = PatternRecord(5);
    PutFile(folder / "fest.hfe", record);
    PutFile(folder / "geheim.hfe", record);
    ::chmod((folder / "fest.hfe").c_str(), 0444);
    ::chmod((folder / "geheim.hfe").c_str(), 0);
    // Root passes the mode checks on files, so the calls must run as an ordinary user. Only a
    // single result comes back, which is why the checks are gathered into one bool: 0 stands for
    // true and 2 for a user change that was not possible.
    const int result = testing::RunAsNobody([&] {
        Sheet sheet = NewSheet(SheetKind::Fermentation);
        const Sheet fresh = sheet;
        const bool readOnly =
            LoadOrCreateSheet(sheet, folder / "fest.hfe") == LoadOutcome::LoadedReadOnly &&
            BytesOf(sheet) == record;
        // The folder is writable, so a save could get round the file's mode by renaming a new file
        // over it; that must not happen either.
        const bool noSave = SaveSheet(fresh, folder / "fest.hfe") == SaveOutcome::CannotOpen;
        Sheet other = fresh;
        // Mode 0 forbids reading as well, so the load has to fail and leave the sheet as it was.
        const bool unreadable =
            LoadOrCreateSheet(other, folder / "geheim.hfe") == LoadOutcome::CannotRead &&
            other.Bytes == fresh.Bytes;
        const bool noSaveEither =
            SaveSheet(fresh, folder / "geheim.hfe") == SaveOutcome::CannotOpen;
        return readOnly && noSave && unreadable && noSaveEither;
    });
    if (result == 2) {
        GTEST_SKIP() << "cannot run as the user nobody to test file rights";
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileBytes(folder / "fest.hfe"), record);
    EXPECT_EQ(FileBytes(folder / "geheim.hfe"), record);
}

TEST(LoadOrCreateSheet, FileThatCannotBeWrittenInFullIsNotLeftBehind) {
    TempFolder folder;
    // Files may not grow past 1000 bytes, as on a nearly full disk.
    const int result = testing::RunWithFileSizeLimit(1000, [&] {
        // Both ways of making a new file are tried, and they report the failure differently:
        // CannotCreate from loading, WriteFailed from saving. The test relies on a record being
        // longer than 1000 bytes.
        Sheet sheet = NewSheet(SheetKind::Fermentation);
        return LoadOrCreateSheet(sheet, folder / "neu.hfe") == LoadOutcome::CannotCreate &&
               SaveSheet(sheet, folder / "auch.hfe") == SaveOutcome::WriteFailed;
    });
    ASSERT_NE(result, 2) << "setrlimit failed";
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "neu.hfe"));
    EXPECT_FALSE(std::filesystem::exists(folder / "auch.hfe"));
}

// A crash while a new table is made (here the file size limit's SIGXFSZ,
// which kills the process in the middle of the write) leaves no empty or
// half-written file under the name, which could never be opened or made.
TEST(LoadOrCreateSheet, CrashWhileCreatingLeavesNoFileUnderTheName) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the crash is a child process of its own, and WebAssembly has no fork";
#endif
    TempFolder folder;
    const pid_t child = ::fork();
    // The child leaves through _exit even if the write succeeds. Returning from here would run the
    // rest of the test, and the test program's own ending, a second time.
    if (child == 0) {
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Sheet sheet = NewSheet(SheetKind::Fermentation);
        (void)LoadOrCreateSheet(sheet, folder / "neu.hfe");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Without this check a child that ended normally would go unnoticed, and the test would prove
    // nothing about a crash.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not cut short";
    EXPECT_FALSE(std::filesystem::exists(folder / "neu.hfe"));
    Sheet sheet = NewSheet(SheetKind::Fermentation);
    // Whatever the killed process left in the folder must not stop the same table from being made
    // at the next try.
    EXPECT_EQ(LoadOrCreateSheet(sheet, folder / "neu.hfe"), LoadOutcome::Created);
    EXPECT_EQ(FileBytes(folder / "neu.hfe"), BytesOf(sheet));
}

TEST(SaveSheet, ReplacesOnlyTheFirstRecord) {
    TempFolder folder;
    // The four bytes after the second record are not a full record, yet they have to survive the
    // save too.
    PutFile(folder / "zwei.hfe", PatternRecord(6) + PatternRecord(7) + "tail");
    const Sheet sheet = NewSheet(SheetKind::Xy);
    EXPECT_EQ(SaveSheet(sheet, folder / "zwei.hfe"), SaveOutcome::Saved);
    EXPECT_EQ(FileBytes(folder / "zwei.hfe"), BytesOf(sheet) + PatternRecord(7) + "tail");
}

TEST(SaveSheet, VanishedFileIsWrittenAnew) {
    TempFolder folder;
    const Sheet sheet = NewSheet(SheetKind::Fermentation);
    EXPECT_EQ(SaveSheet(sheet, folder / "weg.hfe"), SaveOutcome::Saved);
    EXPECT_EQ(FileBytes(folder / "weg.hfe"), BytesOf(sheet));
}

TEST(SaveSheet, FoldersDevicesAndBadNamesAreNotWritten) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file layer opens a FIFO like a file; the native run covers these cases";
#endif
    TempFolder folder;
    std::filesystem::create_directory(folder / "X.HFE");
    ASSERT_EQ(::mkfifo((folder / "pipe.hfe").c_str(), 0666), 0);
    const Sheet sheet = NewSheet(SheetKind::Fermentation);
    EXPECT_EQ(SaveSheet(sheet, folder / "X.HFE"), SaveOutcome::NotAFile);
    EXPECT_EQ(SaveSheet(sheet, folder / "pipe.hfe"), SaveOutcome::NotAFile);
    // A missing file is made anew by a save, but a missing folder is not.
    EXPECT_EQ(SaveSheet(sheet, folder / "no such folder/a.hfe"), SaveOutcome::CannotOpen);
    EXPECT_EQ(SaveSheet(sheet, ""), SaveOutcome::CannotOpen);
    // Handed to the system as a C string, this name would end at the zero byte and the sheet would
    // land in a file called "a"; the next check looks for exactly that.
    EXPECT_EQ(SaveSheet(sheet, folder / std::string("a\0b.hfe", 7)), SaveOutcome::CannotOpen);
    EXPECT_FALSE(std::filesystem::exists(folder / "a"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "X.HFE"));
}

// Two copies of the program on one table: whatever happened to the file
// between the load and the save, the save never overwrites what somebody
// else put there, and the edits always land in a file.
TEST(SaveSheetOfLoadedFile, ChangedOrReplacedFileIsKeptAndTheEditsGoBesideIt) {
    struct Case {
        const char* what;
        // Runs between the load and the save and plays the part of the other program.
        std::function<void(TempFolder&)> meanwhile;
        SaveOutcome outcome;
        const char* savedAs;  // "" for the file itself
    };
    const std::string other = PatternRecord(20);
    const std::string theirs = PatternRecord(21);
    // The outcomes follow from two things together: whether the name still leads to the same file,
    // and whether its first record is still the one that was loaded. Equal bytes in another file
    // count as replaced, while bytes added behind the first record do not count as a change. A
    // deleted file leaves nothing to protect, so its name is used again.
    const Case cases[] = {
        {"nothing happened", [](TempFolder&) {}, SaveOutcome::Saved, ""},
        {"another record appended",
         [](TempFolder& f) { PutFile(f / "versuch.hfe", PatternRecord(1) + "tail"); },
         SaveOutcome::Saved, ""},
        {"another copy saved over it by rename",
         [&](TempFolder& f) {
             PutFile(f / "neu", theirs);
             // Renaming puts a different inode under the name, whereas writing in place changes
             // the contents of the old one.
             std::filesystem::rename(f / "neu", f / "versuch.hfe");
         },
         SaveOutcome::SavedElsewhere, "versuch-2.hfe"},
        {"written in place", [&](TempFolder& f) { PutFile(f / "versuch.hfe", theirs); },
         SaveOutcome::SavedElsewhere, "versuch-2.hfe"},
        {"the same bytes under another inode",
         [&](TempFolder& f) {
             // The bytes equal those loaded, so comparing contents alone would miss the exchange.
             PutFile(f / "neu", PatternRecord(1));
             std::filesystem::rename(f / "neu", f / "versuch.hfe");
         },
         SaveOutcome::SavedElsewhere, "versuch-2.hfe"},
        {"the name made a link to another table",
         [&](TempFolder& f) {
             std::filesystem::remove(f / "versuch.hfe");
             // A save that followed the link would overwrite "andere.hfe", whose contents are
             // checked after the save in every case.
             std::filesystem::create_symlink(f / "andere.hfe", f / "versuch.hfe");
         },
         SaveOutcome::SavedElsewhere, "versuch-2.hfe"},
        {"the name made a folder",
         [&](TempFolder& f) {
             std::filesystem::remove(f / "versuch.hfe");
             std::filesystem::create_directory(f / "versuch.hfe");
         },
         SaveOutcome::SavedElsewhere, "versuch-2.hfe"},
        {"changed, and versuch-2 taken",
         [&](TempFolder& f) {
             PutFile(f / "versuch.hfe", theirs);
             // With "versuch-2.hfe" already there, the search for a free name has to go on to 3.
             PutFile(f / "versuch-2.hfe", other);
         },
         SaveOutcome::SavedElsewhere, "versuch-3.hfe"},
        {"deleted", [](TempFolder& f) { std::filesystem::remove(f / "versuch.hfe"); },
         SaveOutcome::Saved, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps a "versuch-2.hfe" from an earlier one from shifting the
        // number expected here.
        TempFolder folder;
        PutFile(folder / "versuch.hfe", PatternRecord(1));
        PutFile(folder / "andere.hfe", other);
        Sheet sheet = NewSheet(SheetKind::Fermentation);
        LoadedFile loaded;
        // This form also fills "loaded" with what was found on disk, and the save below needs it
        // to notice a change.
        ASSERT_EQ(LoadOrCreateSheet(sheet, folder / "versuch.hfe", loaded), LoadOutcome::Loaded);
        ASSERT_TRUE(loaded.known);
        EXPECT_EQ(BytesOf(loaded.record), PatternRecord(1));
        c.meanwhile(folder);
        // The test for a regular file follows links, so in the link case this holds the bytes of
        // "andere.hfe". For a deleted file or a folder it is empty.
        const std::string before = std::filesystem::is_regular_file(folder / "versuch.hfe")
                                       ? FileBytes(folder / "versuch.hfe")
                                       : "";
        // A sheet of the other kind stands for the user's edits, so it cannot be mistaken for the
        // record that was loaded.
        const Sheet edited = NewSheet(SheetKind::Xy);
        std::string savedAs;
        EXPECT_EQ(SaveSheet(edited, folder / "versuch.hfe", loaded, savedAs), c.outcome);
        EXPECT_EQ(FileBytes(folder / "andere.hfe"), other);
        if (c.outcome == SaveOutcome::Saved) {
            EXPECT_EQ(savedAs, "");
            const std::string now = FileBytes(folder / "versuch.hfe");
            EXPECT_EQ(now.substr(0, kSheetBytes), BytesOf(edited));
            // With "tail" appended the old file is four bytes longer than a record, and those four
            // must still be there. Otherwise the file ends with the record and the rest is empty.
            EXPECT_EQ(now.substr(kSheetBytes), before.size() > kSheetBytes ? "tail" : "");
            continue;
        }
        // The name handed back is the whole path with its folder, not just the new file name.
        EXPECT_EQ(savedAs, folder / c.savedAs);
        EXPECT_EQ(FileBytes(folder / c.savedAs), BytesOf(edited));
        // Among the cases that get this far, it is empty only where the name has become a folder,
        // which has no bytes to compare.
        if (!before.empty()) {
            EXPECT_EQ(FileBytes(folder / "versuch.hfe"), before);
        }
    }
}

TEST(SaveSheetOfLoadedFile, CreatedFileIsRememberedToo) {
    TempFolder folder;
    Sheet sheet = NewSheet(SheetKind::Fermentation);
    LoadedFile loaded;
    ASSERT_EQ(LoadOrCreateSheet(sheet, folder / "neu.hfe", loaded), LoadOutcome::Created);
    ASSERT_TRUE(loaded.known);
    // Another program overwrites the file right after it was made. The save can notice this only
    // if creating a file records its contents just as loading does.
    PutFile(folder / "neu.hfe", PatternRecord(3));
    std::string savedAs;
    EXPECT_EQ(SaveSheet(NewSheet(SheetKind::Xy), folder / "neu.hfe", loaded, savedAs),
              SaveOutcome::SavedElsewhere);
    EXPECT_EQ(savedAs, folder / "neu-2.hfe");
    EXPECT_EQ(FileBytes(folder / "neu.hfe"), PatternRecord(3));
}

TEST(NumberedName, NumberGoesBeforeTheExtension) {
    EXPECT_EQ(NumberedName("versuch.hfe", 2), "versuch-2.hfe");
    EXPECT_EQ(NumberedName("a.b/versuch.hfe", 3), "a.b/versuch-3.hfe");
    // The only dot belongs to the folder, so the file has no extension and the number goes at the
    // very end.
    EXPECT_EQ(NumberedName("a.b/versuch", 2), "a.b/versuch-2");
    // A dot at the start of the name does not begin an extension, so the number follows the whole
    // name.
    EXPECT_EQ(NumberedName(".hfe", 2), ".hfe-2");
}

// Reading for an evaluation or an export never makes or changes a file.
TEST(ReadSheetFile, ReadsTheFirstRecordAndCreatesNothing) {
    TempFolder folder;
    PutFile(folder / "zwei.hfe", PatternRecord(8) + PatternRecord(9));
    PutFile(folder / "kurz.hfe", "kurz");
    std::filesystem::create_directory(folder / "X.HFE");
    Sheet sheet = NewSheet(SheetKind::Fermentation);
    EXPECT_EQ(ReadSheetFile(sheet, folder / "zwei.hfe"), LoadOutcome::Loaded);
    EXPECT_EQ(BytesOf(sheet), PatternRecord(8));
    struct Case {
        std::string path;
        LoadOutcome outcome;
    };
    // A missing file is reported as Missing here, where LoadOrCreateSheet would make it. A path
    // that leads through a regular file is Missing as well, although LoadOrCreateSheet answers
    // CannotCreate for it. The empty name gives CannotCreate from both.
    for (const Case& c : {Case{folder / "weg.hfe", LoadOutcome::Missing},
                          Case{folder / "kurz.hfe", LoadOutcome::TooShort},
                          Case{folder / "X.HFE", LoadOutcome::NotAFile},
                          Case{folder / "kurz.hfe/a.hfe", LoadOutcome::Missing},
                          Case{"", LoadOutcome::CannotCreate}}) {
        // The copy starts out holding a real record, so a failed read that cleared or partly
        // filled the sheet would be seen.
        Sheet untouched = sheet;
        EXPECT_EQ(ReadSheetFile(untouched, c.path), c.outcome) << c.path;
        EXPECT_EQ(untouched.Bytes, sheet.Bytes) << c.path;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "weg.hfe"));
}

}  // namespace
}  // namespace sheet
