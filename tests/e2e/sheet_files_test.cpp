// Sheet files through the real program: the file list of a folder, the names
// it opens and creates, what a save leaves in the file, and what the user is
// told when a file cannot be used. Every run starts in a folder of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "e2e/support/e2e_support.h"
#include "e2e/support/file_fixture.h"
#include "e2e/support/sheet_fixture.h"

namespace {

namespace fs = std::filesystem;

// The names in the folder (the script and the snapshots aside), each with its
// bytes, so that a test sees any file that appeared, vanished or changed.
std::string FolderState(const fs::path& dir) {
    std::string state;
    // A directory is listed in no particular order. The set sorts the names, so two states of an
    // unchanged folder compare equal.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // These two come from playing the script itself, so they would make any run look like a
        // change.
        if (name != "script.keys" && name != "snaps") {
            names.insert(name);
        }
    }
    for (const std::string& name : names) {
        const fs::path path = dir / name;
        // A table gives a line such as "A.HFE 16800", a folder one such as "X.HFE/ -". Of a folder
        // just the name is recorded, not its contents.
        state += name + (fs::is_directory(path) ? "/" : "") + " " +
                 (fs::is_regular_file(path) ? std::to_string(fs::file_size(path)) : "-") + "\n";
        if (fs::is_regular_file(path)) {
            struct stat info {};
            // Files a test made unreadable are compared by size only.
            if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 0444) != 0) {
                state += e2e::ReadFile(path) + "\n";
            }
        }
    }
    return state;
}

// The cell texts of a record, as code page 437.
std::string CellOf(const std::string& record, int column, int row) {
    // Columns and rows count from 1. A column takes 840 bytes, 40 cells of 21, each a length byte
    // and room for 20 characters. Cell (2, 3) starts at 840 + 42 = 882.
    const std::size_t offset = static_cast<std::size_t>((column - 1) * 840 + (row - 1) * 21);
    // The cast keeps a length byte above 127 from turning negative, and the limit of 20 keeps the
    // text inside its cell. Bytes behind the length are not part of the text, so leftovers there
    // are not compared.
    const std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>(record[offset]), 20);
    return record.substr(offset + 1, length);
}

// The new xy sheet, written out cell by cell.
std::string XyRecord() {
    // The first two cells of column 1 are where a saved sheet keeps its cursor column and row;
    // both are "0" in a new one.
    std::string record = e2e::EmptySheetRecord();
    e2e::PutSheetCell(record, 1, 1, "0");
    e2e::PutSheetCell(record, 1, 2, "0");
    e2e::PutSheetCell(record, 2, 1, "x-Wert");
    // The headings y1 to y4 go into columns 3 to 6, next to the x values in column 2.
    for (int i = 1; i <= 4; ++i) {
        e2e::PutSheetCell(record, 2 + i, 1, "y" + std::to_string(i));
    }
    // Data starts in row 3, so the labels run from "01" in row 3 over "10" in row 12 to "38" in
    // row 40.
    for (int row = 3; row <= 40; ++row) {
        const int label = row - 2;
        e2e::PutSheetCell(record, 1, row,
                          std::string(label < 10 ? "0" : "") + std::to_string(label));
    }
    return record;
}

class SheetFiles : public ::testing::Test {
protected:
    // Plays the keys in the test's folder, in a new process each time. Whatever one Run leaves on
    // disk is there for the next, but nothing held in memory is.
    e2e::RunResult Run(const std::string& script) { return e2e::RunPlay(dir.path, script); }
    // Read a snapshot before another Run that takes one under the same name, as the loops below do
    // with "list" and "editor".
    e2e::TextSnapshot Snap(const std::string& name) {
        return e2e::ReadTextSnapshot(dir.path, name);
    }

    e2e::TempDir dir;
};

