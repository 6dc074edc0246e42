// The grid editor as the user meets it through the Tabelle menu: typing a
// whole table and finding it in the file, leaving the editor into the menus,
// leaving it untouched, the warning tone, and a window closed while editing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "e2e/support/e2e_support.h"
#include "e2e/support/readings.h"
#include "e2e/support/sheet_fixture.h"

namespace e2e {
namespace {

// Tabelle menu, "Hefegärung", "==NEU ==", the name at "Dateiname:".
std::string NewFermentationTable(const std::string& name) {
    return "Alt-T Enter Enter \"" + name + "\" Enter\n";
}
// Tabelle menu, "Hefegärung", the one file of the list.
const char* const kOpenListedFermentationTable = "Alt-T Enter Down Enter\n";

// The text of cell (column, row) in a sheet record: its length byte, then the text.
std::string CellOfRecord(const std::string& record, int column, int row) {
    const std::size_t offset = static_cast<std::size_t>((column - 1) * 840 + (row - 1) * 21);
    if (record.size() < offset + 21) {
        return "<no such cell>";
    }
    return record.substr(offset + 1, static_cast<unsigned char>(record[offset]));
}

TEST(EditorTest, TypingAWholeFermentationTable) {
    TempDir dir;
    std::string script = NewFermentationTable("versuch");
    for (const std::string& value : e2e::kVol25) {
        script += "\"" + value + "\" Down\n";  // Down on the last row stays there
    }
    script += "Tab Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up\n";
    for (std::size_t i = 0; i < e2e::kVol35.size(); ++i) {
        script += "\"" + e2e::kVol35[i] + "\"" + (i + 1 < e2e::kVol35.size() ? " Down\n" : "\n");
    }
    script += "snap typed Alt-A snap menu Esc Alt-X\n";
    const RunResult run = RunPlay(dir.path, script);
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;

    const std::string record = ReadFile(dir.path / "versuch.hfe");
    ASSERT_EQ(record.size(), 16800u);
    for (int i = 0; i < 21; ++i) {
        // Cell (2, r) begins at byte 840 + (r - 1) * 21, cell (3, r) at 1680 + (r - 1) * 21.
        const std::size_t at25 = 840 + static_cast<std::size_t>(2 + i) * 21;
        const std::size_t at35 = 1680 + static_cast<std::size_t>(2 + i) * 21;
        EXPECT_EQ(record.substr(at25 + 1, static_cast<unsigned char>(record[at25])),
                  e2e::kVol25[size_t(i)])
            << "row " << 3 + i;
        EXPECT_EQ(record.substr(at35 + 1, static_cast<unsigned char>(record[at35])),
                  e2e::kVol35[size_t(i)])
            << "row " << 3 + i;
    }
    // The cursor was left on column 3, row 23.
    EXPECT_EQ(CellOfRecord(record, 1, 1), "3");
    EXPECT_EQ(CellOfRecord(record, 1, 2), "23");
    EXPECT_EQ(CellOfRecord(record, 2, 2), "20");
    EXPECT_EQ(CellOfRecord(record, 2, 1), cp437::FromUtf8("Vol[25°C]"));
    EXPECT_EQ(CellOfRecord(record, 1, 13), "30");

    const TextSnapshot typed = ReadTextSnapshot(dir.path, "typed");
    EXPECT_EQ(typed.Text(12, 8, 33), " versuch.             Hefegärung ");
    EXPECT_EQ(typed.Text(13, 22, 31), "30       │ 12.5     │ 25.6     ");
    EXPECT_EQ(typed.Text(13, 32, 31), "60       │ 31.0     │ 61.4     ");
    EXPECT_EQ(typed.Text(13, 33, 31), " ░2 ░21░5 ░░░░░░░░░░░░░░░░░░░░ ");
    EXPECT_EQ(typed.cursorColumn, 13 + 22 + 4);
    EXPECT_EQ(typed.cursorRow, 32);

    // Alt-A handed on: the Auswertung menu is open, "Hefegärung" highlighted.
    const TextSnapshot menu = ReadTextSnapshot(dir.path, "menu");
    EXPECT_EQ(menu.Text(20, 4, 10), "Hefegärung");
    EXPECT_EQ(menu.Attr(20, 4), "16");
    EXPECT_EQ(menu.Attr(20, 5), "E1");
}

// The editor's Alt-T, Alt-O and Alt-A (and the plain keys with their codes)
// end it and open their menus at once, with the stored choice highlighted.
TEST(EditorTest, EndingKeysOpenTheirMenusWithTheStoredChoice) {
    struct Case {
        const char* name;
        const char* before;  // choices made before the editor opens
        const char* open;    // opens the editor
        const char* key;     // ends it
        int itemColumn;      // first letter of the menu's items
        const char* highlighted;
        int highlightedRow;
        const char* attrOn;  // highlighted, then not highlighted
        const char* attrOff;
    };
    // clang-format off
    const Case cases[] = {
        {"Alt-T on xy",  "", "Alt-T Down Enter Enter \"xy1\" Enter", "Alt-T",  13, "xy-Tabelle", 5, "16", "E1"},
        {"Ctrl-T on xy", "", "Alt-T Down Enter Enter \"xy1\" Enter", "Ctrl-T", 13, "xy-Tabelle", 5, "16", "E1"},
        {"Alt-T",        "", "Alt-T Enter Enter \"f1\" Enter",       "Alt-T",  13, "Hefegärung", 4, "16", "E1"},
        {"Alt-O Mono",   "Alt-O Down Enter", "Alt-T Enter Enter \"f1\" Enter", "Alt-O", 4, "Mono ", 5, "70", "07"},
        {"Ctrl-X Mono",  "Alt-O Down Enter", "Alt-T Enter Enter \"f1\" Enter", "Ctrl-X", 4, "Mono ", 5, "70", "07"},
        {"Alt-O Color",  "", "Alt-T Enter Enter \"f1\" Enter",       "Alt-O",  4,  "Color",      4, "16", "E1"},
        {"Alt-A",        "", "Alt-T Enter Enter \"f1\" Enter",       "Alt-A",  20, "Hefegärung", 4, "16", "E1"},
        {"Ctrl-^",       "", "Alt-T Enter Enter \"f1\" Enter",       "Ctrl-^", 20, "Hefegärung", 4, "16", "E1"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string script = std::string(c.before) + "\n" + c.open + "\nsnap editor " +
                                   c.key + " snap menu Esc Alt-X\n";
        const RunResult run = RunPlay(dir.path, script);
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const TextSnapshot editor = ReadTextSnapshot(dir.path, "editor");
        bool editorShown = false;
        for (const std::string& row : editor.rows) {
            editorShown = editorShown || row.find("F1-Hilfe") != std::string::npos;
        }
        EXPECT_TRUE(editorShown);
        const TextSnapshot menu = ReadTextSnapshot(dir.path, "menu");
        const int otherRow = c.highlightedRow == 4 ? 5 : 4;
        EXPECT_EQ(menu.Text(c.itemColumn, c.highlightedRow,
                            static_cast<int>(cp437::FromUtf8(c.highlighted).size())),
                  c.highlighted);
        EXPECT_EQ(menu.Attr(c.itemColumn, c.highlightedRow), c.attrOn);
        EXPECT_EQ(menu.Attr(c.itemColumn, otherRow), c.attrOff);
        // The editor is gone from under the menu: the main screen was drawn anew.
        EXPECT_EQ(menu.rows[34].find("F1-Hilfe"), std::string::npos);
    }
}

// The Auswertung menu remembers the last evaluation: after an xy plot, left
// with "t" into the editor, the editor's Alt-A opens it on "xy-Darst.".
TEST(EditorTest, AltAAfterAnXyPlotHighlightsTheXyPlot) {
    TempDir dir;
    const RunResult run = RunPlay(dir.path,
                                  "Alt-T Down Enter Enter \"xy1\" Enter \"1\" Tab \"2\"\n"
                                  "Alt-A Down Enter \"t\" snap editor Alt-A snap menu Esc Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const TextSnapshot editor = ReadTextSnapshot(dir.path, "editor");
    EXPECT_EQ(editor.Text(3, 48, 8), "F1-Hilfe");
    EXPECT_EQ(editor.Text(3, 8, 31), "01       │ 1        │ 2        ");
    const TextSnapshot menu = ReadTextSnapshot(dir.path, "menu");
    EXPECT_EQ(menu.Text(20, 5, 9), "xy-Darst.");
    EXPECT_EQ(menu.Attr(20, 5), "16");
    EXPECT_EQ(menu.Attr(20, 4), "E1");
}

TEST(EditorTest, LeavingWithoutATouchSavesNothing) {
    const char* const untouched[] = {
        "Esc",          "Home End Ins PgUp PgDn F2 F10 Esc",
        "F1 Esc",        // the help window's Esc is also the editor's
        "F1 \"x\" Esc",  // any key closes the help window; x means nothing here
        "Enter",         // ... in a cell without text
    };
    for (const char* keys : untouched) {
        SCOPED_TRACE(keys);
        TempDir dir;
        std::vector<std::string> v25 = e2e::kVol25;
        v25[0] = "";  // the cursor opens on (2, 3)
        const std::string record = FermentationRecord(v25, e2e::kVol35);
        WriteSheetFile(dir.path, "versuch.hfe", record);
        const RunResult run =
            RunPlay(dir.path, std::string(kOpenListedFermentationTable) + keys + " Alt-X\n");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        EXPECT_EQ(ReadFile(dir.path / "versuch.hfe"), record);
    }
}

TEST(EditorTest, MovingTheCursorAloneIsSaved) {
    TempDir dir;
    const std::string record = FermentationRecord(e2e::kVol25, e2e::kVol35);
    WriteSheetFile(dir.path, "versuch.hfe", record);
    const RunResult run =
        RunPlay(dir.path, std::string(kOpenListedFermentationTable) + "Down Esc Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const std::string saved = ReadFile(dir.path / "versuch.hfe");
    EXPECT_EQ(CellOfRecord(saved, 1, 1), "2");
    EXPECT_EQ(CellOfRecord(saved, 1, 2), "4");
    EXPECT_EQ(CellOfRecord(saved, 2, 2), "10");
    for (int row = 3; row <= 23; ++row) {
        EXPECT_EQ(CellOfRecord(saved, 2, row), CellOfRecord(record, 2, row));
        EXPECT_EQ(CellOfRecord(saved, 3, row), CellOfRecord(record, 3, row));
    }
}

TEST(EditorTest, ASecondPointSoundsTheTone) {
    TempDir dir;
    RunOptions options;
    options.soundLog = "sound.log";
    const RunResult run =
        RunPlay(dir.path, NewFermentationTable("ton") + "\"1..\" Esc Alt-X\n", options);
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    EXPECT_EQ(ReadFile(dir.path / "sound.log"),
              "220 100\n1000 100\n2000 100\n"
              "220 100\n1000 100\n2000 100\n"
              "220 100\n1000 100\n2000 100\n");
    EXPECT_EQ(CellOfRecord(ReadFile(dir.path / "ton.hfe"), 2, 3), "1..");
}

// A decimal comma is stored as the point in both kinds of table, and a
// second separator of either kind still sounds the tone. The name prompt
// keeps a comma as it is.
TEST(EditorTest, TheDecimalCommaIsStoredAsThePoint) {
    struct Case {
        const char* what;
        std::string keys;
        std::string file;
        int column;
        std::vector<std::string> cells;  // rows 3, 4, 5
        int tones;
    };
    const Case cases[] = {
        {"fermentation table",
         NewFermentationTable("a,b") + "\"1,5\" Down \"2,25,\" Down \",5\" Esc",
         "a,b.hfe",
         2,
         {"1.5", "2.25.", ".5"},
         1},
        {"comma after a point",
         NewFermentationTable("mix") + "\"1.5,\" Esc",
         "mix.hfe",
         2,
         {"1.5.", "", ""},
         1},
        {"xy table",
         "Alt-T Down Enter Enter \"xy\" Enter \"3,75\" Down \"0,5\" Esc",
         "xy.tb1",
         2,
         {"3.75", "0.5", ""},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        RunOptions options;
        options.soundLog = "sound.log";
        const RunResult run = RunPlay(dir.path, c.keys + " Alt-X\n", options);
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const std::string record = ReadFile(dir.path / c.file);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(CellOfRecord(record, c.column, 3 + i), c.cells[static_cast<size_t>(i)])
                << "row " << 3 + i;
        }
        EXPECT_EQ(ReadFile(dir.path / "sound.log"),
                  Repeat("220 100\n1000 100\n2000 100\n", 3 * c.tones));
    }
}

// Closing the window sends Esc, Esc, Enter, Alt-X: whatever the editor shows,
// the first Esc ends it and the changed table is saved.
TEST(EditorTest, ClosingTheWindowWhileEditingSavesTheTable) {
    const char* const states[] = {"", "F1", "Ctrl-D", "F1 F1"};
    for (const char* state : states) {
        SCOPED_TRACE(state);
        TempDir dir;
        const RunResult run = RunPlay(dir.path, NewFermentationTable("zu") + "\"5\" Down \"7\" " +
                                                    state + " Esc Esc Enter Alt-X\n");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const std::string saved = ReadFile(dir.path / "zu.hfe");
        EXPECT_EQ(CellOfRecord(saved, 2, 3), "5");
        EXPECT_EQ(CellOfRecord(saved, 2, 4), "7");
        EXPECT_EQ(CellOfRecord(saved, 1, 2), "4");
    }
}

TEST(EditorTest, ReopeningTheFileReturnsToTheCellWhereEditingStopped) {
    TempDir dir;
    const std::string record = FermentationRecord(e2e::kVol25, e2e::kVol35);
    WriteSheetFile(dir.path, "versuch.hfe", record);
    const RunResult run =
        RunPlay(dir.path, std::string(kOpenListedFermentationTable) + "Tab Down Down Down Esc\n" +
                              kOpenListedFermentationTable + "snap again Esc Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const TextSnapshot again = ReadTextSnapshot(dir.path, "again");
    // Column 3, row 6 holds 4.5: the cursor stands behind it.
    EXPECT_EQ(again.Text(13, 33, 11), " ░2 ░4 ░4 ░");
    EXPECT_EQ(again.cursorColumn, 13 + 22 + 3);
    EXPECT_EQ(again.cursorRow, 15);
}

}  // namespace
}  // namespace e2e
