/*
 * Checks the lines PrintoutLines builds for a printed sheet, without a printer or a screen. The
 * lines are code page 437 bytes, so the full table is converted to UTF-8 for comparison, while the
 * frame characters are also compared as raw bytes. Index 0 is the title, 1 to 3 are top frame,
 * captions and rule, sheet row r from 3 on is at index r + 1, and the bottom frame comes last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "editor/printout_lines.h"
#include "sheet/sheet.h"

namespace editor {
namespace {

std::vector<std::string> Utf8Lines(const std::vector<std::string>& cp437) {
    std::vector<std::string> out;
    for (const std::string& line : cp437) {
        // The parameter has the same name as the namespace. This still compiles because a name in
        // front of :: is looked up only among namespaces and types.
        out.push_back(cp437::ToUtf8(line));
    }
    return out;
}

// A fermentation sheet with an empty cell, a text longer than its field, an
// empty row label, and the editor's position in row 2 and cell (1,1).
sheet::Sheet SmallFermentationSheet() {
    sheet::Sheet s;
    sheet::InitSheet(s, sheet::SheetKind::Fermentation);
    sheet::SetCell(s, 2, 3, "0");
    sheet::SetCell(s, 3, 3, "0");
    sheet::SetCell(s, 2, 4, "0.5");
    sheet::SetCell(s, 3, 5, "123456789012");
    sheet::SetCell(s, 1, 23, "");
    // The values in cell (1,1) and row 2 differ from the table's own numbers, so they would show
    // up in the expected lines if they were printed.
    sheet::SetCell(s, 1, 1, "3");
    sheet::SetCell(s, 1, 2, "12");
    sheet::SetCell(s, 2, 2, "20");
    sheet::SetCell(s, 3, 2, "99");
    return s;
}

TEST(PrintoutLinesTest, FermentationTableLineByLine) {
    // A number is set right-aligned in 8 places with 2 blanks after it. The 12-character text in
    // row 06 is not cut: it pushes the right border out by 4 places, from 34 characters to 38.
    const std::vector<std::string> expected = {
        "   Hefegärung",
        "╔════════════════════════════════╗",
        "║          │ Vol[25°C] Vol[35°C] ║",
        "║────────────────────────────────║",
        "║      00  │       0         0   ║",
        "║      03  │     0.5             ║",
        "║      06  │          123456789012   ║",
        "║      09  │                     ║",
        "║      12  │                     ║",
        "║      15  │                     ║",
        "║      18  │                     ║",
        "║      21  │                     ║",
        "║      24  │                     ║",
        "║      27  │                     ║",
        "║      30  │                     ║",
        "║      33  │                     ║",
        "║      36  │                     ║",
        "║      39  │                     ║",
        "║      42  │                     ║",
        "║      45  │                     ║",
        "║      48  │                     ║",
        "║      51  │                     ║",
        "║      54  │                     ║",
        "║      57  │                     ║",
        "║          │                     ║",
        "╚════════════════════════════════╝",
    };
    const std::vector<std::string> lines =
        PrintoutLines(cp437::FromUtf8("Hefegärung"), SmallFermentationSheet(), 8, 3, 23);
    const std::vector<std::string> got = Utf8Lines(lines);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
    }
}

TEST(PrintoutLinesTest, FrameCharactersAreCodePage437Bytes) {
    const std::vector<std::string> lines = PrintoutLines("T", SmallFermentationSheet(), 8, 3, 23);
    // The 32 characters between the corners are the line width of 34 less the two borders.
    EXPECT_EQ(lines[1], "\xC9" + std::string(32, '\xCD') + "\xBB");
    EXPECT_EQ(lines[3], "\xBA" + std::string(32, '\xC4') + "\xBA");
    EXPECT_EQ(lines.back(), "\xC8" + std::string(32, '\xCD') + "\xBC");
    EXPECT_EQ(lines[4].substr(0, 12), "\xBA      00  \xB3");
    // The title goes out as it is given, in code page 437 ("ä" is 132).
    EXPECT_EQ(PrintoutLines(cp437::FromUtf8("ä"), SmallFermentationSheet(), 8, 3, 23)[0],
              "   \x84");
}

TEST(PrintoutLinesTest, WidthsOfBothSheetKinds) {
    struct Case {
        sheet::SheetKind kind;
        int columnCount;
        int lastRow;
        size_t lines;  // without the leading empty line
        size_t width;
    };
    // The width is 10 * columnCount + 4: each column takes 8 + 2 places, and two borders, the bar
    // behind the labels and one closing blank are added. That gives 34 for 3 columns and 64 for 6.
    // The line count is lastRow + 3.
    for (const Case c : {Case{sheet::SheetKind::Fermentation, 3, 23, 26, 34},
                         Case{sheet::SheetKind::Xy, 6, 40, 43, 64}}) {
        sheet::Sheet s;
        sheet::InitSheet(s, c.kind);
        sheet::SetCell(s, c.columnCount, c.lastRow, "12345678");  // fills its field exactly
        const std::vector<std::string> lines = PrintoutLines("x", s, 8, c.columnCount, c.lastRow);
        ASSERT_EQ(lines.size(), c.lines) << c.columnCount;
        // Starts at 1 because the title line is not padded to the width of the table.
        for (size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].size(), c.width) << "columns " << c.columnCount << " line " << i;
        }
    }
}

TEST(PrintoutLinesTest, CaptionsStandTwoPlacesRightOfTheNumbers) {
    sheet::Sheet s;
    sheet::InitSheet(s, sheet::SheetKind::Xy);
    sheet::SetCell(s, 2, 1, "12345678");
    sheet::SetCell(s, 2, 3, "12345678");
    const std::vector<std::string> lines = PrintoutLines("x", s, 8, 6, 40);
    // Index 12 is the first place behind the bar: border (1), label column (10), bar (1). Captions
    // are right-aligned over all 10 places of a column, numbers over the first 8.
    EXPECT_EQ(lines[2].substr(12, 10), "  12345678");
    EXPECT_EQ(lines[4].substr(12, 10), "12345678  ");
}

}  // namespace
}  // namespace editor