TEST_F(SheetFiles, EmptyFolderListsOnlyTheNewFileEntry) {
    const e2e::RunResult run = Run("Alt-T Enter snap list Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::TextSnapshot list = Snap("list");
    // The frame is 12 columns wide from column 27. Its shadow lies one column to the right and one
    // row below, which is why the bottom edge is read with 13 characters and the row under it from
    // column 28.
    EXPECT_EQ(list.Text(27, 5, 12), "╔══════════╗");
    EXPECT_EQ(list.Text(27, 6, 12), "║ ==NEU == ║");
    EXPECT_EQ(list.Text(27, 7, 13), "╚══════════╝█");
    EXPECT_EQ(list.Text(28, 8, 12), "████████████");
}

TEST_F(SheetFiles, ListShowsFilesAndFoldersPaddedToEightByName) {
    // Two names match the first list in different case of the extension, one belongs to the other
    // kind of table, and two must not show at all: in "d.hfe.bak" the .hfe is not at the end.
    for (const char* name : {"B.hfe", "A.HFE", "c.tb1", "notes.txt", "d.hfe.bak"}) {
        e2e::WriteSheetFile(dir.path, name, e2e::FermentationRecord({}, {}));
    }
    // A folder whose name fits is listed like a file; choosing it leads to a message, which
    // another test here checks.
    fs::create_directory(dir.path / "X.HFE");
    const e2e::RunResult run = Run("Alt-T Enter snap hfe Esc Alt-T Down Enter snap tb1 Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;

    const e2e::TextSnapshot hfe = Snap("hfe");
    // clang-format off
    const char* hfeRows[] = {
        "║ ==NEU == ║",
        "║ A        ║",
        "║ B        ║",
        "║ X        ║",
        "╚══════════╝",
    };
    // clang-format on
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hfe.Text(27, e2e::kListFirstRow + i, 12), hfeRows[i]) << "row " << 6 + i;
    }
    const e2e::TextSnapshot tb1 = Snap("tb1");
    EXPECT_EQ(tb1.Text(27, 7, 12), "║ c        ║");
    EXPECT_EQ(tb1.Text(27, 8, 12), "╚══════════╝");
}

