/*
 * Plays scripted keys into the grid editor and checks what they leave behind: stored texts, drawn
 * fields, status line, cursor, tones and the changed mark. Keys joins the key strings, and the
 * fixture's Run queues them and calls the editor, so every script has to contain a key that ends
 * editing. Sheet and changed mark live on between two Runs of a test, which is how reopening at
 * the remembered position is tested. Loops over cases therefore set the sheet up anew and clear
 * the mark before each case.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/keys.h"

namespace editor::test {
namespace {

using EditSheetTest = EditorTest;

// The same three tones three times over. Comparing the whole list also proves that the tone
// sounded exactly once.
const std::vector<platform::Tone> kErrorTone = {
    {220, 100},  {1000, 100}, {2000, 100}, {220, 100},  {1000, 100},
    {2000, 100}, {220, 100},  {1000, 100}, {2000, 100},
};

// Fills a text with blanks to the nine positions of a field, cellWidth 8 plus 1, so "12" gets
// seven. The text must not be longer than width: the unsigned subtraction would wrap and the
// string constructor would throw.
std::string Padded(const std::string& text, int width = 9) {
    return text + std::string(static_cast<size_t>(width) - text.size(), ' ');
}

TEST_F(EditSheetTest, NewSheetOpensAtColumnTwoRowThree) {
    EXPECT_EQ(Run(kEsc), platform::key::kEsc);
    // The status numbers are the column less 1, the row less 2 and the cursor's place in the text
    // counted from 1, so column 2, row 3 of an empty cell reads 1, 1, 1.
    EXPECT_EQ(StatusLine(), "1 |1 |1 ");
    // Field of column 2 begins at grid column 12, row 3.
    EXPECT_EQ(platform::CursorColumn(), 24);
    EXPECT_EQ(platform::CursorRow(), 12);
    EXPECT_EQ(changed, 0);
    // The position is kept in the sheet itself: column in (1,1), row in (1,2) and in (2,2) an
    // offset of 10 per column after the first, here 10 * (2 - 1).
    EXPECT_EQ(Cell(1, 1), "2");
    EXPECT_EQ(Cell(1, 2), "3");
    EXPECT_EQ(Cell(2, 2), "10");
}

TEST_F(EditSheetTest, ReopeningReturnsToTheRememberedCellBehindItsText) {
    // Tab leads from column 2 to 3 and nine times Down from row 3 to 12.
    Run(Keys({kTab, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEsc}));
    EXPECT_EQ(Cell(1, 1), "3");
    EXPECT_EQ(Cell(1, 2), "12");
    EXPECT_EQ(Cell(2, 2), "20");

    // Written behind the editor's back, so the cursor place 3 below can only come from reading the
    // cell on reopening.
    sheet::SetCell(sheet, 3, 12, "45");
    platform::TextMode(platform::kMode50);
    Run(kEsc);
    EXPECT_EQ(StatusLine(), "2 |10|3 ");
    EXPECT_EQ(platform::CursorColumn(), ScreenX(FieldX(3) + 2));
    EXPECT_EQ(platform::CursorRow(), ScreenY(12));
}

TEST_F(EditSheetTest, MovingIntoACellPutsTheCursorBehindItsText) {
    sheet::SetCell(sheet, 2, 4, "12.5");
    Run(Keys({kDown, kEsc}));
    EXPECT_EQ(StatusLine(), "1 |2 |5 ");
    EXPECT_EQ(platform::CursorColumn(), ScreenX(FieldX(2) + 4));
    // Starts in row 4, where the first Run stopped. Row 5 is empty, so the cursor is back at place
    // 1.
    Run(Keys({kDown, kEsc}));
    EXPECT_EQ(StatusLine(), "1 |3 |1 ");
}

// Stopped at the edge, the move still counts: the sheet is marked changed,
// the next character is appended and points are counted afresh.
TEST_F(EditSheetTest, MovesAgainstTheEdgeStillResetTheCell) {
    // The letters H and P stand in for Up and Down, as their character codes 72 and 80 equal the
    // scan codes of those keys.
    struct Case {
        Shape shape;
        int column, row;
        std::string_view move;
    };
    const Case cases[] = {
        {kFermentation, 2, 3, kUp},  {kFermentation, 2, 3, kShiftTab},
        {kFermentation, 3, 3, kTab}, {kFermentation, 2, 23, kDown},
        {kXy, 6, 40, kTab},          {kXy, 4, 40, kDown},
        {kFermentation, 2, 3, "H"},  {kFermentation, 2, 23, "P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape.title << " " << c.column << "," << c.row);
        platform::TextMode(platform::kMode50);
        UseShape(c.shape);
        changed = 0;
        StorePosition(c.column, c.row);
        // With the keys below, "12" becomes ".2", the stopped move puts the cursor behind it in
        // append mode, and after Home the 5 and the point are inserted: "5.2", then "5..2".
        sheet::SetCell(sheet, c.column, c.row, "12");
        // Left twice: overwrite mode at the start; the point replaces the 1.
        Run(Keys({kLeft, kLeft, ".", c.move, kHome, "5", ".", kEsc}));
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(Cell(1, 1), std::to_string(c.column));
        EXPECT_EQ(Cell(1, 2), std::to_string(c.row));
        // Append mode inserts at the cursor after Home; a second point
        // since the move would have sounded the tone.
        EXPECT_EQ(Cell(c.column, c.row), "5..2");
        EXPECT_EQ(Field(c.column, c.row), Padded("5..2"));
        EXPECT_TRUE(platform::TakeTones().empty());
    }
}

TEST_F(EditSheetTest, TheNinthCharacterInAppendModeIsNeitherShownNorStored) {
    // Append mode takes cellWidth characters, here 8. The cursor then waits at place 9 and the 9
    // is dropped.
    Run(Keys({"123456789", kEsc}));
    EXPECT_EQ(Cell(2, 3), "12345678");
    EXPECT_EQ(Field(2, 3), "12345678 ");
    EXPECT_EQ(StatusLine(), "1 |1 |9 ");
    EXPECT_EQ(changed, 1);
}

TEST_F(EditSheetTest, OverwriteModeFillsTheWholeField) {
    sheet::SetCell(sheet, 2, 3, "12345678");
    // Left switches to overwriting, which reaches the ninth position that appending leaves free.
    // The cursor goes no further, so the 7 replaces the 9.
    Run(Keys({kLeft, kRight, "9", "7", kEsc}));
    // Right stops at CellWidth: the ninth position takes the 9, then the 7.
    EXPECT_EQ(Cell(2, 3), "123456787");
    EXPECT_EQ(Field(2, 3), "123456787");
    // The separator behind the field is untouched.
    EXPECT_EQ(platform::ScreenRowText(ScreenY(3), ScreenX(21), ScreenX(21)), "│");
}

TEST_F(EditSheetTest, LeftThenSevenReplacesTheLastDigit) {
    sheet::SetCell(sheet, 2, 3, "123");
    // From place 4 Left goes to place 3, where the 7 overwrites the 3 and moves the cursor back to
    // 4.
    Run(Keys({kLeft, "7", kEsc}));
    EXPECT_EQ(Cell(2, 3), "127");
    EXPECT_EQ(Field(2, 3), Padded("127"));
    EXPECT_EQ(StatusLine(), "1 |1 |4 ");
}

TEST_F(EditSheetTest, DelAndBackspace) {
    struct Case {
        // Owns its characters, since Keys returns a temporary that a string_view would outlive.
        std::string keys;
        const char* text;
        const char* status;
    };
    const Case cases[] = {
        {Keys({kDel}), "123", "1 |1 |4 "},               // behind the last character
        {Keys({kHome, kBackspace}), "123", "1 |1 |1 "},  // at the start
        {Keys({kHome, kDel}), "23", "1 |1 |1 "},
        {Keys({kLeft, kDel}), "12", "1 |1 |3 "},
        {Keys({kLeft, kBackspace}), "13", "1 |1 |2 "},
        {Keys({kBackspace}), "12", "1 |1 |3 "},
        {Keys({kBackspace, kBackspace, kBackspace}), "", "1 |1 |1 "},
        {Keys({kBackspace, kBackspace, kBackspace, kBackspace}), "", "1 |1 |1 "},
        {Keys({kHome, kDel, kDel, kDel, kDel}), "", "1 |1 |1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::TextMode(platform::kMode50);
        UseShape(kFermentation);
        sheet::SetCell(sheet, 2, 3, "123");
        changed = 0;
        Run(c.keys + std::string(kEsc));
        EXPECT_EQ(Cell(2, 3), c.text);
        EXPECT_EQ(Field(2, 3), Padded(c.text));
        EXPECT_EQ(StatusLine(), c.status);
        // Holds even for the first two cases, which delete nothing: in a cell with text the mark
        // follows the key, not a difference in the text.
        EXPECT_EQ(changed, 1);
    }
}

TEST_F(EditSheetTest, KeysInAnEmptyCellDoNotMarkTheSheet) {
    // The capitals are again character codes that equal scan codes: K Left, M Right, S Del, G
    // Home, O End, R Ins. They have to act as those keys and not appear as text.
    const std::string_view keys[] = {kLeft, kRight, kDel,  kBackspace, kHome, kEnd,
                                     kIns,  kPgUp,  kPgDn, kF2,        "-",   "a",
                                     "K",   "M",    "S",   "G",        "O",   "R"};
    for (const std::string_view k : keys) {
        // Shown as a number because the last byte may be unprintable; going through unsigned char
        // keeps it from turning negative.
        SCOPED_TRACE(testing::Message() << "key " << int{static_cast<unsigned char>(k.back())});
        UseShape(kFermentation);
        changed = 0;
        EXPECT_EQ(Run(Keys({k, kEsc})), platform::key::kEsc);
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(Cell(2, 3), "");
        EXPECT_EQ(StatusLine(), "1 |1 |1 ");
        // Both the key and the Esc behind it have been read completely.
        EXPECT_EQ(platform::PendingKeys(), 0u);
    }
}

TEST_F(EditSheetTest, HomeAndEndNeverMarkTheSheet) {
    sheet::SetCell(sheet, 2, 3, "4711");
    Run(Keys({kHome, kEnd, kHome, kEnd, kEsc}));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(StatusLine(), "1 |1 |5 ");
    EXPECT_EQ(Cell(2, 3), "4711");
}

TEST_F(EditSheetTest, EnterEndsEditingAndMarksOnlyACellWithText) {
    EXPECT_EQ(Run(kEnter), platform::key::kEnter);
    EXPECT_EQ(changed, 0);
    // Same cell, now with text: Enter marks the sheet here, whereas Esc in a filled cell leaves
    // the mark alone, as HomeAndEndNeverMarkTheSheet shows.
    sheet::SetCell(sheet, 2, 3, "1");
    EXPECT_EQ(Run(kEnter), platform::key::kEnter);
    EXPECT_EQ(changed, 1);
}

TEST_F(EditSheetTest, EveryEndingKeyIsHandedBackAndNothingAfterItIsRead) {
    struct Case {
        std::string keys;
        std::uint8_t code;
    };
    // Esc and Enter, then every other ending code as an Alt key and as the
    // plain key of that code.
    using test_keys::Key;
    namespace key = platform::key;
    // clang-format off
    const Case cases[] = {
        {kEsc, key::kEsc},           {kEnter, key::kEnter},
        {Key("Alt-T"), key::kAltT},  {Key("Ctrl-T"), key::kAltT},
        {Key("Alt-O"), key::kAltO},  {Key("Ctrl-X"), key::kAltO},
        {Key("Alt-A"), key::kAltA},  {Key("Ctrl-^"), key::kAltA},
        {Key("Alt-D"), key::kSpace}, {Key("Space"), key::kSpace},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.code});
        UseShape(kFermentation);
        changed = 0;
        // The 7 is a probe: if the editor read on after the ending key, it would be missing from
        // the queue or turn up in the cell.
        EXPECT_EQ(Run(Keys({c.keys, "7"})), c.code);
        EXPECT_EQ(platform::PendingKeys(), 1u);
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(Cell(2, 3), "");
        (void)platform::TakeTones();
        // Starts the next case with a fresh queue. A 7 left over from this one would be read first
        // and typed into the cell.
        platform::InstallKeyQueueBackend();
    }
}

TEST_F(EditSheetTest, CapitalHMovesUpAndIsNeverStored) {
    StorePosition(2, 5);
    Run(Keys({"H", kEsc}));
    EXPECT_EQ(Cell(1, 2), "4");
    EXPECT_EQ(Cell(2, 5), "");
    EXPECT_EQ(Cell(2, 4), "");
    // A move marks the sheet even between two empty cells, unlike the keys in
    // KeysInAnEmptyCellDoNotMarkTheSheet.
    EXPECT_EQ(changed, 1);
}

TEST_F(EditSheetTest, ChangedIsNeverClearedByTheEditor) {
    // The editor only ever sets the mark here, so a change from an earlier session is not lost
    // when a later one ends without any.
    changed = 1;
    Run(kEsc);
    EXPECT_EQ(changed, 1);
}

TEST_F(EditSheetTest, ASecondPointSoundsTheToneAndStays) {
    // The tone is only a warning: the second point is stored like the other characters.
    Run(Keys({"1.2.3", kEsc}));
    EXPECT_EQ(Cell(2, 3), "1.2.3");
    EXPECT_EQ(Field(2, 3), Padded("1.2.3"));
    EXPECT_EQ(platform::TakeTones(), kErrorTone);
    EXPECT_EQ(changed, 1);
}

TEST_F(EditSheetTest, OnlyPointsTypedSinceArrivingInTheCellCount) {
    sheet::SetCell(sheet, 2, 4, "1.5");
    // Neither the point typed in row 3 nor the one already stored in "1.5" counts in row 4, so the
    // point typed there is the first.
    Run(Keys({".", kDown, ".", kEsc}));
    EXPECT_EQ(Cell(2, 3), ".");
    EXPECT_EQ(Cell(2, 4), "1.5.");
    EXPECT_TRUE(platform::TakeTones().empty());
}

TEST_F(EditSheetTest, APointIntoAFullFieldStillCounts) {
    // The first eight characters reach the limit of append mode. The last point is dropped, yet it
    // is the second one typed and sounds the tone.
    Run(Keys({"1234567.", ".", kEsc}));
    EXPECT_EQ(Cell(2, 3), "1234567.");
    EXPECT_EQ(platform::TakeTones(), kErrorTone);
}

TEST_F(EditSheetTest, AltKeysWithDigitScanCodesTypeDigits) {
    // Their scan codes are the character codes of ".", "0", "1" and "2".
    Run(Keys({test_keys::Key("Alt-C"), test_keys::Key("Alt-B"), test_keys::Key("Alt-N"),
              test_keys::Key("Alt-M"), kEsc}));
    EXPECT_EQ(Cell(2, 3), ".012");
    EXPECT_EQ(Field(2, 3), Padded(".012"));
}

TEST_F(EditSheetTest, HomeInAppendModeInsertsAtTheStart) {
    sheet::SetCell(sheet, 2, 3, "123");
    // Home moves the cursor but does not switch to overwriting as Left does, so 5 and 6 push "123"
    // to the right and the cursor ends at place 3.
    Run(Keys({kHome, "5", "6", kEsc}));
    EXPECT_EQ(Cell(2, 3), "56123");
    EXPECT_EQ(Field(2, 3), Padded("56123"));
    EXPECT_EQ(StatusLine(), "1 |1 |3 ");
}

// A field has CellWidth + 1 positions: after Home a character still goes in
// while the text fits them, and only a text that fills all nine takes no more.
TEST_F(EditSheetTest, HomeInsertsWhileTheTextFitsTheField) {
    struct Case {
        const char* before;
        const char* after;
        const char* status;
    };
    const Case cases[] = {
        {"1234567", "91234567", "1 |1 |2 "},
        {"12345678", "912345678", "1 |1 |2 "},
        {"123456789", "123456789", "1 |1 |1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        platform::TextMode(platform::kMode50);
        UseShape(kFermentation);
        sheet::SetCell(sheet, 2, 3, c.before);
        changed = 0;
        // Inserting at the start may fill the ninth position, which typing at the end may not:
        // "12345678" grows to nine characters here.
        Run(Keys({kHome, "9", kEsc}));
        EXPECT_EQ(Cell(2, 3), c.after);
        EXPECT_EQ(Field(2, 3), Padded(c.after));
        EXPECT_EQ(StatusLine(), c.status);
        // Also holds for the full text, where the 9 is refused and nothing changes.
        EXPECT_EQ(changed, 1);
        // The separator behind the field stays.
        EXPECT_EQ(platform::ScreenRowText(ScreenY(3), ScreenX(21), ScreenX(21)), "│");
    }
}

TEST_F(EditSheetTest, RightStopsBehindTheLastCharacter) {
    sheet::SetCell(sheet, 2, 3, "12");
    Run(Keys({kLeft, kRight, kRight, kRight, kEsc}));
    EXPECT_EQ(StatusLine(), "1 |1 |3 ");
    // Had Right run past place 3, the 7 would land behind a gap instead of directly after the 2.
    Run(Keys({kLeft, kRight, kRight, kRight, "7", kEsc}));
    EXPECT_EQ(Cell(2, 3), "127");
    EXPECT_EQ(Field(2, 3), Padded("127"));
}

TEST_F(EditSheetTest, NothingIsTypedBeyondAFullField) {
    sheet::SetCell(sheet, 2, 3, "123456789");
    // End goes to place 10, behind the last position of the field. A character accepted there
    // would cover the separator.
    Run(Keys({kLeft, kEnd, "5", kEsc}));
    EXPECT_EQ(Cell(2, 3), "123456789");
    EXPECT_EQ(GridRow(3), "00       │ 123456789│          ");
    EXPECT_EQ(StatusLine(), "1 |1 |10");
}

// Texts longer than a field come only from files written elsewhere: they run
// over the separator, as ever, but stop at the grid's right edge, and an
// edit draws their row as the entry drawing would.
TEST_F(EditSheetTest, LongTextsFromAFile) {
    sheet::SetCell(sheet, 2, 3, "123456789012");
    // Column 3 starts at grid column 23 and the grid ends at 31, which leaves room for nine of the
    // thirteen characters.
    sheet::SetCell(sheet, 3, 4, "1234567890123");
    Run(kEsc);
    EXPECT_EQ(GridRow(3), "00       │ 123456789012        ");
    EXPECT_EQ(GridRow(4), "03       │          │ 123456789");
    // What is cut off in row 4 must not continue at the start of the next row.
    EXPECT_EQ(GridRow(5), "06       │          │          ");
    EXPECT_EQ(StatusLine(), "1 |1 |13");
    // Twelve characters less three fit the field again, so redrawing the row has to bring the
    // separator back.
    Run(Keys({kBackspace, kBackspace, kBackspace, kEsc}));
    EXPECT_EQ(Cell(2, 3), "123456789");
    EXPECT_EQ(GridRow(3), "00       │ 123456789│          ");
}

TEST_F(EditSheetTest, ControlCodesInACellAreShownNotObeyed) {
    sheet::SetCell(sheet, 2, 4, "1\a\r2");
    Run(kEsc);
    // Bytes 7 and 13 appear as their code page 437 glyphs, one position each, so four characters
    // and five blanks fill the field.
    EXPECT_EQ(Field(2, 4), "1•♪2     ");
    EXPECT_TRUE(platform::TakeTones().empty());
}

TEST_F(EditSheetTest, DamagedPositionCellsFallBackToTheDefault) {
    struct Case {
        const char* column;
        const char* row;
        const char* offset;
        int wantColumn, wantRow;
    };
    // One bad value of column or row discards both. The offset does not decide: 777 and x are
    // accepted with a good position. A leading blank and hexadecimal with a dollar sign are read
    // as numbers, so $C is row 12. Position 6, 40 exists only in the larger XY grid.
    const Case cases[] = {
        {"9", "3", "80", 2, 3},    {"3", "99", "20", 2, 3},   {"3", "2", "20", 2, 3},
        {"1", "5", "0", 2, 3},     {"-3", "5", "0", 2, 3},    {"abc", "5", "", 2, 3},
        {"3", "", "20", 2, 3},     {"6", "40", "50", 2, 3},   {"32771", "12", "20", 2, 3},
        {"3", "12", "777", 3, 12}, {" 3", "12", "20", 3, 12}, {"$3", "$C", "x", 3, 12},
        {"2", "23", "-5", 2, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "/" << c.row << "/" << c.offset);
        UseShape(kFermentation);
        sheet::SetCell(sheet, 1, 1, c.column);
        sheet::SetCell(sheet, 1, 2, c.row);
        sheet::SetCell(sheet, 2, 2, c.offset);
        sheet::SetCell(sheet, c.wantColumn, c.wantRow, "77");
        Run(Keys({"1", kEsc}));
        // The 1 behind the 77 proves that the editor opened in the wanted cell with the cursor
        // after its text.
        EXPECT_EQ(Cell(c.wantColumn, c.wantRow), "771");
        EXPECT_EQ(Field(c.wantColumn, c.wantRow), Padded("771"));
        EXPECT_EQ(platform::CursorColumn(), ScreenX(FieldX(c.wantColumn) + 3));
        EXPECT_EQ(platform::CursorRow(), ScreenY(c.wantRow));
        EXPECT_EQ(Cell(1, 1), std::to_string(c.wantColumn));
        EXPECT_EQ(Cell(1, 2), std::to_string(c.wantRow));
        // Worked out anew from the column, so a damaged offset such as 777 is replaced, here by 10
        // * (3 - 1) = 20.
        EXPECT_EQ(Cell(2, 2), std::to_string(10 * (c.wantColumn - 1)));
    }
}

TEST_F(EditSheetTest, TheXyPositionIsKeptInItsOwnGrid) {
    UseShape(kXy);
    // The same position is out of range for the fermentation sheet and falls back there, so the
    // limits must come from the shape passed in.
    StorePosition(6, 40);
    Run(Keys({"5", kEsc}));
    EXPECT_EQ(Cell(6, 40), "5");
    EXPECT_EQ(StatusLine(), "5 |38|2 ");
    EXPECT_EQ(Cell(2, 2), "50");
}

// Whatever is typed, every field on the screen shows exactly the stored text.
TEST_F(EditSheetTest, ScreenAndStoredTextsAlwaysAgree) {
    const std::string_view alphabet[] = {"1",    "2",   ".",  "0",       kLeft,
                                         kRight, kHome, kEnd, kDel,      kBackspace,
                                         kUp,    kDown, kTab, kShiftTab, kIns};
    // A fixed seed makes a failure repeatable. The engine's numbers are set by the C++ standard
    // but the distributions are not, so another library may draw other keys.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<size_t> pick(0, std::size(alphabet) - 1);
    std::uniform_int_distribution<int> length(1, 40);
    // The sheet is not reset between runs, so texts and position build up. Repeating a failure in
    // run 57 needs the runs before it as well.
    for (int run = 0; run < 300; ++run) {
        std::string keys;
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            keys += alphabet[pick(random)];
        }
        Run(keys + std::string(kEsc));
        for (int row = 3; row <= shape.lastRow; ++row) {
            for (int column = 2; column <= shape.columnCount; ++column) {
                const std::string text = Cell(column, row);
                // Has to come before Padded, which cannot take a text longer than the field. Nine
                // is reached by overwriting or by inserting after Home.
                ASSERT_LE(text.size(), 9u);
                ASSERT_EQ(Field(column, row), Padded(text))
                    << "run " << run << " cell " << column << "," << row;
            }
        }
        (void)platform::TakeTones();
    }
}

TEST_F(EditSheetTest, FOneShowsTheHelpAndRedrawsTheEditor) {
    sheet::SetCell(sheet, 3, 23, "60.5");
    // The semicolon has character code 59, the scan code of F1, and must open the help too instead
    // of being typed.
    for (const std::string_view f1 : {std::string_view(kF1), ";"sv}) {
        platform::TextMode(platform::kMode50);
        changed = 0;
        // One Esc is enough for both: it closes the help and is then read by the editor as its own
        // ending key.
        EXPECT_EQ(Run(Keys({f1, kEsc})), platform::key::kEsc);
        EXPECT_EQ(platform::PendingKeys(), 0u);
        EXPECT_EQ(changed, 0);
        // The help window's lower part, below the editor, stays; the editor
        // is whole again where the help window covered it.
        EXPECT_EQ(platform::ScreenRowText(47, 25, 75),
                  " <ESC> Hilfe beenden Auswertung: <g> Pixel/Tabelle ");
        EXPECT_EQ(platform::ScreenRowText(36, 31, 31), "←");
        // Grid row 23 is screen row 8 + 1 + 23 = 32, the row whose part to the right of the editor
        // is checked below for the help window's border.
        EXPECT_EQ(GridRow(23), "60       │          │ 60.5     ");
        EXPECT_EQ(GridRow(24), " ░1 ░1 ░1 ░░░░░░░░░░░░░░░░░░░░ ");
        EXPECT_EQ(platform::ScreenRowText(35, 12, 44), " F1-Hilfe                        ");
        EXPECT_EQ(platform::ScreenRowText(32, 45, 75), "══════════════════════════════╗");
        EXPECT_EQ(Cell(2, 3), "");
    }
}

TEST_F(EditSheetTest, TheKeyThatClosesTheHelpIsTheEditorsNextKey) {
    // The 4 closes the help and is typed, then Down closes it again and moves from row 3 to 4.
    // Were the closing key swallowed, the cell would be empty and the row still 3.
    Run(Keys({kF1, "4", kF1, kDown, kEsc}));
    EXPECT_EQ(Cell(2, 3), "4");
    EXPECT_EQ(Cell(1, 2), "4");
}

}  // namespace
}  // namespace editor::test
