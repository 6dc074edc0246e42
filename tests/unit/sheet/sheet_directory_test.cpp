// The directory search behind the file list, and how a name the program holds
// finds its real file on disk.
#include "sheet/sheet_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace sheet {
namespace {

using testing::PutFile;
using testing::TempFolder;

std::vector<std::string> DiskNames(const std::vector<SheetFileEntry>& entries) {
    std::vector<std::string> names;
    for (const SheetFileEntry& entry : entries) {
        names.push_back(entry.DiskName);
    }
    return names;
}

TEST(FindSheetFiles, EmptyFolderFindsNothing) {
    TempFolder folder;
    EXPECT_TRUE(FindSheetFiles(folder.Utf8(), "*.hfe", 19).empty());
    EXPECT_TRUE(FindSheetFiles((folder.path / "missing").string(), "*.hfe", 19).empty());
}

TEST(FindSheetFiles, MatchesTheExtensionInAnyCaseFilesAndFoldersAlike) {
    TempFolder folder;
    for (const char* name : {"B.hfe", "A.HFE", "c.Hfe", "d.tb1", "notes.txt", "hfe", "e.hfe.bak"}) {
        PutFile(folder / name, "x");
    }
    std::filesystem::create_directory(folder / "X.HFE");
    const std::vector<SheetFileEntry> found = FindSheetFiles(folder.Utf8(), "*.hfe", 19);
    ASSERT_EQ(DiskNames(found), (std::vector<std::string>{"A.HFE", "B.hfe", "c.Hfe", "X.HFE"}));
    EXPECT_EQ(found[0].ListName, "A       ");
    EXPECT_EQ(found[3].ListName, "X       ");
    EXPECT_EQ(DiskNames(FindSheetFiles(folder.Utf8(), "*.tb1", 19)),
              (std::vector<std::string>{"d.tb1"}));
}

TEST(FindSheetFiles, SortsByNameIgnoringCaseWithUmlautsBesideTheirLetters) {
    TempFolder folder;
    for (const char* name :
         {"zucker.hfe", "b.hfe", "Äpfel.hfe", "Apfel.hfe", "a2.hfe", "Birne.hfe", "ösen.hfe"}) {
        PutFile(folder / name, "x");
    }
    EXPECT_EQ(DiskNames(FindSheetFiles(folder.Utf8(), "*.hfe", 19)),
              (std::vector<std::string>{"a2.hfe", "Apfel.hfe", "Äpfel.hfe", "b.hfe", "Birne.hfe",
                                        "ösen.hfe", "zucker.hfe"}));
}

TEST(FindSheetFiles, KeepsTheFirstNamesInOrderWhenThereAreTooMany) {
    TempFolder folder;
    for (int i = 0; i < 25; ++i) {
        std::string name = i < 10 ? "f0" : "f";
        name.append(std::to_string(i));
        name.append(".hfe");
        PutFile(folder / name, "x");
    }
    const std::vector<SheetFileEntry> found = FindSheetFiles(folder.Utf8(), "*.hfe", 19);
    ASSERT_EQ(found.size(), 19u);
    EXPECT_EQ(found.front().DiskName, "f00.hfe");
    EXPECT_EQ(found.back().DiskName, "f18.hfe");
}

TEST(ListNameOf, EightCodePage437CharactersWithTheFirstDotBeforeTheExtension) {
    struct Case {
        std::string diskName;
        std::string listName;
    };
    const Case cases[] = {
        {"A.HFE", "A       "},
        {"versuch.hfe", "versuch "},
        {"12345678.hfe", "12345678"},
        {"Fermentation.hfe", "Fermenta"},
        {"Gärung.hfe", "G\x84rung  "},         // 132 is ä
        {"ÄÖÜß.hfe", "\x8E\x99\x9A\xE1    "},  // 142, 153, 154, 225
        {"a.b.hfe",
         "a\xFA"
         "b     "},  // 250 is the middle dot
        {".x.hfe", "\xFAx      "},
        {"\xFF\xFE.hfe", "??      "},  // not UTF-8
        {"a\nb\x7F.hfe", "a?b?    "},  // control codes
        {"€uro.hfe", "?uro    "},      // no code page 437 form
    };
    for (const Case& c : cases) {
        const std::string listName = ListNameOf(c.diskName);
        EXPECT_EQ(listName, c.listName) << c.diskName;
        EXPECT_EQ((listName + ".hfe").find('.'), 8u) << c.diskName;
    }
}

TEST(MatchesPattern, WildcardsAndLetterCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"a.hfe", "*.hfe", true},
        {"A.HFE", "*.hfe", true},
        {"x.HfE", "*.HFE", true},
        {".hfe", "*.hfe", true},
        {"a.hfe.x", "*.hfe", false},
        {"ahfe", "*.hfe", false},
        {"a.b.hfe", "*.hfe", true},
        {"a.tb1", "*.hfe", false},
        {"a.TB1", "*.tb1", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"Ärger", "ä*", true},
        {"x", "*", true},
        {"", "*", true},
        {"", "?", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    }
}

TEST(DiskPathForName, FindsTheRealFileBehindAName) {
    TempFolder folder;
    for (const char* name : {"A.HFE", "Gärung.hfe", "Fermentation.hfe", "a.tb1", "A.TB1"}) {
        PutFile(folder / name, "x");
    }
    std::filesystem::create_directory(folder / "sub");
    PutFile(folder / "sub/Abc.HFE", "x");
    // Where the file system ignores case (Windows), "a.tb1" and "A.TB1" are
    // one file, the one made first.
    const bool caseSensitive =
        !std::filesystem::equivalent(folder.path / "a.tb1", folder.path / "A.TB1");
    struct Case {
        std::string name;  // code page 437, with extension
        std::string path;  // relative to the folder
    };
    const Case cases[] = {
        {"A       .hfe", "A.HFE"},         // a list name, padded
        {"a.hfe", "A.HFE"},                // typed in other case
        {"versuch.hfe", "versuch.hfe"},    // not there yet: as typed
        {"Versuch  .hfe", "Versuch.hfe"},  // blanks before the "." dropped
        {"g\x84rung.hfe", "Gärung.hfe"},   // code page 437 to UTF-8, case folded
        {"G\x8Erung.hfe", "Gärung.hfe"},   // Ä matches ä
        {"neu \x84.hfe", "neu ä.hfe"},     // blanks inside stay
        {"Fermentation.hfe", "Fermentation.hfe"},
        {"a.tb1", "a.tb1"},  // the exact name wins
        {"A.tb1",
         caseSensitive ? "A.TB1" : "a.tb1"},  // else the first in byte order: "A.TB1" < "a.tb1"
        {"sub/abc.hfe", "sub/Abc.HFE"},
        {"nosub/abc.hfe", "nosub/abc.hfe"},
        {"x.y.hfe", "x.y.hfe"},
        {"    .hfe", ""},  // blanks alone name no file
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiskPathForName(c.name, folder.Utf8()), c.path) << c.name;
    }
}

}  // namespace
}  // namespace sheet
