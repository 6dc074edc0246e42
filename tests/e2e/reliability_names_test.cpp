// Odd names typed at the "Dateiname:" prompt, through the real program: the
// longest line the prompt takes, letters that make the name too long for the
// disk, control codes, a "/" into a folder, a leading ".", characters other
// systems refuse. Each either makes a file that the file list shows and opens
// again with what was typed, or is refused with a message (or, for a name
// that begins with ".", taken as no choice at all), and no other file in the
// folder changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/file_fixture.h"
#include "e2e/support/sheet_fixture.h"

namespace {

namespace fs = std::filesystem;

// Every file and folder below dir (scripts and snapshots aside) with its size
// and a digest of its bytes, short enough to read in a failure.
std::map<std::string, std::string> FolderState(const fs::path& dir) {
    std::map<std::string, std::string> state;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (name == "snaps") {
            it.disable_recursion_pending();
            continue;
        }
        if (name == "script.keys") {
            continue;
        }
        const std::string key = fs::relative(it->path(), dir).string();
        if (!it->is_regular_file()) {
            state[key] = "folder";
            continue;
        }
        const std::string bytes = e2e::ReadFile(it->path());
        state[key] = std::to_string(bytes.size()) + " bytes, digest " +
                     std::to_string(std::hash<std::string>{}(bytes));
    }
    return state;
}

// The first 8 characters of a list entry, as the list shows them.
std::string ListEntry(const e2e::TextSnapshot& list, int entry) {
    return list.Text(e2e::kListTextColumn, e2e::kListFirstRow + entry - 1, 8);
}

enum class Expect { Created, Message, NoChoice };

struct NameCase {
    const char* what;
    std::string typed;  // script words typed at the prompt
    Expect expect;
    std::string diskName;  // Created: the file that must appear (UTF-8, relative)
    std::string shown;     // Created: the 8 characters the editor and the list show
};

