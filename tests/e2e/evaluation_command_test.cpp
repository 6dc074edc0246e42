// The evaluation command as the user drives it: the Auswertung menu, the
// evaluation of the sheet in memory, the way back to the main screen or on to
// the table editor, and the end of the program when no graphics screen exists.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "cp437/cp437.h"
#include "e2e/support/e2e_support.h"
#include "e2e/support/glyph_check.h"
#include "e2e/support/sheet_fixture.h"

namespace {

namespace fs = std::filesystem;

// One reading for each 3-minute row from 0, so five values reach 12 minutes. The largest, 22,
// stays below 50 and keeps the volume scale at 5 per tick, which the pixel checks below rely on.
const std::vector<std::string> kV25 = {"0", "2", "4.5", "7", "12.5"};
const std::vector<std::string> kV35 = {"0", "4", "9", "15", "22"};

// Compares characters and attributes, so a highlight or a colour left behind counts as a
// difference even where the text is the same.
bool SameScreen(const e2e::TextSnapshot& a, const e2e::TextSnapshot& b) {
    return a.rows == b.rows && a.attrs == b.attrs;
}

// The files of the folder, apart from the script and the snapshots.
std::set<std::string> SheetFolder(const fs::path& dir) {
    // A set orders the names, so two listings compare equal whatever order the directory iterator
    // happens to deliver.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // These two belong to the scripted run itself. Left in, they would make a listing from
        // before a run differ from one taken after it.
        if (name != "script.keys" && name != "snaps") {
            names.insert(name);
        }
    }
    return names;
}

// The fermentation course is on the screen: the common heading and the title.
void ExpectCourse(const e2e::IndexedImage& image) {
    // A failed ASSERT here leaves only this helper, and the calling test goes on. Within the
    // helper it keeps the text checks from looking at pixels of a picture with the wrong size.
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    EXPECT_TRUE(e2e::TextAt(image, 213, 10, "Graphische Darstellung", 15));
    EXPECT_TRUE(
        e2e::TextAt(image, 170, 30, cp437::FromUtf8("Zeitlicher Ablauf der Hefegärung"), 15));
}

TEST(EvaluationCommand, MenuShowsTheTwoEvaluationsUnderItsTitle) {
    e2e::TempDir dir;
    const e2e::RunResult run = e2e::RunPlay(dir.path, "Alt-A snap menu Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::TextSnapshot menu = e2e::ReadTextSnapshot(dir.path, "menu");
    // The third argument is the width: 12 cells cover the blank before the item and the padding
    // after it, so both items must fill the same width.
    EXPECT_EQ(menu.Text(19, 4, 12), " Hefegärung ");
    EXPECT_EQ(menu.Text(19, 5, 12), " xy-Darst.  ");
    // This shows only that the two items differ in colour. The next test shows that the highlight
    // moves with the item, by comparing the attributes of two openings.
    EXPECT_NE(menu.Attr(20, 4), menu.Attr(20, 5)) << "the first item is highlighted";
}

TEST(EvaluationCommand, EscInTheMenuRedrawsTheMainScreenAndFallsBackToTheCourse) {
    e2e::TempDir dir;
    // The script takes "start" before any key. After the xy plot the menu is opened twice: the
    // first time the highlight sits on the item just run, and the Esc that closes this menu resets
    // it for the second.
    const e2e::RunResult run = e2e::RunPlay(dir.path,
                                            "snap start\n"
                                            "Alt-A Esc snap after\n"
                                            "Alt-A Down Enter Esc     # the xy plot, closed\n"
                                            "Alt-A snap xyChosen Esc  # highlights what was run\n"
                                            "Alt-A snap again Esc     # after Esc: the course\n"
                                            "Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    EXPECT_TRUE(SameScreen(e2e::ReadTextSnapshot(dir.path, "start"),
                           e2e::ReadTextSnapshot(dir.path, "after")));
    const e2e::TextSnapshot xyChosen = e2e::ReadTextSnapshot(dir.path, "xyChosen");
    const e2e::TextSnapshot again = e2e::ReadTextSnapshot(dir.path, "again");
    // Without this inequality the two equalities below would also hold for a menu with no
    // highlight at all. Together the three show that the two attributes have changed places
    // between the items.
    EXPECT_NE(xyChosen.Attr(20, 4), xyChosen.Attr(20, 5));
    EXPECT_EQ(again.Attr(20, 4), xyChosen.Attr(20, 5)) << "item 1 highlighted again";
    EXPECT_EQ(again.Attr(20, 5), xyChosen.Attr(20, 4));
}

