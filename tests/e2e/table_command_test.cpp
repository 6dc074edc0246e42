// The table command through the real program: the Tabelle menu, the file
// choice, cancelling anywhere, the plain Ctrl-T, and the editor's end keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "e2e/support/e2e_support.h"
#include "e2e/support/sheet_fixture.h"

namespace {

namespace fs = std::filesystem;

// The Tabelle menu opens at column 11, row 3: "Hefegärung" from column 13 of
// row 4, "xy-Tabelle" of row 5. A highlighted item is Blue on Brown in Color.
constexpr int kMenuItemColumn = 13;
constexpr int kFermentationItemRow = 4;
constexpr int kXyItemRow = 5;
const std::string kHighlighted = "16";
const std::string kOrdinary = "E1";

// An xy table edit first, so that SheetKind is 2 and a menu that still
// thought so would highlight "xy-Tabelle".
const std::string kXyEditFirst = "Alt-T Down Enter Enter \"t\" Enter Esc ";

class TableCommand : public ::testing::Test {
protected:
    e2e::RunResult Run(const std::string& script) { return e2e::RunPlay(dir.path, script); }
    e2e::TextSnapshot Snap(const std::string& name) {
        return e2e::ReadTextSnapshot(dir.path, name);
    }
    void ExpectSameScreen(const std::string& a, const std::string& b) {
        const e2e::TextSnapshot first = Snap(a);
        const e2e::TextSnapshot second = Snap(b);
        EXPECT_EQ(first.rows, second.rows) << a << " / " << b;
        EXPECT_EQ(first.attrs, second.attrs) << a << " / " << b;
    }
    std::ptrdiff_t EntriesInFolder() const {
        return std::distance(fs::directory_iterator(dir.path), fs::directory_iterator());
    }

