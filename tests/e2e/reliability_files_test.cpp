// Damaged and unusable sheet files, a full disk and a read-only folder,
// through the real program. A damaged file opens at a safe place and is
// printed, evaluated and hard-copied without harm; every list entry, usable
// or not, can be opened and left; a save that cannot be done says so and
// leaves the file exactly as it was, while the edits stay in memory. No file
// changes unless the user saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/file_fixture.h"
#include "e2e/support/sheet_fixture.h"
#include "e2e/support/small_disk.h"

namespace {

namespace fs = std::filesystem;

// The fermentation editor: its inner window spans columns 13 to 43 and rows
// 10 to 33, the last holding the status.
constexpr int kStatusRow = 33;
// A whole hardcopy: 7 bytes of set-up, then 60 stripes of 9 + 4 + 640 + 2.
constexpr std::size_t kHardcopyBytes = 7 + 60 * 655;

// Every file and folder below dir (scripts and snapshots aside) with its size
// and a digest of its bytes.
std::map<std::string, std::string> FolderState(const fs::path& dir) {
    std::map<std::string, std::string> state;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (name == "snaps") {
            it.disable_recursion_pending();
            continue;
        }
        if (name == "script.keys" || name == "printer.out") {
            continue;
        }
        const std::string key = fs::relative(it->path(), dir).string();
        struct stat info {};
        ::lstat(it->path().c_str(), &info);
        if (!S_ISREG(info.st_mode)) {
            state[key] = "folder";
            continue;
        }
        const std::string bytes = (info.st_mode & 0444) != 0 ? e2e::ReadFile(it->path()) : "";
        state[key] = std::to_string(info.st_size) + " bytes, digest " +
                     std::to_string(std::hash<std::string>{}(bytes));
    }
    return state;
}

// A fermentation record with values and the given texts in the three cells
// where the editor keeps its position.
std::string WithPosition(const std::string& column, const std::string& row,
                         const std::string& offset) {
    std::string record = e2e::FermentationRecord({"1", "3", "8"}, {"2", "6", "15"});
    e2e::PutSheetCell(record, 1, 1, column);
    e2e::PutSheetCell(record, 1, 2, row);
    e2e::PutSheetCell(record, 2, 2, offset);
    return record;
}

void SetLength(std::string& record, int column, int row, unsigned char length) {
    record[static_cast<std::size_t>((column - 1) * 840 + (row - 1) * 21)] =
        static_cast<char>(length);
}

// Opens kaputt.hfe from the list, prints it, shows both evaluations with a
// whole hardcopy each, and ends; the editor's first screen is "editor".
e2e::RunResult OpenPrintEvaluate(const fs::path& dir) {
    e2e::RunOptions options;
    options.printer = "printer.out";
    return e2e::RunPlay(
        dir,
        "Alt-T Enter Down Enter snap editor Ctrl-D Esc "
        "Alt-A Enter wait Right Right Ctrl-D wait Esc Alt-A Down Enter wait Ctrl-D wait Esc "
        "Alt-X",
        options);
}

TEST(ReliabilityFiles, DamagedFilesOpenAtTheFirstCellAndStayAsTheyAre) {
    // The same sheet with "0" in the position cells, which means "no position
    // remembered": the editor starts at the first data cell.
    e2e::TempDir reference;
    e2e::WriteSheetFile(reference.path, "kaputt.hfe", WithPosition("0", "0", "0"));
    ASSERT_EQ(OpenPrintEvaluate(reference.path).exitCode, 0);
    const e2e::TextSnapshot fresh = e2e::ReadTextSnapshot(reference.path, "editor");

    struct Damage {
        const char* what;
        std::string record;
    };
    std::vector<Damage> damages = {
        {"position 99999, -5, abc", WithPosition("99999", "-5", "abc")},
        {"position $FFFFFFFFF", WithPosition("$FFFFFFFFF", "3", "10")},
        {"a negative column", WithPosition("-5", "4", "10")},
        {"a row beyond the table", WithPosition("3", "40", "20")},
        {"a row beyond the sheet", WithPosition("2", "99999", "10")},
        {"a column beyond the table", WithPosition("4", "3", "30")},
        {"position cells that are no numbers", WithPosition("abc", "x", "?")},
    };
    // Length bytes above 20: the cell reads as its 20 characters.
    std::string lengths = WithPosition("0", "0", "0");
    e2e::PutSheetCell(lengths, 2, 5, "12345678901234567890");
    SetLength(lengths, 2, 5, 255);
    e2e::PutSheetCell(lengths, 3, 23, "98765432109876543210");
    SetLength(lengths, 3, 23, 21);
    SetLength(lengths, 3, 1, 200);  // a caption
    SetLength(lengths, 1, 10, 99);  // a row label
    damages.push_back({"cell lengths above 20", lengths});
    damages.push_back({"every byte 255", std::string(e2e::kSheetRecordBytes, '\xff')});

    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        e2e::TempDir dir;
        e2e::WriteSheetFile(dir.path, "kaputt.hfe", d.record);
        const auto before = FolderState(dir.path);
        const e2e::RunResult run = OpenPrintEvaluate(dir.path);
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const e2e::TextSnapshot editor = e2e::ReadTextSnapshot(dir.path, "editor");
        EXPECT_FALSE(e2e::ScreenShows(editor, "Weiter mit einer Taste"));
        // The status line shows column 1, row 1, as for no remembered position.
        EXPECT_EQ(editor.Text(13, kStatusRow, 7), fresh.Text(13, kStatusRow, 7));
        if (d.record[0] != '\xff') {
            EXPECT_EQ(editor.cursorColumn, fresh.cursorColumn);
            EXPECT_EQ(editor.cursorRow, fresh.cursorRow);
        }
        // The printout and the two hardcopies reached the printer.
        EXPECT_GT(fs::file_size(dir.path / "printer.out"), 2 * kHardcopyBytes);
        // Nothing was touched, so nothing was saved.
        EXPECT_EQ(FolderState(dir.path), before);
    }
}