TEST(ReliabilityNames, EachTypedNameMakesAFileOrIsRefusedClearly) {
    const std::vector<NameCase> cases = {
        // The prompt takes at most 126 characters; the rest of the line is lost.
        {"130 letters typed", "\"" + e2e::Repeat("n", 130) + "\"", Expect::Created,
         e2e::Repeat("n", 126) + ".hfe", "nnnnnnnn"},
        // 126 umlauts are 252 bytes on disk, with ".hfe" more than a name may hold.
        {"126 umlauts", "\"" + e2e::Repeat("ä", 130) + "\"", Expect::Message, "", ""},
        // Control codes are not echoed, so they do not get into the name.
        {"control codes", "\"k\" byte 1 byte 7 byte 27 byte 9 \"z\"", Expect::Created, "z.hfe",
         "z.hfe   "},
        {"a name in a folder that exists", "\"sub/probe\"", Expect::Created, "sub/probe.hfe",
         "sub/prob"},
        {"a name in a folder that does not exist", "\"nicht/da\"", Expect::Message, "", ""},
        // The typed name is taken as it stands, also where it leads out of the folder.
        {"a name that climbs out through a folder", "\"sub/../../aussen\"", Expect::Created,
         "../aussen.hfe", "sub/../."},
        // A name that begins with "." is the same as no name: no file, no editor.
        {"a name that climbs out at once", "\"../aussen\"", Expect::NoChoice, "", ""},
        {"a name beginning with two points", "\"..\"", Expect::NoChoice, "", ""},
        {"a lone point", "\".\"", Expect::NoChoice, "", ""},
        // (Windows itself refuses them in names: the program says so.)
        {"characters other systems refuse", "\"a*?:<>|\\\"b\"",
         e2e::RunsWindowsProgram() ? Expect::Message : Expect::Created, "a*?:<>|\"b.hfe",
         "a*?:<>|\""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::TempDir outer;
        const fs::path dir = outer.path / "work";
        fs::create_directories(dir / "sub");
        e2e::WriteSheetFile(dir, "alt.hfe", e2e::FermentationRecord({"5"}, {"6"}));
        const auto before = FolderState(outer.path);

        const e2e::RunResult run = e2e::RunPlay(
            dir, "Alt-T Enter Enter " + c.typed + " Enter snap after \"4\" Esc snap end Esc Alt-X");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const e2e::TextSnapshot after = e2e::ReadTextSnapshot(dir, "after");
        auto now = FolderState(outer.path);

        if (c.expect == Expect::Created) {
            // The editor opened on the new file, and the file holds what was typed.
            EXPECT_EQ(after.Text(e2e::kEditorNameColumn, e2e::kEditorNameRow, 8), c.shown);
            const std::string key = (fs::path("work") / c.diskName).lexically_normal().string();
            ASSERT_EQ(now.count(key), 1U) << "no file " << key;
            // The new sheet with the 4 in cell (2, 3), where the cursor stayed:
            // column 2, row 3, column offset 10.
            std::string expected = e2e::FermentationRecord({"4"}, {});
            e2e::PutSheetCell(expected, 1, 1, "2");
            e2e::PutSheetCell(expected, 1, 2, "3");
            e2e::PutSheetCell(expected, 2, 2, "10");
            EXPECT_TRUE(e2e::ReadFile(outer.path / key) == expected)
                << key << " does not hold the new sheet with the typed 4";
            now.erase(key);
        } else if (c.expect == Expect::Message) {
            EXPECT_TRUE(e2e::ScreenShows(after, "Die Datei kann nicht angelegt werden:"));
            EXPECT_TRUE(e2e::ScreenShows(after, "Weiter mit einer Taste"));
        } else {
            EXPECT_FALSE(e2e::ScreenShows(after, "Weiter mit einer Taste"));
            EXPECT_FALSE(e2e::ScreenShows(after, "Vol[25°C]"));
        }
        // Nothing else in the folder (or beside it) appeared or changed.
        EXPECT_EQ(now, before);
    }
}

TEST(ReliabilityNames, FilesWithOddNamesAreListedAndOpenAgain) {
    if (e2e::RunsWindowsProgram()) {
        GTEST_SKIP() << "needs a name with * ? : < > | and \", which Windows refuses";
    }
    e2e::TempDir dir;
    const std::string names[] = {"\"a*?:<>|b\"", "\"" + e2e::Repeat("m", 126) + "\"",
                                 "\"blank in\"", "\"x.y\""};
    std::string script;
    for (const std::string& name : names) {
        script += "Alt-T Enter Enter " + name + " Enter \"7\" Esc ";
    }
    ASSERT_EQ(e2e::RunPlay(dir.path, script + "Alt-X").exitCode, 0);

    // The list in the order of the names (sorted without regard to case),
    // each cut or padded to 8, the first "." of a name shown as a middle dot.
    const e2e::RunResult run = e2e::RunPlay(
        dir.path,
        "Alt-T Enter snap list Down Enter snap first Esc Alt-T Enter Down Down Enter snap second "
        "Esc Alt-T Enter Down Down Down Enter snap third Esc Alt-T Enter Down Down Down Down "
        "Enter snap fourth Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::TextSnapshot list = e2e::ReadTextSnapshot(dir.path, "list");
    EXPECT_EQ(ListEntry(list, 1), "==NEU ==");
    EXPECT_EQ(ListEntry(list, 2), "a*?:<>|b");
    EXPECT_EQ(ListEntry(list, 3), "blank in");
    EXPECT_EQ(ListEntry(list, 4), "mmmmmmmm");
    EXPECT_EQ(ListEntry(list, 5), "x·y     ");
    // Each opens its own file again: the 7 typed into it is in cell (2, 3).
    for (const char* snap : {"first", "second", "third", "fourth"}) {
        SCOPED_TRACE(snap);
        const e2e::TextSnapshot editor = e2e::ReadTextSnapshot(dir.path, snap);
        EXPECT_EQ(editor.Text(e2e::kEditorCellColumn, e2e::kEditorRowOffset + 3, 1), "7");
        EXPECT_FALSE(e2e::ScreenShows(editor, "Weiter mit einer Taste"));
    }
}

TEST(ReliabilityNames, NameOutsideWhatTheUserMayWriteIsRefused) {
    e2e::TempDir dir;
    fs::create_directory(dir.path / "zu");
    ::chmod((dir.path / "zu").c_str(), 0555);
    const int exitCode = e2e::RunPlayAsNobody(
        dir.path,
        "Alt-T Enter Enter \"/\" Enter snap root Enter Alt-T Enter Enter \"/etc/probe\" Enter "
        "snap etc Enter Alt-T Enter Enter \"zu/probe\" Enter snap zu Enter Alt-X");
    if (exitCode == -1) {
        GTEST_SKIP() << "cannot run the program as the user nobody (setpriv missing)";
    }
    ASSERT_EQ(exitCode, 0);
    for (const char* snap : {"root", "etc", "zu"}) {
        SCOPED_TRACE(snap);
        EXPECT_TRUE(e2e::ScreenShows(e2e::ReadTextSnapshot(dir.path, snap),
                                     "Die Datei kann nicht angelegt"));
    }
    EXPECT_FALSE(fs::exists("/etc/probe.hfe"));
    EXPECT_TRUE(fs::is_empty(dir.path / "zu"));
    ::chmod((dir.path / "zu").c_str(), 0755);
}

}  // namespace
