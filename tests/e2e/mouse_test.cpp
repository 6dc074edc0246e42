// The mouse on every screen: a click, a drag or the wheel does what keys
// already do there. Each case runs a script with mouse words and one with the
// keys they stand for, and the two runs must leave the same snapshots (text
// and pixels alike), the same sheet file and the same printer bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/other_copy.h"
#include "e2e/support/readings.h"
#include "e2e/support/sheet_fixture.h"

namespace {

namespace fs = std::filesystem;

// Keys that lead to a screen, shared by the two scripts of a case.
constexpr const char* kToEditor = "Alt-T Enter Down Enter\n";
constexpr const char* kToCourse = "Alt-T Enter Down Enter Esc Alt-A Enter\n";
constexpr const char* kToXyPlot = "Alt-A Down Enter\n";

struct MouseCase {
    const char* name;
    std::string before;  // keys common to both runs
    std::string mouse;   // the mouse words ...
    std::string keys;    // ... and the keys they mean
    std::string after = "snap shown\nEsc Esc Esc Alt-X\n";
    bool printer = true;  // printer.out, else no printer at all
    // Put beside versuch.hfe before each run: a file or folder of the case.
    void (*prepare)(const fs::path& dir) = nullptr;
    bool heldElsewhere = false;  // versuch.hfe open in another copy of the program
};

std::string Repeat(const std::string& word, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += word + " ";
    }
    return out;
}