TEST_F(SheetFiles, ListHoldsTheNewFileEntryAndTheFirstNineteenNames) {
    // Created from last to first, so a list in order of creation would show up as wrong.
    for (int i = 24; i >= 0; --i) {
        // The file f24 alone holds a reading, which later tells in the editor that this very file
        // was opened.
        e2e::WriteSheetFile(dir.path,
                            "f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".hfe",
                            e2e::FermentationRecord({i == 24 ? "24" : ""}, {}));
    }
    // f19 to f24 are not listed, but typing the name still opens the file.
    const e2e::RunResult run =
        Run("Alt-T Enter snap list Enter \"F24\" Enter snap editor Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::TextSnapshot list = Snap("list");
    EXPECT_EQ(list.Text(e2e::kListTextColumn, 6, 8), "==NEU ==");
    // Rows 7 to 25 hold f00 to f18. The bottom edge in row 26 proves that the list ends there.
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(list.Text(e2e::kListTextColumn, 7 + i, 8),
                  "f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "     ");
    }
    EXPECT_EQ(list.Text(27, 26, 13), "╚══════════╝█");
    EXPECT_EQ(list.Text(28, 27, 12), e2e::Repeat("█", 12));
    const e2e::TextSnapshot editor = Snap("editor");
    // The editor shows the name as it was typed, cut or padded to eight characters.
    EXPECT_EQ(editor.Text(e2e::kEditorNameColumn, e2e::kEditorNameRow, 8), "F24.hfe ");
    EXPECT_EQ(editor.Text(e2e::kEditorCellColumn, e2e::kEditorRowOffset + 3, 2), "24");
    // Had the name been taken as new, there would now be a second file under the typed spelling.
    EXPECT_FALSE(fs::exists(dir.path / "F24.hfe"));
}

TEST_F(SheetFiles, ListedFileOpensExactlyThatFile) {
    // Each file holds another value, so the editor's cell tells which was opened. The names cover
    // what the list could lose: a capital extension, more than eight letters, an umlaut, and two
    // names that begin alike but for case.
    e2e::WriteSheetFile(dir.path, "A.HFE", e2e::FermentationRecord({"12.5"}, {}));
    e2e::WriteSheetFile(dir.path, "Fermentation.hfe", e2e::FermentationRecord({"7.5"}, {}));
    e2e::WriteSheetFile(dir.path, "Gärung.hfe", e2e::FermentationRecord({"3"}, {}));
    e2e::WriteSheetFile(dir.path, "gärung2.HFE", e2e::FermentationRecord({"44"}, {}));
    const std::string before = FolderState(dir.path);
    struct Case {
        int entry;             // after "==NEU =="
        std::string listName;  // as the list and the editor show it
        std::string value;     // cell (2, 3) of that file
    };
    const Case cases[] = {
        {1, "A       ", "12.5"},
        {2, "Fermenta", "7.5"},
        {3, "Gärung  ", "3"},
        {4, "gärung2 ", "44"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listName);
        // The list opens on "==NEU ==", so as many Down keys as the entry's number lead to it.
        std::string downs;
        for (int i = 0; i < c.entry; ++i) {
            downs += "Down ";
        }
        const e2e::RunResult run =
            Run("Alt-T Enter snap list " + downs + "Enter snap editor Esc Alt-X");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const e2e::TextSnapshot list = Snap("list");
        EXPECT_EQ(list.Text(e2e::kListTextColumn, e2e::kListFirstRow + c.entry, 8), c.listName);
        const e2e::TextSnapshot editor = Snap("editor");
        EXPECT_EQ(editor.Text(e2e::kEditorNameColumn, e2e::kEditorNameRow, 8), c.listName);
        // Padded to four characters, so that "3" must be followed by blanks and nothing else.
        EXPECT_EQ(editor.Text(e2e::kEditorCellColumn, e2e::kEditorRowOffset + 3, 4),
                  (c.value + "    ").substr(0, 4));
        // Opening a table and leaving it without an edit must not change a single byte of any
        // file.
        EXPECT_EQ(FolderState(dir.path), before);
    }
}

TEST_F(SheetFiles, TypedNameCreatesTheFileHoldingTheNewSheet) {
    struct Case {
        std::string keys;      // from the Tabelle menu to the end of the name
        std::string diskName;  // UTF-8
        std::string record;
    };
    // The name gets the extension of its kind of table. A blank inside it stays, as in "Messung
    // 2", and blanks at its end are dropped, so "lang  " becomes lang.hfe.
    const Case cases[] = {
        {"Enter Enter \"versuch\" Enter", "versuch.hfe", e2e::FermentationRecord({}, {})},
        {"Down Enter Enter \"Messung 2\" Enter", "Messung 2.tb1", XyRecord()},
        {"Enter Enter \"Gärung\" Enter", "Gärung.hfe", e2e::FermentationRecord({}, {})},
        {"Enter Enter \"lang  \" Enter", "lang.hfe", e2e::FermentationRecord({}, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diskName);
        const e2e::RunResult run = Run("Alt-T " + c.keys + " Esc Alt-X");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        ASSERT_TRUE(fs::is_regular_file(dir.path / c.diskName));
        // The editor was left without typing, so the file must hold exactly the new sheet, all
        // bytes of it.
        EXPECT_EQ(e2e::ReadFile(dir.path / c.diskName), c.record);
    }
    // The four new tables plus the script and the snapshot folder; a stray temporary file would
    // make it more.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 6);

    // The new files are listed under their names, umlaut and all.
    const e2e::RunResult run = Run("Alt-T Enter snap list Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::TextSnapshot list = Snap("list");
    // "Messung 2" is missing here because it is the other kind of table and has a list of its own.
    EXPECT_EQ(list.Text(e2e::kListTextColumn, 7, 8), "Gärung  ");
    EXPECT_EQ(list.Text(e2e::kListTextColumn, 8, 8), "lang    ");
    EXPECT_EQ(list.Text(e2e::kListTextColumn, 9, 8), "versuch ");
}

// Typing "a" asks for a.hfe while the disk has A.HFE, so both the name and the extension differ in
// case. The unchanged folder shows that no second file came into being.
TEST_F(SheetFiles, TypedNameOfAnExistingFileInOtherCaseOpensThatFile) {
    e2e::WriteSheetFile(dir.path, "A.HFE", e2e::FermentationRecord({"12.5"}, {}));
    const std::string before = FolderState(dir.path);
    const e2e::RunResult run = Run("Alt-T Enter Enter \"a\" Enter snap editor Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    EXPECT_EQ(Snap("editor").Text(e2e::kEditorCellColumn, e2e::kEditorRowOffset + 3, 4), "12.5");
    EXPECT_EQ(FolderState(dir.path), before);
}

TEST_F(SheetFiles, SaveReplacesOnlyTheFirstRecord) {
    const std::string first = e2e::FermentationRecord({"1", "2"}, {"3"});
    // A second record and four loose bytes follow the one the editor shows. They stand for
    // whatever a longer file may hold, and a save has to carry them over.
    std::string second = e2e::FermentationRecord({"99"}, {"98"});
    // Marks the very last byte of the second record, which cell texts alone would leave untouched,
    // so that a tail cut short or shifted by one byte is noticed.
    second[16799] = 'Z';
    e2e::WriteSheetFile(dir.path, "zwei.hfe", first + second + "rest");
    // A new sheet's cursor starts in cell (2, 3); "5" is appended to its "1".
    const e2e::RunResult run = Run("snap start Alt-T Enter Down Enter \"5\" Esc snap after Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    // A save that worked says nothing: the idle main screen follows at once.
    EXPECT_EQ(Snap("after").rows, Snap("start").rows);

    const std::string file = e2e::ReadFile(dir.path / "zwei.hfe");
    ASSERT_EQ(file.size(), 2 * e2e::kSheetRecordBytes + 4);
    // The tail is compared byte by byte, the first record below cell by cell.
    EXPECT_EQ(file.substr(e2e::kSheetRecordBytes), second + "rest");
    const std::string saved = file.substr(0, e2e::kSheetRecordBytes);
    for (int column = 1; column <= 20; ++column) {
        for (int row = 1; row <= 40; ++row) {
            // Unless one of the branches below names another text, a cell must be as it was before
            // the save.
            std::string want = CellOf(first, column, row);
            if (column == 2 && row == 3) {
                // The "1" that was there with the typed "5" behind it.
                want = "15";
            } else if (column == 1 && row == 1) {
                want = "2";  // cursor column
            } else if (column == 1 && row == 2) {
                want = "3";  // cursor row
            } else if (column == 2 && row == 2) {
                want = "10";  // column offset: (8 + 2) * (2 - 1)
            }
            EXPECT_EQ(CellOf(saved, column, row), want) << "cell " << column << "," << row;
        }
    }
}

// What a failure leaves on the screen: the message, then, after a key, the
// idle main screen as at the start; and the folder as it was.
struct Failure {
    // The name only labels the case in the output of a failed check.
    std::string name;
    // Puts the offending file or folder into the still empty folder before the program starts.
    std::function<void(const fs::path&)> setUp;
    std::string keys;     // from the Tabelle menu to the failure
    std::string message;  // a line of the message window (UTF-8)
};

void ExpectFailureShown(const fs::path& dir, const Failure& f) {
    // This has to come before the folder's state is taken, or the prepared files themselves would
    // count as a change.
    f.setUp(dir);
    const std::string before = FolderState(dir);
    // The first Enter closes the message, and the snapshot after it must equal the one from the
    // start. Ctrl-T then brings the message back, and the second Enter closes it so that Alt-X
    // reaches the main screen and ends the run.
    const e2e::RunResult run =
        e2e::RunPlay(dir, "snap start Alt-T " + f.keys +
                              " snap message Enter snap after Ctrl-T snap again Enter Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::TextSnapshot message = e2e::ReadTextSnapshot(dir, "message");
    EXPECT_TRUE(e2e::ScreenShows(message, f.message)) << f.message;
    EXPECT_TRUE(e2e::ScreenShows(message, "Weiter mit einer Taste"));
    // Texts and colours are compared separately, so a window that left only its colours behind is
    // caught as well.
    EXPECT_EQ(e2e::ReadTextSnapshot(dir, "after").rows, e2e::ReadTextSnapshot(dir, "start").rows);
    EXPECT_EQ(e2e::ReadTextSnapshot(dir, "after").attrs, e2e::ReadTextSnapshot(dir, "start").attrs);
    // Ctrl-T tries the same file again, and is told again.
    EXPECT_TRUE(e2e::ScreenShows(e2e::ReadTextSnapshot(dir, "again"), f.message)) << f.message;
    EXPECT_EQ(FolderState(dir), before);
}

TEST_F(SheetFiles, FilesThatCannotBeUsedAreNamedInAMessageAndLeftAlone) {
    // Opening comes first, creating last. "Enter Down Enter" takes the first file of the list, so
    // these cases rely on having a single entry below "==NEU ==".
    const Failure failures[] = {
        {"a folder from the list",
         [](const fs::path& d) {
             fs::create_directory(d / "X.HFE");
             e2e::WriteFile(d / "X.HFE" / "inside", "keep");
         },
         "Enter Down Enter", "Unter diesem Namen steht ein Ordner."},
        {"a typed name of a folder",
         [](const fs::path& d) { fs::create_directory(d / "Ordner.tb1"); },
         "Down Enter Enter \"ordner\" Enter", "Unter diesem Namen steht ein Ordner."},
        {"a file shorter than one record",
         [](const fs::path& d) {
             // 16799 bytes, one less than a record needs, to test the limit itself.
             e2e::WriteFile(d / "kurz.hfe", e2e::FermentationRecord({"1"}, {}).substr(0, 16799));
         },
         "Enter Down Enter", "Sie ist kürzer als 16800 Bytes."},
        {"an empty file", [](const fs::path& d) { e2e::WriteFile(d / "leer.hfe", ""); },
         "Enter Down Enter", "Sie ist kürzer als 16800 Bytes."},
        {"a name in a folder that does not exist", [](const fs::path&) {},
         "Enter Enter \"fehlt/neu\" Enter", "fehlt/neu.hfe"},
        {"a name of blanks alone", [](const fs::path&) {}, "Enter Enter \"   \" Enter",
         "Die Datei kann nicht angelegt werden:"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        // A folder for each case: the files of an earlier one would move the entries of the list
        // and end up in the compared state.
        e2e::TempDir own;
        ExpectFailureShown(own.path, f);
    }
}

TEST_F(SheetFiles, MessageWindowIsAFramedBoxInTheMiddle) {
    fs::create_directory(dir.path / "X.HFE");
    const e2e::RunResult run = Run("Alt-T Enter Down Enter snap message Enter Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::TextSnapshot snap = Snap("message");
    // Longest line "Die Tabelle kann nicht geöffnet werden:" (39), six lines with
    // the blank and "Weiter mit einer Taste": the frame spans columns 19 to 61
    // and rows 21 to 28, its shadow column 62 and row 29.
    EXPECT_EQ(snap.Text(19, 21, 43), "╔" + e2e::Repeat("═", 41) + "╗");
    EXPECT_EQ(snap.Text(19, 22, 44), "║ Die Tabelle kann nicht geöffnet werden: ║█");
    EXPECT_EQ(snap.Text(19, 23, 44), "║   X.HFE                                 ║█");
    EXPECT_EQ(snap.Text(19, 25, 44), "║ Unter diesem Namen steht ein Ordner.    ║█");
    EXPECT_EQ(snap.Text(19, 27, 44), "║ Weiter mit einer Taste                  ║█");
    EXPECT_EQ(snap.Text(19, 28, 1), "╚");
    EXPECT_EQ(snap.Text(61, 28, 2), "╝█");
    // The shadow is as wide as the frame but begins one column further right, at 20, and so ends
    // in column 62.
    EXPECT_EQ(snap.Text(20, 29, 43), e2e::Repeat("█", 43));
    EXPECT_EQ(snap.Attr(21, 22), "E4");  // Yellow on Red, as the info window
}

TEST_F(SheetFiles, ReadOnlyFileCanBeViewedButAFailedSaveSaysSoAndKeepsTheEdits) {
    const std::string record = e2e::FermentationRecord({}, {"4"});
    e2e::WriteSheetFile(dir.path, "fest.hfe", record);
    ::chmod((dir.path / "fest.hfe").c_str(), 0444);
    const std::string before = FolderState(dir.path);
    // Root may write a file whatever its mode, so the program runs as a user whom the mode does
    // stop. The keys dismiss the warning on opening, type a 7, fail to save on Esc, return with
    // Ctrl-T and fail once more.
    const int exitCode = e2e::RunPlayAsNobody(
        dir.path,
        "snap start Alt-T Enter Down Enter snap told Enter snap editor \"7\" Esc snap failed Enter "
        "snap after Ctrl-T snap again Esc snap failedAgain Enter Alt-X");
    // -1 means that the program could not be started that way, which says nothing about the
    // program, so the test is skipped rather than failed.
    if (exitCode == -1) {
        GTEST_SKIP() << "cannot run the program as the user nobody (setpriv missing)";
    }
    ASSERT_EQ(exitCode, 0);
    EXPECT_TRUE(e2e::ScreenShows(Snap("told"), "Die Datei ist schreibgeschützt:"));
    const e2e::TextSnapshot editor = Snap("editor");
    // The file's own value in cell (3, 3) shows that after the warning the sheet is open for
    // viewing.
    EXPECT_EQ(editor.Text(e2e::kEditorNameColumn, e2e::kEditorNameRow, 8), "fest    ");
    EXPECT_EQ(editor.Text(35, e2e::kEditorRowOffset + 3, 1), "4");  // cell (3, 3)
    EXPECT_TRUE(e2e::ScreenShows(Snap("failed"), "Die Tabelle wurde NICHT gespeichert!"));
    // After the failed save is acknowledged the program is back on the main screen and not stuck
    // in the editor.
    EXPECT_EQ(Snap("after").rows, Snap("start").rows);
    // The edits live on in memory: Ctrl-T shows them rather than the file.
    EXPECT_EQ(Snap("again").Text(e2e::kEditorCellColumn, e2e::kEditorRowOffset + 3, 1), "7");
    EXPECT_TRUE(e2e::ScreenShows(Snap("failedAgain"), "Die Tabelle wurde NICHT gespeichert!"));
    // Two failed saves later, the file still has its old bytes and no partly written file lies
    // beside it.
    EXPECT_EQ(FolderState(dir.path), before);
}

TEST_F(SheetFiles, ReadOnlyFileLeftWithOnlyTheCursorMovedNeedsNoSecondMessage) {
    e2e::WriteSheetFile(dir.path, "fest.hfe", e2e::FermentationRecord({"1"}, {}));
    ::chmod((dir.path / "fest.hfe").c_str(), 0444);
    const std::string before = FolderState(dir.path);
    // The second Enter closes the warning about the protected file, and Down moves the cursor
    // without an edit. The script has no key for another message, so one appearing on Esc would be
    // in the snapshot and differ from the start.
    const int exitCode = e2e::RunPlayAsNobody(
        dir.path, "snap start Alt-T Enter Down Enter Enter Down Esc snap after Alt-X");
    if (exitCode == -1) {
        GTEST_SKIP() << "cannot run the program as the user nobody (setpriv missing)";
    }
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(Snap("after").rows, Snap("start").rows);
    EXPECT_EQ(FolderState(dir.path), before);
}

TEST_F(SheetFiles, UnreadableFileIsNamedInAMessage) {
    e2e::WriteSheetFile(dir.path, "geheim.hfe", e2e::FermentationRecord({"1"}, {}));
    ::chmod((dir.path / "geheim.hfe").c_str(), 0);
    const std::string before = FolderState(dir.path);
    // With mode 0 even opening fails, so there is no editor to leave: one Enter closes the message
    // and the main screen must be back.
    const int exitCode = e2e::RunPlayAsNobody(
        dir.path, "snap start Alt-T Enter Down Enter snap message Enter snap after Alt-X");
    if (exitCode == -1) {
        GTEST_SKIP() << "cannot run the program as the user nobody (setpriv missing)";
    }
    ASSERT_EQ(exitCode, 0);
    EXPECT_TRUE(e2e::ScreenShows(Snap("message"), "Die Datei kann nicht gelesen werden:"));
    // The name stands on a line of its own, indented by two blanks.
    EXPECT_TRUE(e2e::ScreenShows(Snap("message"), "  geheim.hfe"));
    EXPECT_EQ(Snap("after").rows, Snap("start").rows);
    // The content cannot count here, as the file has no read bit; what is compared is that it
    // still exists with the same size and that nothing was added.
    EXPECT_EQ(FolderState(dir.path), before);
}

}  // namespace