    e2e::TempDir dir;
};

TEST_F(TableCommand, CancelAnywhereLeadsBackToIdleWithTheFermentationKind) {
    struct Case {
        const char* where;
        std::string keys;
    };
    const Case cases[] = {
        {"Esc in the menu", "Alt-T Esc"},
        {"Esc in the file list", "Alt-T Down Enter Esc"},
        {"an empty name", "Alt-T Down Enter Enter Enter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        e2e::TempDir own;
        const e2e::RunResult run =
            e2e::RunPlay(own.path, "snap start " + kXyEditFirst + c.keys +
                                       " snap idle Alt-T snap menu Esc Alt-X");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const e2e::TextSnapshot start = e2e::ReadTextSnapshot(own.path, "start");
        const e2e::TextSnapshot idle = e2e::ReadTextSnapshot(own.path, "idle");
        EXPECT_EQ(idle.rows, start.rows);
        EXPECT_EQ(idle.attrs, start.attrs);
        const e2e::TextSnapshot menu = e2e::ReadTextSnapshot(own.path, "menu");
        EXPECT_EQ(menu.Text(kMenuItemColumn, kFermentationItemRow, 10), "Hefegärung");
        EXPECT_EQ(menu.Attr(kMenuItemColumn, kFermentationItemRow), kHighlighted);
        EXPECT_EQ(menu.Attr(kMenuItemColumn, kXyItemRow), kOrdinary);
        // Only the xy table of the first edit was made.
        EXPECT_TRUE(fs::exists(own.path / "t.tb1"));
        EXPECT_EQ(std::distance(fs::directory_iterator(own.path), fs::directory_iterator()), 3);
    }
}

TEST_F(TableCommand, MenuHighlightsTheKindChosenLastAlsoFromInsideTheEditor) {
    // Alt-T inside the editor ends it and opens the Tabelle menu at once.
    const e2e::RunResult run =
        Run("Alt-T snap first Down Enter Enter \"t\" Enter Alt-T snap fromEditor Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::TextSnapshot first = Snap("first");
    EXPECT_EQ(first.Attr(kMenuItemColumn, kFermentationItemRow), kHighlighted);
    EXPECT_EQ(first.Attr(kMenuItemColumn, kXyItemRow), kOrdinary);
    const e2e::TextSnapshot fromEditor = Snap("fromEditor");
    EXPECT_EQ(fromEditor.Text(kMenuItemColumn, kXyItemRow, 10), "xy-Tabelle");
    EXPECT_EQ(fromEditor.Attr(kMenuItemColumn, kXyItemRow), kHighlighted);
    EXPECT_EQ(fromEditor.Attr(kMenuItemColumn, kFermentationItemRow), kOrdinary);
}

TEST_F(TableCommand, PlainCtrlTBeforeAnyChoiceDoesNothing) {
    const e2e::RunResult run = Run("snap start Ctrl-T snap after Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    ExpectSameScreen("start", "after");
    EXPECT_EQ(EntriesInFolder(), 2);  // the script and the snapshots
}

TEST_F(TableCommand, PlainCtrlTAfterAChoiceOpensTheEditorOnThatFileAtOnce) {
    e2e::WriteSheetFile(dir.path, "A.HFE", e2e::FermentationRecord({"12.5"}, {}));
    const std::string before = e2e::ReadFile(dir.path / "A.HFE");
    const e2e::RunResult run =
        Run("Alt-T Enter Down Enter snap chosen Esc Ctrl-T snap again Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    // The fermentation editor: window from column 12, row 8; the file name
    // from column 13, the title ending in column 43, cell (2, 3) at column 24
    // of row 12.
    for (const char* name : {"chosen", "again"}) {
        const e2e::TextSnapshot editor = Snap(name);
        EXPECT_EQ(editor.Text(13, 8, 8), "A       ") << name;
        EXPECT_EQ(editor.Text(34, 8, 10), "Hefegärung") << name;
        EXPECT_EQ(editor.Text(24, 12, 4), "12.5") << name;
    }
    // Esc without a key in between touched nothing: nothing was saved.
    EXPECT_EQ(e2e::ReadFile(dir.path / "A.HFE"), before);
}

TEST_F(TableCommand, CancelledFileChoiceLeavesNothingForCtrlT) {
    for (const std::string keys : {"Alt-T Down Enter Esc", "Alt-T Enter Enter Enter"}) {
        SCOPED_TRACE(keys);
        const e2e::RunResult run =
            Run("snap start " + kXyEditFirst + keys + " Ctrl-T snap after Alt-X");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        ExpectSameScreen("start", "after");
    }
}

TEST_F(TableCommand, EscInTheMenuKeepsTheFileAndCtrlTOpensItInItsOwnEditor) {
    // Esc in the Tabelle menu puts the kind back to 1 but leaves t.tb1 chosen;
    // Ctrl-T opens it as what its extension says, an xy table.
    const e2e::RunResult run =
        Run(kXyEditFirst + "Alt-T Esc Ctrl-T snap editor Esc Alt-T snap menu Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const e2e::TextSnapshot editor = Snap("editor");
    EXPECT_EQ(editor.Text(3, 4, 8), "t.tb1   ");
    EXPECT_EQ(editor.Text(57, 4, 10), "xy-Tabelle");
    EXPECT_EQ(editor.Text(14, 6, 6), "x-Wert");  // cell (2, 1) of the xy grid
    EXPECT_EQ(Snap("menu").Attr(kMenuItemColumn, kXyItemRow), kHighlighted);
}

TEST_F(TableCommand, XyEditorEndedWithAltASavesAndOpensTheAuswertungMenu) {
    e2e::WriteSheetFile(dir.path, "messung.tb1", e2e::EmptySheetRecord());
    const e2e::RunResult run =
        Run("Alt-T Down Enter Down Enter snap editor \"3\" Alt-A snap menu Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    // The xy editor: window from column 2, row 4; the file name from column 3.
    const e2e::TextSnapshot editor = Snap("editor");
    EXPECT_EQ(editor.Text(3, 4, 8), "messung ");
    EXPECT_EQ(editor.Text(57, 4, 10), "xy-Tabelle");
    // The Auswertung menu opens at column 18, row 3, "Hefegärung" highlighted.
    const e2e::TextSnapshot menu = Snap("menu");
    EXPECT_EQ(menu.Text(20, 4, 10), "Hefegärung");
    EXPECT_EQ(menu.Attr(20, 4), kHighlighted);
    // The empty file had no cursor cell: the cursor starts in cell (2, 3).
    const std::string file = e2e::ReadFile(dir.path / "messung.tb1");
    ASSERT_EQ(file.size(), e2e::kSheetRecordBytes);
    const std::size_t cell23 = 840 + 2 * 21;
    EXPECT_EQ(file.substr(cell23, 2), std::string("\x01"
                                                  "3"));
}

}  // namespace
