// The sheet record: where each cell lives, how cell texts are stored and read
// back, and what a new sheet of each kind holds.
#include "sheet/sheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sheet {
namespace {

struct OffsetCase {
    int column;
    int row;
    int offset;
};

// Each position is checked twice: through CellOffset and through the bytes SetCell really writes,
// a length byte followed by the characters. Column 6, row 40 gives 5 * 840 + 39 * 21 = 4200 + 819
// = 5019, where 840 is one column of 40 cells.
TEST(SheetLayout, CellsLieColumnByColumnIn21ByteSteps) {
    // (c - 1) * 840 + (r - 1) * 21, worked out by hand.
    constexpr OffsetCase kCases[] = {
        {1, 1, 0},     {1, 2, 21},     {1, 40, 819},    {2, 1, 840},
        {6, 40, 5019}, {20, 1, 15960}, {20, 40, 16779},
    };
    for (const OffsetCase& c : kCases) {
        EXPECT_EQ(CellOffset(c.column, c.row), c.offset) << c.column << "," << c.row;
        // A zeroed sheet for each case keeps the bytes of an earlier case from satisfying the
        // checks of a later one.
        Sheet sheet{};
        SetCell(sheet, c.column, c.row, "AB");
        const auto at = static_cast<std::size_t>(c.offset);
        EXPECT_EQ(sheet.Bytes[at], 2) << c.column << "," << c.row;
        EXPECT_EQ(sheet.Bytes[at + 1], 'A') << c.column << "," << c.row;
        EXPECT_EQ(sheet.Bytes[at + 2], 'B') << c.column << "," << c.row;
    }
    // 20 columns * 40 rows * 21 bytes = 16800, so the record has no room for padding or a further
    // field.
    EXPECT_EQ(sizeof(Sheet), 16800u);
    EXPECT_EQ(CellOffset(20, 40) + kCellBytes, kSheetBytes);
}

TEST(SheetCells, TextsRoundTripAndLongTextsKeepTheirFirst20Characters) {
    Sheet sheet{};
    SetCell(sheet, 3, 7, "12.5");
    EXPECT_EQ(GetCell(sheet, 3, 7), "12.5");
    // 24 digits go in, so the last four must be dropped and the length byte must say 20, not 24.
    SetCell(sheet, 3, 7, "123456789012345678901234");
    EXPECT_EQ(GetCell(sheet, 3, 7), "12345678901234567890");
    EXPECT_EQ(sheet.Bytes[static_cast<std::size_t>(CellOffset(3, 7))], 20);
    // The neighbour below is untouched by the overlong text.
    EXPECT_EQ(sheet.Bytes[static_cast<std::size_t>(CellOffset(3, 8))], 0);
    // A short text over a long one: the length byte alone decides what is read, so digits left
    // behind by the longer text must not show up.
    SetCell(sheet, 3, 7, "9");
    EXPECT_EQ(GetCell(sheet, 3, 7), "9");
}

TEST(SheetCells, StoredLengthAbove20ReadsAs20AndNeverPastTheCell) {
    Sheet sheet{};
    sheet.Bytes.fill('x');
    // 21 is the first length a cell cannot hold and 255 the largest a byte can state; both must be
    // read as 20.
    for (const std::uint8_t length : {std::uint8_t{21}, std::uint8_t{200}, std::uint8_t{255}}) {
        // The last cell of the record: reading past it would leave the sheet.
        sheet.Bytes[static_cast<std::size_t>(CellOffset(20, 40))] = length;
        EXPECT_EQ(GetCell(sheet, 20, 40), std::string(20, 'x')) << int{length};
    }
}

TEST(SheetCells, PositionsOutsideTheGridAreEmptyAndIgnored) {
    Sheet sheet{};
    const Sheet before = sheet;
    // One step over each edge, then both coordinates negative. By the offset formula, column 21
    // would start at 16800, just behind the record, and row 41 of column 1 would give 840, which
    // is really the first cell of column 2.
    for (const auto& [column, row] : {std::pair{0, 1}, {21, 1}, {1, 0}, {1, 41}, {-3, -3}}) {
        SetCell(sheet, column, row, "7");
        EXPECT_EQ(GetCell(sheet, column, row), "") << column << "," << row;
    }
    // The whole record is compared, because a misplaced write would land in some other cell that
    // GetCell on the bad position does not show.
    EXPECT_EQ(sheet.Bytes, before.Bytes);
}

TEST(SheetCells, CellNumberReadsTheTextAndCountsNonNumbersAsZero) {
    Sheet sheet{};
    SetCell(sheet, 2, 3, "12.5");
    // A decimal comma makes the whole text a non-number: the result is 0, not the 12 in front of
    // the comma.
    SetCell(sheet, 2, 4, "12,5");
    EXPECT_EQ(CellNumber(sheet, 2, 3), 12.5);
    EXPECT_EQ(CellNumber(sheet, 2, 4), 0.0);
    EXPECT_EQ(CellNumber(sheet, 2, 5), 0.0);
}

// The cells a new sheet fills, written out by hand; every other cell is empty.
struct Filled {
    int column;
    int row;
    std::string text;
};

std::vector<Filled> FermentationCells() {
    std::vector<Filled> cells = {{1, 1, "0"},
                                 {1, 2, "0"},
                                 {2, 1,
                                  "Vol[25\xF8"
                                  "C]"},  // 248 is the degree sign
                                 {3, 1,
                                  "Vol[35\xF8"
                                  "C]"}};
    const char* labels[] = {"00", "03", "06", "09", "12", "15", "18", "21", "24", "27", "30",
                            "33", "36", "39", "42", "45", "48", "51", "54", "57", "60"};
    // Row 2 holds a "0" of its own, so the 21 labels run from row 3 to row 23, and the rows below
    // must be empty.
    int row = 3;
    for (const char* label : labels) {
        cells.push_back({1, row++, label});
    }
    return cells;
}

std::vector<Filled> XyCells() {
    std::vector<Filled> cells = {{1, 1, "0"},  {1, 2, "0"},  {2, 1, "x-Wert"}, {3, 1, "y1"},
                                 {4, 1, "y2"}, {5, 1, "y3"}, {6, 1, "y4"}};
    const char* labels[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
                            "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
                            "21", "22", "23", "24", "25", "26", "27", "28", "29", "30",
                            "31", "32", "33", "34", "35", "36", "37", "38"};
    // The 38 labels start at row 3 and end at row 40, so this kind fills column 1 down to the last
    // row of the grid.
    int row = 3;
    for (const char* label : labels) {
        cells.push_back({1, row++, label});
    }
    return cells;
}

// Visits the full grid of 800 cells and not just the listed ones: a cell missing from the list is
// expected to be empty, which catches stray text as well as missing text.
void ExpectSheetHolds(const Sheet& sheet, const std::vector<Filled>& filled) {
    for (int column = 1; column <= kColumns; ++column) {
        for (int row = 1; row <= kRows; ++row) {
            std::string want;
            for (const Filled& cell : filled) {
                if (cell.column == column && cell.row == row) {
                    want = cell.text;
                }
            }
            EXPECT_EQ(GetCell(sheet, column, row), want) << "cell " << column << "," << row;
        }
    }
}

TEST(InitSheet, NewSheetsOfBothKinds) {
    struct Case {
        SheetKind kind;
        std::vector<Filled> cells;
    };
    const Case cases[] = {{SheetKind::Fermentation, FermentationCells()},
                          {SheetKind::Xy, XyCells()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Start from a sheet where every length byte says 20, as a loaded
        // sheet full of text would: the new sheet must not keep any of it.
        Sheet sheet{};
        sheet.Bytes.fill(20);
        InitSheet(sheet, c.kind);
        ExpectSheetHolds(sheet, c.cells);
    }
}

TEST(InitSheet, ClearsLengthsButLeavesTheCharacterBytesOfEmptyCells) {
    Sheet sheet{};
    sheet.Bytes.fill(0xAA);
    InitSheet(sheet, SheetKind::Xy);
    // Column 7 lies right of the last xy heading, so this cell is empty in a new sheet. It starts
    // at 6 * 840 + 9 * 21 = 5229; its length byte must be cleared while its first and last
    // character bytes keep the fill value.
    const auto at = static_cast<std::size_t>(CellOffset(7, 10));
    EXPECT_EQ(sheet.Bytes[at], 0);
    EXPECT_EQ(sheet.Bytes[at + 1], 0xAA);
    EXPECT_EQ(sheet.Bytes[at + 20], 0xAA);
}

}  // namespace
}  // namespace sheet