TEST(EvaluationCommand, CourseOfAListedFileAndBackToTheMainScreenIn50Lines) {
    e2e::TempDir dir;
    e2e::WriteSheetFile(dir.path, "versuch.hfe", e2e::FermentationRecord(kV25, kV35));
    // In the file list, Down moves from the entry for typing a name to the first listed file,
    // Enter opens it, and Esc leaves the editor. "start" is therefore the main screen with a file
    // chosen.
    const e2e::RunResult run = e2e::RunPlay(dir.path,
                                            "Alt-T Enter Down Enter Esc snap start\n"
                                            "Alt-A Enter snap course Esc snap after\n"
                                            "Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::IndexedImage course = e2e::ReadSnapshotPng(dir.path, "course");
    ExpectCourse(course);
    EXPECT_TRUE(e2e::TextAt(course, 478, 28, "Datei:  versuch", 14));
    // 12.5 ml at 12 minutes on a scale of 5 per tick: (160, 140).
    EXPECT_EQ(course.At(160, 140), 12);
    const e2e::TextSnapshot after = e2e::ReadTextSnapshot(dir.path, "after");
    // Checked by itself because the comparison below would also hold if both screens had only 25
    // lines.
    EXPECT_EQ(after.rows.size(), 50u);
    EXPECT_TRUE(SameScreen(e2e::ReadTextSnapshot(dir.path, "start"), after));
}

// The list pads a name to eight characters, so "kurz" taken from it has its point in ninth place,
// as "kurzname.hfe" has when typed. A typed "kurz.hfe" has its point in fifth place and is not
// read again. The xy plot does not read the file again, even for a name from the list.
TEST(EvaluationCommand, CourseReadsAFileAgainOnlyWhenItsPointIsTheNinthCharacter) {
    // Whether the file is read again shows in the message about a file too
    // short to hold a sheet: it comes once when the table opens the file, and
    // once more when the course reads it again.
    struct Case {
        const char* name;
        std::string choice;      // from the Tabelle menu on
        std::string evaluation;  // keys in the Auswertung menu
        bool readAgain;
    };
    const Case cases[] = {
        {"taken from the list", "Enter Down Enter", "Enter", true},
        {"typed, eight characters", "Enter Enter \"kurzname\" Enter", "Enter", true},
        {"typed, shorter", "Enter Enter \"kurz\" Enter", "Enter", false},
        {"taken from the list, xy plot", "Enter Down Enter", "Down Enter", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::TempDir dir;
        // Both files get the same 100 bytes, so the message comes whichever of them the list
        // offers first.
        const std::string shortRecord = e2e::FermentationRecord(kV25, kV35).substr(0, 100);
        e2e::WriteFile(dir.path / "kurz.hfe", shortRecord);
        e2e::WriteFile(dir.path / "kurzname.hfe", shortRecord);
        // The Enter after "opened" closes the message, and Alt-A follows without the Esc that
        // would leave an editor. When the file is read again, one more Enter is needed to close
        // the second message before Esc can leave the course.
        const e2e::RunResult run = e2e::RunPlay(
            dir.path, "Alt-T " + c.choice + " snap opened Enter Alt-A " + c.evaluation +
                          " snap shown " + (c.readAgain ? "Enter wait " : "") + "Esc Alt-X");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        EXPECT_TRUE(e2e::ScreenShows(e2e::ReadTextSnapshot(dir.path, "opened"),
                                     "Sie ist kürzer als 16800 Bytes."));
        if (c.readAgain) {
            EXPECT_TRUE(e2e::ScreenShows(e2e::ReadTextSnapshot(dir.path, "shown"),
                                         "Sie ist kürzer als 16800 Bytes."));
        } else {
            // A snapshot of a text screen is a .txt file and one of a graphics screen a PNG. The
            // missing text file and the readable picture together show that the course came up
            // with no message in front of it.
            EXPECT_FALSE(fs::exists(dir.path / "snaps" / "shown.txt"));
            EXPECT_EQ(e2e::ReadSnapshotPng(dir.path, "shown").height, 480);
        }
        // Neither opening a short file nor reading it again may fill it up or rewrite it.
        EXPECT_EQ(e2e::ReadFile(dir.path / "kurz.hfe"), shortRecord);
        EXPECT_EQ(e2e::ReadFile(dir.path / "kurzname.hfe"), shortRecord);
    }
}

TEST(EvaluationCommand, PlainCtrlCaretRunsTheCourseWithoutTheMenu) {
    // Before any table the sheet in memory is empty and no file is chosen.
    e2e::TempDir dir;
    const e2e::RunResult run = e2e::RunPlay(dir.path, "Ctrl-^ snap course Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::IndexedImage course = e2e::ReadSnapshotPng(dir.path, "course");
    ExpectCourse(course);
    EXPECT_TRUE(e2e::TextAt(course, 478, 28, "Datei:  ", 14));
    // With no readings the step is 5, so the tenth tick is labelled 5 x 10 = 50. Its text stands
    // at y 167 - 12 x 10 = 47, and three characters of 8 pixels ending at x 50 start at x 26.
    EXPECT_TRUE(e2e::TextAt(course, 26, 47, " 50", 14));
}

TEST(EvaluationCommand, TWithoutAChosenFileReturnsToTheMainScreen) {
    // The letter and the arrow key must behave alike. Each gets its own folder and run, so nothing
    // carries over from the first to the second.
    for (const char* key : {"\"t\"", "Ctrl-Right"}) {
        SCOPED_TRACE(key);
        e2e::TempDir dir;
        // There is no Esc between the key and "after": the key itself has to leave the course.
        const e2e::RunResult run = e2e::RunPlay(
            dir.path, std::string("snap start Alt-A Enter ") + key + " snap after Alt-X");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        EXPECT_TRUE(SameScreen(e2e::ReadTextSnapshot(dir.path, "start"),
                               e2e::ReadTextSnapshot(dir.path, "after")));
    }
}

TEST(EvaluationCommand, TWithAChosenFileOpensItsEditor) {
    e2e::TempDir dir;
    e2e::WriteSheetFile(dir.path, "versuch.hfe", e2e::FermentationRecord(kV25, kV35));
    // A single Esc follows the editor. It must lead to the main screen and not back to the course
    // from which the editor was opened.
    const e2e::RunResult run = e2e::RunPlay(dir.path,
                                            "Alt-T Enter Down Enter Esc snap start\n"
                                            "Alt-A Enter \"t\" snap editor\n"
                                            "Esc snap after Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::TextSnapshot editor = e2e::ReadTextSnapshot(dir.path, "editor");
    EXPECT_TRUE(e2e::ScreenShows(editor, "Vol[25°C]"));
    // The last readings of the two columns, which show that the editor holds the chosen file's
    // sheet and not an empty one.
    EXPECT_TRUE(e2e::ScreenShows(editor, "12.5"));
    EXPECT_TRUE(e2e::ScreenShows(editor, "22"));
    // Rules out that "t" merely went back to the main screen, in which case the comparison below
    // would hold as well.
    EXPECT_FALSE(SameScreen(editor, e2e::ReadTextSnapshot(dir.path, "start")));
    EXPECT_TRUE(SameScreen(e2e::ReadTextSnapshot(dir.path, "start"),
                           e2e::ReadTextSnapshot(dir.path, "after")));
}

TEST(EvaluationCommand, CancelledFileChoiceKeepsTheSheetButLeadsNowhere) {
    // The listed file is in memory; then the file list is left with Esc. The
    // course still shows the sheet in memory, with no file name, and "t"
    // cannot open an editor.
    e2e::TempDir dir;
    e2e::WriteSheetFile(dir.path, "versuch.hfe", e2e::FermentationRecord(kV25, kV35));
    const e2e::RunResult run = e2e::RunPlay(dir.path,
                                            "Alt-T Enter Down Enter Esc\n"
                                            "Alt-T Enter Esc snap start\n"
                                            "Alt-A Enter snap course \"t\" snap after\n"
                                            "Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::IndexedImage course = e2e::ReadSnapshotPng(dir.path, "course");
    ExpectCourse(course);
    // The readings are still drawn: 12 minutes lie 12 x 25 / 3 = 100 pixels right of the axis at x
    // 60, and 12.5 ml lie 12.5 / 5 x 12 = 30 pixels above the base line at y 170.
    EXPECT_EQ(course.At(160, 140), 12);
    // The first letter of the name is part of the text looked for, because the label alone is
    // there with or without a chosen file.
    EXPECT_FALSE(e2e::TextAt(course, 478, 28, "Datei:  v", 14));
    EXPECT_TRUE(SameScreen(e2e::ReadTextSnapshot(dir.path, "start"),
                           e2e::ReadTextSnapshot(dir.path, "after")));
}

TEST(EvaluationCommand, TypedNameShowsTheNewSheetWithItsName) {
    e2e::TempDir dir;
    // The second Enter takes the entry for typing a name instead of moving down to a listed file.
    // Esc then leaves the new sheet without a cell having been typed.
    const e2e::RunResult run = e2e::RunPlay(dir.path,
                                            "Alt-T Enter Enter \"neu\" Enter Esc\n"
                                            "Alt-A Enter snap course Esc Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::IndexedImage course = e2e::ReadSnapshotPng(dir.path, "course");
    ExpectCourse(course);
    EXPECT_TRUE(e2e::TextAt(course, 478, 28, "Datei:  neu", 14));
    // The name was typed without an extension, and the file exists under .hfe although the sheet
    // stayed empty.
    EXPECT_TRUE(fs::exists(dir.path / "neu.hfe"));
}

TEST(EvaluationCommand, XyPlotOfAFermentationTable) {
    e2e::TempDir dir;
    e2e::WriteSheetFile(dir.path, "versuch.hfe", e2e::FermentationRecord(kV25, kV35));
    const e2e::RunResult run = e2e::RunPlay(dir.path,
                                            "Alt-T Enter Down Enter Esc\n"
                                            "Alt-A Down Enter snap xy Esc snap after Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::IndexedImage xy = e2e::ReadSnapshotPng(dir.path, "xy");
    ASSERT_EQ(xy.width, 640);
    ASSERT_EQ(xy.height, 480);
    EXPECT_TRUE(e2e::TextAt(xy, 213, 10, "Graphische Darstellung", 15));
    // Both evaluations share the heading, so only the missing course title proves that the second
    // menu item was the one that ran.
    EXPECT_FALSE(e2e::TextAt(xy, 170, 30, cp437::FromUtf8("Zeitlicher Ablauf der Hefegärung"), 15));
    EXPECT_EQ(e2e::ReadTextSnapshot(dir.path, "after").rows.size(), 50u);
}

TEST(EvaluationCommand, WithoutGraphicsTheProgramEndsWithGraphikfehler) {
    e2e::TempDir dir;
    const std::string record = e2e::FermentationRecord(kV25, kV35);
    e2e::WriteSheetFile(dir.path, "versuch.hfe", record);
    // Taken after the sheet file is written and before the program starts, so that anything the
    // failing run adds or removes shows up below.
    const std::set<std::string> before = SheetFolder(dir.path);
    e2e::RunOptions options;
    options.noGraphics = true;
    const e2e::RunResult run = e2e::RunPlay(dir.path, "Alt-A Enter Esc Alt-X", options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stdErr.find("Graphikfehler"), std::string::npos) << run.stdErr;
    // The script asks for no snapshot of this name; the run leaves it when the program ends. It
    // shows that the message also reaches the text screen, besides standard error.
    const e2e::TextSnapshot exit = e2e::ReadTextSnapshot(dir.path, "exit");
    EXPECT_EQ(exit.Text(1, 1, 13), "Graphikfehler");
    EXPECT_EQ(SheetFolder(dir.path), before);
    // No table was opened in this run, so the file must be the same byte for byte.
    EXPECT_EQ(e2e::ReadFile(dir.path / "versuch.hfe"), record);
}

TEST(EvaluationCommand, WithoutGraphicsAListedFileEndsTheSameWay) {
    e2e::TempDir dir;
    e2e::WriteSheetFile(dir.path, "versuch.hfe", e2e::FermentationRecord(kV25, kV35));
    e2e::RunOptions options;
    options.noGraphics = true;
    const e2e::RunResult run =
        e2e::RunPlay(dir.path, "Alt-T Enter Down Enter Esc Alt-A Enter Esc Alt-X", options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stdErr.find("Graphikfehler"), std::string::npos) << run.stdErr;
    // Here the file went through the editor before the program ended, and a record of full length
    // must still be in place.
    EXPECT_EQ(e2e::ReadFile(dir.path / "versuch.hfe").size(), e2e::kSheetRecordBytes);
}

}  // namespace