TEST(ReliabilityFiles, RememberedPositionInsideTheTableIsKept) {
    // The contrast to the damaged positions: a position inside the table is
    // where the editor opens, behind the cell's text.
    e2e::TempDir dir;
    e2e::WriteSheetFile(dir.path, "gut.hfe", WithPosition("3", "5", "20"));
    const e2e::RunResult run =
        e2e::RunPlay(dir.path, "Alt-T Enter Down Enter snap editor Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::TextSnapshot editor = e2e::ReadTextSnapshot(dir.path, "editor");
    // Cell (3, 5) holds "15": its field starts at column 35; the cursor stands
    // behind the two characters, on row 9 + 5.
    EXPECT_EQ(editor.cursorColumn, 37);
    EXPECT_EQ(editor.cursorRow, e2e::kEditorRowOffset + 5);
}

TEST(ReliabilityFiles, EveryEntryOfABadListCanBeOpenedAndLeft) {
    e2e::TempDir dir;
    const std::string good = e2e::FermentationRecord({"1", "2"}, {"3", "4"});
    e2e::WriteSheetFile(dir.path, "a_gut.hfe", good);
    ::chmod((dir.path / "a_gut.hfe").c_str(), 0666);
    e2e::WriteSheetFile(dir.path, "b_kurz.hfe", good.substr(0, 9000));
    e2e::WriteSheetFile(dir.path, "c_leer.hfe", "");
    e2e::WriteSheetFile(dir.path, "d_lang.hfe", good + good + "Rest");
    ::chmod((dir.path / "d_lang.hfe").c_str(), 0666);
    fs::create_directory(dir.path / "e_ordner.hfe");
    e2e::WriteFile(dir.path / "e_ordner.hfe" / "darin", "x");
    e2e::WriteSheetFile(dir.path, "f_geheim.hfe", good);
    ::chmod((dir.path / "f_geheim.hfe").c_str(), 0);
    e2e::WriteSheetFile(dir.path, "g_fest.hfe", good);
    ::chmod((dir.path / "g_fest.hfe").c_str(), 0444);
    e2e::WriteSheetFile(dir.path, "h_ff.hfe", std::string(e2e::kSheetRecordBytes + 5, '\xff'));
    ::chmod((dir.path / "h_ff.hfe").c_str(), 0666);
    fs::create_symlink("nirgends.hfe", dir.path / "i_link.hfe");
    ASSERT_EQ(::mkfifo((dir.path / "j_pipe.hfe").c_str(), 0666), 0);
    ::chmod(dir.path.c_str(), 0777);
    const auto before = FolderState(dir.path);

    // Each entry in turn: Esc closes the message or leaves the untouched
    // editor, the second Esc is an idle key.
    std::string script;
    for (int entry = 1; entry <= 10; ++entry) {
        script += "Alt-T Enter";
        for (int down = 0; down < entry; ++down) {
            script += " Down";
        }
        script += " Enter snap entry" + std::to_string(entry) + " Esc Esc ";
    }
    const int exitCode = e2e::RunPlayAsNobody(dir.path, script + "Alt-X");
    if (exitCode == -1) {
        GTEST_SKIP() << "cannot run the program as the user nobody (setpriv missing)";
    }
    ASSERT_EQ(exitCode, 0);
    const std::vector<const char*> told = {
        nullptr,                                 // a_gut: the editor
        "Sie ist kürzer als 16800 Bytes.",       // b_kurz
        "Sie ist kürzer als 16800 Bytes.",       // c_leer
        nullptr,                                 // d_lang: the editor
        "Unter diesem Namen steht ein Ordner.",  // e_ordner
        "Die Datei kann nicht gelesen werden:",  // f_geheim
        "Die Datei ist schreibgeschützt:",       // g_fest
        nullptr,                                 // h_ff: the editor
        "Weiter mit einer Taste",                // i_link, leading nowhere
        "Weiter mit einer Taste",                // j_pipe
    };
    for (std::size_t i = 0; i < told.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        const e2e::TextSnapshot snap =
            e2e::ReadTextSnapshot(dir.path, "entry" + std::to_string(i + 1));
        if (told[i] == nullptr) {
            EXPECT_FALSE(e2e::ScreenShows(snap, "Weiter mit einer Taste"));
            EXPECT_TRUE(e2e::ScreenShows(snap, "F1-Hilfe"));
        } else {
            EXPECT_TRUE(e2e::ScreenShows(snap, told[i]));
        }
    }
    EXPECT_EQ(FolderState(dir.path), before);
    ::chmod((dir.path / "f_geheim.hfe").c_str(), 0644);
}

using e2e::FillDisk;
using e2e::SmallDisk;

TEST(ReliabilityFiles, FullDiskKeepsTheFileAndTheEdits) {
    e2e::TempDir dir;
    SmallDisk disk(dir.path / "disk");
    if (!disk.mounted) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << disk.why;
    }
    const std::string old = e2e::FermentationRecord({"1", "2"}, {"3"});
    e2e::WriteSheetFile(disk.path, "versuch.hfe", old + "zweiter Satz");
    FillDisk(disk.path / "fuellung.dat");
    const auto before = FolderState(disk.path);

    e2e::WriteFile(dir.path / "full.keys",
                   "Alt-T Enter Down Enter snap opened \"7\" Esc snap failed Enter snap idle "
                   "Ctrl-T snap again Esc snap failedAgain Enter "
                   "Alt-T Enter Enter \"neu\" Enter snap create Enter Alt-X");
    const e2e::RunResult run =
        e2e::RunProgram(disk.path, {"--play", (dir.path / "full.keys").string(), "--snapshots",
                                    (dir.path / "snaps").string()});
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    auto snap = [&](const char* name) { return e2e::ReadTextSnapshot(dir.path, name); };
    EXPECT_EQ(snap("opened").Text(e2e::kEditorCellColumn, e2e::kEditorRowOffset + 3, 1), "1");
    EXPECT_TRUE(e2e::ScreenShows(snap("failed"), "Die Tabelle wurde NICHT gespeichert!"));
    EXPECT_TRUE(e2e::ScreenShows(snap("failed"), "(Datenträger voll?)"));
    // The edit lives on in memory and comes back with Ctrl-T: the 7 typed
    // behind the 1.
    EXPECT_EQ(snap("again").Text(e2e::kEditorCellColumn, e2e::kEditorRowOffset + 3, 2), "17");
    EXPECT_TRUE(e2e::ScreenShows(snap("failedAgain"), "Die Tabelle wurde NICHT gespeichert!"));
    EXPECT_TRUE(e2e::ScreenShows(snap("create"), "Die Datei kann nicht angelegt werden:"));
    // The file as it was, its second record included, and no half-made file.
    EXPECT_EQ(FolderState(disk.path), before);

    // With room again the same edit is saved, the second record kept.
    fs::remove(disk.path / "fuellung.dat");
    e2e::WriteFile(dir.path / "room.keys", "Alt-T Enter Down Enter \"7\" Esc Alt-X");
    ASSERT_EQ(e2e::RunProgram(disk.path, {"--play", (dir.path / "room.keys").string(),
                                          "--snapshots", (dir.path / "snaps").string()})
                  .exitCode,
              0);
    const std::string now = e2e::ReadFile(disk.path / "versuch.hfe");
    ASSERT_EQ(now.size(), e2e::kSheetRecordBytes + 12);
    EXPECT_EQ(now.substr(840 + 2 * 21, 3), std::string("\x02") + "17");
    EXPECT_EQ(now.substr(e2e::kSheetRecordBytes), "zweiter Satz");
}