// The files a run left: snapshots, the sheet file and the printer bytes.
std::vector<std::pair<std::string, std::string>> Outputs(const fs::path& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const fs::path& name : {fs::path("versuch.hfe"), fs::path("printer.out")}) {
        if (fs::exists(dir / name)) {
            files.emplace_back(name.string(), e2e::ReadFile(dir / name));
        }
    }
    for (const auto& entry : fs::directory_iterator(dir / "snaps")) {
        files.emplace_back(entry.path().filename().string(), e2e::ReadFile(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::pair<std::string, std::string>> RunCase(const std::string& script,
                                                         const MouseCase& c) {
    e2e::TempDir dir;
    e2e::WriteSheetFile(dir.path, "versuch.hfe", e2e::FermentationRecord(e2e::kVol25, e2e::kVol35));
    if (c.prepare != nullptr) {
        c.prepare(dir.path);
    }
    std::optional<e2e::OtherCopy> other;
    if (c.heldElsewhere) {
        other.emplace(dir.path / "versuch.hfe");
        EXPECT_TRUE(other->locked);
    }
    e2e::RunOptions options;
    options.printer = c.printer ? "printer.out" : "";
    const e2e::RunResult run = e2e::RunPlay(dir.path, script, options);
    EXPECT_EQ(run.exitCode, 0) << run.stdErr;
    return Outputs(dir.path);
}

void ExpectSameAsKeys(const MouseCase& c) {
    SCOPED_TRACE(c.name);
    const auto byMouse = RunCase(c.before + "\n" + c.mouse + "\n" + c.after, c);
    const auto byKeys = RunCase(c.before + "\n" + c.keys + "\n" + c.after, c);
    ASSERT_EQ(byMouse.size(), byKeys.size());
    for (std::size_t i = 0; i < byMouse.size(); ++i) {
        EXPECT_EQ(byMouse[i].first, byKeys[i].first);
        EXPECT_TRUE(byMouse[i].second == byKeys[i].second) << byMouse[i].first << " differs";
    }
}

TEST(MouseE2E, MainScreenTitlesOpenWhatTheirAltKeysOpen) {
    const MouseCase cases[] = {
        {"Option", "", "click 2 1", "Alt-O"},
        {"Option, last letter", "", "click 9 1", "Alt-O"},
        {"Tabelle", "", "click 12 1", "Alt-T"},
        {"Auswertung", "", "click 28 1", "Alt-A"},
        {"Info", "", "click 76 1", "Alt-I"},
        {"between the titles and Info nothing", "", "click 40 1", ""},
        {"the work area nothing", "", "click 40 20 wheel -2", ""},
        {"Exit", "", "click 5 50", "Alt-X", "snap shown\n"},
    };
    for (const MouseCase& c : cases) {
        ExpectSameAsKeys(c);
    }
}

TEST(MouseE2E, MenusAndTheFileListChooseWhatIsClicked) {
    const MouseCase cases[] = {
        {"Mono in the Option menu", "", "Alt-O click 5 5", "Alt-O Down Enter"},
        {"Color, the item already highlighted", "Alt-O Down Enter", "Alt-O click 4 4",
         "Alt-O Up Enter"},
        {"the right end of an item", "", "Alt-A click 30 5", "Alt-A Down Enter"},
        {"outside is Esc", "", "Alt-T click 60 30", "Alt-T Esc"},
        {"beyond the shadow is outside", "", "Alt-T click 26 7", "Alt-T Esc"},
        {"the frame and its shadow do nothing", "", "Alt-T click 11 3 click 25 6 click 24 4",
         "Alt-T"},
        {"wheel down", "", "Alt-T wheel -1", "Alt-T Down"},
        {"wheel up wraps", "", "Alt-O wheel 1", "Alt-O Up"},
        {"three notches", "", "Alt-A wheel -3", "Alt-A Down Down Down"},
        {"a file in the list", "Alt-T Enter", "click 30 7", "Down Enter"},
        {"==NEU == in the list", "Alt-T Enter", "click 29 6", "Enter", "snap shown\nEnter Alt-X\n"},
        {"outside the list", "Alt-T Enter", "click 70 40", "Esc"},
    };
    for (const MouseCase& c : cases) {
        ExpectSameAsKeys(c);
    }
}

TEST(MouseE2E, EditorClicksMoveTheCursorAsTheMovingKeysWould) {
    // The editor opens at cell (2, 3); cell (c, r) is on screen row 9 + r,
    // column 2 from screen column 24 and column 3 from 35, 9 wide each.
    const MouseCase cases[] = {
        {"a cell with text, then typing", kToEditor, "click 36 14 \"7\"", "Tab Down Down \"7\""},
        {"the field's last position", kToEditor, "click 43 12 Backspace", "Tab Backspace"},
        {"the first column", kToEditor, "Tab click 24 15 \"1\"",
         "Tab Shift-Tab " + Repeat("Down", 3) + "\"1\""},
        {"an empty cell", kToEditor, "click 30 32 \"5\"", Repeat("Down", 20) + "\"5\""},
        {"labels, captions, separators and frame: nothing", kToEditor,
         "click 14 14 click 26 10 click 34 14 click 12 14 click 5 5", ""},
        {"wheel down", kToEditor, "wheel -2 \"9\"", "Down Down \"9\""},
        {"wheel up stops at the top", kToEditor, "Down wheel 3", "Down Up Up Up"},
        {"a click closes the help and is used up", kToEditor, "F1 click 40 40", "F1 Ins"},
    };
    for (MouseCase c : cases) {
        c.after = "snap shown\nEsc Alt-X\n";
        ExpectSameAsKeys(c);
    }
    // Without a printer Ctrl-D shows that it is not ready.
    MouseCase message{"a click closes the printer message and is used up", kToEditor,
                      "Ctrl-D click 30 20", "Ctrl-D Ins", "snap shown\nEsc Alt-X\n"};
    message.printer = false;
    ExpectSameAsKeys(message);
}

TEST(MouseE2E, InfoAndHelpWindowsCloseOnAClick) {
    // The evaluations use up the key that closes their help, so Esc closes
    // only the help. The cursor stands at x 300, under the help window; a
    // click left over would move it, and so would the drag of the press that
    // closed the help.
    const std::string underHelp = std::string(kToCourse) + "click-px 300 100";
    const MouseCase cases[] = {
        {"info window", "", "Alt-I click 40 15", "Alt-I Esc"},
        {"main screen help", "", "F1 click 2 2", "F1 Esc"},
        {"course help", underHelp, "F1 click-px 200 100", "F1 Esc"},
        {"course help, the closing press dragged", underHelp, "F1 drag-px 200 100 400 250",
         "F1 Esc"},
        {"xy plot help", kToXyPlot, "F1 click-px 320 240", "F1 Esc"},
    };
    for (const MouseCase& c : cases) {
        ExpectSameAsKeys(c);
    }
}

void WriteShortFile(const fs::path& dir) {
    e2e::WriteFile(dir / "kurz.hfe", std::string(100, ' '));
}

void MakeFolder(const fs::path& dir) {
    fs::create_directory(dir / "ordner.hfe");
}

TEST(MouseE2E, ShellMessageWindowsCloseOnAClick) {
    // A key that closes a message window is used up, as the click is. Left
    // over, the click on the Tabelle title would open that menu.
    std::vector<MouseCase> cases = {
        {"a file that holds no table", "Alt-T Enter Enter \"kurz\" Enter", "click 12 1", "Esc"},
        {"a folder by the table's name", "Alt-T Enter Enter \"ordner\" Enter", "click 12 1", "Esc"},
    };
    cases[0].prepare = WriteShortFile;
    cases[1].prepare = MakeFolder;
    for (const MouseCase& c : cases) {
        ExpectSameAsKeys(c);
    }
}

TEST(MouseE2E, MessageOfATableHeldElsewhereClosesOnAClick) {
    if (e2e::RunsWindowsProgram()) {
        GTEST_SKIP() << "the other copy's flock is not seen by a Windows program";
    }
    // The editor follows the message: a click left over would move its
    // cursor before the "7".
    MouseCase c{"the table open in another window", kToEditor, "click 36 14 \"7\"", "Esc \"7\"",
                "snap shown\nEsc Alt-X\n"};
    c.heldElsewhere = true;
    ExpectSameAsKeys(c);
}

TEST(MouseE2E, CourseCursorFollowsClicksDragsAndTheWheel) {
    // The cursor starts at x 60; PgUp moves it by 5, Right by 1.
    const MouseCase cases[] = {
        {"a click in the volume panel", kToCourse, "click-px 300 100", Repeat("PgUp", 48)},
        {"a click in the rate panel", kToCourse, "click-px 61 250", "Right"},
        {"a click in the Q10 panel", kToCourse, "click-px 585 400", Repeat("PgUp", 105)},
        {"a drag along the rate panel", kToCourse, "drag-px 100 250 200 250",
         Repeat("PgUp", 8) + Repeat("PgUp", 20)},
        {"a drag beyond the right end", kToCourse, "drag-px 100 250 639 10",
         Repeat("PgUp", 8) + Repeat("PgUp", 97)},
        {"a drag beyond the left end", kToCourse, "PgUp drag-px 70 100 0 100",
         "PgUp Right Right Right Right Right PgDn PgDn"},
        {"outside the panels nothing", kToCourse,
         "click-px 300 185 click-px 30 100 click-px 600 300 drag-px 300 185 400 100", ""},
        {"wheel down moves right", kToCourse, "wheel -3", "Right Right Right"},
        {"wheel up moves left", kToCourse, "PgUp wheel 2", "PgUp Left Left"},
        {"a click stops the hardcopy and is used up", kToCourse, "Right Ctrl-D click-px 300 100",
         "Right Ctrl-D Esc"},
        // After a click in a panel, the press that stops the hardcopy is used
        // up with its drag: the cursor stays where the click put it.
        {"the press that stops the hardcopy, dragged on", kToCourse,
         "click-px 100 250 Ctrl-D drag-px 300 100 400 250", Repeat("PgUp", 8) + "Ctrl-D Esc"},
    };
    for (const MouseCase& c : cases) {
        ExpectSameAsKeys(c);
    }
}

TEST(MouseE2E, XyPlotPassesOverTheMouse) {
    const MouseCase cases[] = {
        {"clicks, drags and the wheel", kToXyPlot,
         "click-px 300 200 drag-px 100 100 300 300 wheel 2 click 40 30", ""},
    };
    for (const MouseCase& c : cases) {
        ExpectSameAsKeys(c);
    }
}

}  // namespace