TEST(ReliabilityFiles, ReadOnlyFolderKeepsAReadOnlyFileAndSavesAWritableOneInPlace) {
    struct Case {
        mode_t mode;
        bool saved;  // else told read-only on opening and NOT saved on leaving
    };
    for (const Case c : {Case{0444, false}, Case{0666, true}}) {
        SCOPED_TRACE(c.mode);
        e2e::TempDir dir;
        fs::create_directory(dir.path / "zu");
        const std::string old = e2e::FermentationRecord({"5"}, {"6"});
        e2e::WriteSheetFile(dir.path / "zu", "versuch.hfe", old + "zweiter Satz");
        ::chmod((dir.path / "zu" / "versuch.hfe").c_str(), c.mode);
        ::chmod((dir.path / "zu").c_str(), 0555);
        const auto before = FolderState(dir.path);

        const std::string told = c.saved ? "" : "Enter ";
        const std::string failed = c.saved ? "" : "snap failed Enter ";
        const int exitCode = e2e::RunPlayAsNobody(
            dir.path, "Alt-T Enter Enter \"zu/versuch\" Enter snap told " + told +
                          "snap editor \"7\" Esc " + failed + "snap after Alt-X");
        ::chmod((dir.path / "zu").c_str(), 0755);
        if (exitCode == -1) {
            GTEST_SKIP() << "cannot run the program as the user nobody (setpriv missing)";
        }
        ASSERT_EQ(exitCode, 0);
        EXPECT_EQ(e2e::ScreenShows(e2e::ReadTextSnapshot(dir.path, "told"),
                                   "Die Datei ist schreibgeschützt:"),
                  !c.saved);
        EXPECT_EQ(e2e::ReadTextSnapshot(dir.path, "editor")
                      .Text(e2e::kEditorCellColumn, e2e::kEditorRowOffset + 3, 1),
                  "5");
        if (!c.saved) {
            EXPECT_TRUE(e2e::ScreenShows(e2e::ReadTextSnapshot(dir.path, "failed"),
                                         "Die Tabelle wurde NICHT gespeichert!"));
            EXPECT_EQ(FolderState(dir.path), before);
            continue;
        }
        EXPECT_FALSE(e2e::ScreenShows(e2e::ReadTextSnapshot(dir.path, "after"), "NICHT"));
        const std::string now = e2e::ReadFile(dir.path / "zu" / "versuch.hfe");
        ASSERT_EQ(now.size(), e2e::kSheetRecordBytes + 12);
        EXPECT_EQ(now.substr(840 + 2 * 21, 3), std::string("\x02") + "57");
        EXPECT_EQ(now.substr(e2e::kSheetRecordBytes), "zweiter Satz");
    }
}

// A table on a school share: its ACL gives the class its rights, and it
// has a long sparse tail. A save through the editor keeps both: the ACL as
// it was, the holes as holes.
TEST(ReliabilityFiles, SaveKeepsTheAclAndTheHolesOfTheTable) {
    if (e2e::RunsWindowsProgram()) {
        GTEST_SKIP() << "POSIX ACLs and sparse files set with setfacl and truncate";
    }
    if (std::system("command -v setfacl >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "setfacl is not installed";
    }
    e2e::TempDir dir;
    const fs::path table = dir.path / "versuch.hfe";
    e2e::WriteSheetFile(dir.path, "versuch.hfe", e2e::FermentationRecord({"5"}, {"6"}));
    constexpr off_t kSize = 64L * 1024 * 1024;
    ASSERT_EQ(::truncate(table.c_str(), kSize), 0);
    ::chmod(table.c_str(), 0640);
    if (std::system(("setfacl -m u:65534:rw,m::rw '" + table.string() + "'").c_str()) != 0) {
        GTEST_SKIP() << "this file system takes no ACLs";
    }
    const auto acl = [&] {
        const fs::path out = dir.path / "acl.txt";
        (void)std::system(("getfacl -c '" + table.string() + "' > '" + out.string() + "'").c_str());
        return e2e::ReadFile(out);
    };
    const std::string aclBefore = acl();
    ASSERT_NE(aclBefore.find("user:nobody:rw-"), std::string::npos) << aclBefore;

    const e2e::RunResult run =
        e2e::RunPlay(dir.path, "Alt-T Enter Enter \"versuch\" Enter \"7\" Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    EXPECT_EQ(acl(), aclBefore);
    struct stat info {};
    ASSERT_EQ(::stat(table.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, kSize);
    EXPECT_LT(info.st_blocks * 512, 4L * 1024 * 1024) << "the holes were filled";
    std::ifstream in(table, std::ios::binary);
    std::string head(e2e::kSheetRecordBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head.substr(840 + 2 * 21, 3), std::string("\x02") + "57");
}

}  // namespace
