/*
 * Checks the exchange of tables with CSV text in both directions. Export tests fill a sheet and
 * compare single lines of the text; import tests feed hand-written text and look at cells, or at
 * the problems with their line and column. A round trip joins the two, and form detection is
 * tested by itself as well as in front of imports. Cells are addressed as column, then row: in a
 * fermentation table the reading at minute m sits in row 3 + m / 3, so 00 is row 3 and 60 is row
 * 23, with the volumes in columns 2 and 3.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "sheet/sheet.h"
#include "sheet/sheet_csv.h"

namespace {

using sheet::CsvDialect;
using sheet::SheetKind;

// Given to imports whose text is known to use commas and decimal points, so that those tests do
// not hang on DetectForm.
const sheet::CsvForm kPlain = sheet::FormOf(CsvDialect::Plain);

// Readings for 00, 03 and 06 minutes. The second volume at 06 stays empty on purpose, so that
// exports have a gap to show inside the filled rows.
sheet::Sheet FermentationSheet() {
    sheet::Sheet sheet;
    sheet::InitSheet(sheet, SheetKind::Fermentation);
    sheet::SetCell(sheet, 2, 3, "0");
    sheet::SetCell(sheet, 3, 3, "0");
    sheet::SetCell(sheet, 2, 4, "1.5");
    sheet::SetCell(sheet, 3, 4, "3.25");
    sheet::SetCell(sheet, 2, 5, ".5");
    return sheet;
}

// Splits at CR LF and drops the line ends. For "a\r\nb\r\n" start goes 0, 3, 6 and ends at the
// size. Text after the last CR LF is not returned but leaves start short of the size, which fails
// the check. A line break inside a quoted field would split too.
std::vector<std::string> Lines(const std::string& csv) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = csv.find("\r\n"); end != std::string::npos; end = csv.find("\r\n", start)) {
        lines.push_back(csv.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, csv.size()) << "every line ends with CR LF";
    return lines;
}

TEST(CsvExport, PlainFormHasHeaderLabelsAndStoredTexts) {
    const std::vector<std::string> lines =
        Lines(sheet::ExportCsv(FermentationSheet(), SheetKind::Fermentation, CsvDialect::Plain));
    // Asserted rather than expected, because lines[21] below would read past the end of a shorter
    // vector.
    ASSERT_EQ(lines.size(), 22u);  // the header and the 21 readings
    EXPECT_EQ(lines[0], "Zeit[min],Vol[25°C],Vol[35°C]");
    EXPECT_EQ(lines[1], "00,0,0");
    EXPECT_EQ(lines[2], "03,1.5,3.25");
    // The stored ".5" goes out as typed, not as "0.5", and the empty cell after it still gets its
    // separator.
    EXPECT_EQ(lines[3], "06,.5,");
    EXPECT_EQ(lines[21], "60,,");
}

TEST(CsvExport, GermanFormUsesSemicolonsAndTheDecimalComma) {
    sheet::Sheet sheet = FermentationSheet();
    // Fills the gap at 06 minutes. Only texts that are numbers get the decimal comma, so the
    // points in this one have to stay.
    sheet::SetCell(sheet, 3, 5, "1.2.3");  // not a number: exported as stored
    const std::vector<std::string> lines =
        Lines(sheet::ExportCsv(sheet, SheetKind::Fermentation, CsvDialect::German));
    EXPECT_EQ(lines[0], "Zeit[min];Vol[25°C];Vol[35°C]");
    EXPECT_EQ(lines[2], "03;1,5;3,25");
    EXPECT_EQ(lines[3], "06;,5;1.2.3");
}

TEST(CsvExport, QuotesFieldsThatNeedIt) {
    sheet::Sheet sheet;
    sheet::InitSheet(sheet, SheetKind::Xy);
    // Row 1 holds the column titles, so these two texts take the places of the third and fourth
    // header fields.
    sheet::SetCell(sheet, 3, 1, "a,b");
    sheet::SetCell(sheet, 4, 1, "say \"hi\"");
    const std::vector<std::string> lines =
        Lines(sheet::ExportCsv(sheet, SheetKind::Xy, CsvDialect::Plain));
    ASSERT_EQ(lines.size(), 39u);
    // A comma inside a field calls for quotes around it, and quotes inside are doubled. The
    // untouched columns keep y3 and y4.
    EXPECT_EQ(lines[0], "Nr.,x-Wert,\"a,b\",\"say \"\"hi\"\"\",y3,y4");
    EXPECT_EQ(lines[38], "38,,,,,");
}

TEST(CsvRoundTrip, BothFormsGiveBackTheSameSheet) {
    const sheet::Sheet original = FermentationSheet();
    for (const CsvDialect dialect : {CsvDialect::Plain, CsvDialect::German}) {
        const std::string csv = sheet::ExportCsv(original, SheetKind::Fermentation, dialect);
        EXPECT_TRUE(sheet::DetectForm(csv) == sheet::FormOf(dialect));
        sheet::Sheet imported;
        std::vector<sheet::CsvProblem> problems;
        ASSERT_TRUE(sheet::ImportCsv(csv, SheetKind::Fermentation, sheet::FormOf(dialect), imported,
                                     problems));
        // imported was not passed to InitSheet, so equality here also shows that ImportCsv sets up
        // titles and labels by itself.
        for (int row = 1; row <= 40; ++row) {
            for (int column = 1; column <= 20; ++column) {
                EXPECT_EQ(sheet::GetCell(imported, column, row),
                          sheet::GetCell(original, column, row))
                    << "cell " << column << "," << row;
            }
        }
    }
}

TEST(CsvImport, ValuesBecomeTextsTheEditorCouldHaveTyped) {
    struct Case {
        const char* field;
        const char* stored;
    };
    // Blanks around a value, a leading plus and quotes are dropped, and exponents are written out:
    // "1E-2" becomes "0.01". The zero of "2.50" stays, so a plain number is not shortened on the
    // way in.
    const Case cases[] = {
        {"12.5", "12.5"}, {" 7 ", "7"},       {"1e1", "10"},    {"+3", "3"},
        {"2.50", "2.50"}, {"0.125", "0.125"}, {"1E-2", "0.01"}, {"\"4\"", "4"},
    };
    for (const Case& c : cases) {
        sheet::Sheet imported;
        std::vector<sheet::CsvProblem> problems;
        // The tested field follows the label 00, which puts it into column 2, row 3.
        const std::string csv = std::string("h,a\r\n00,") + c.field + "\r\n";
        ASSERT_TRUE(sheet::ImportCsv(csv, SheetKind::Fermentation, kPlain, imported, problems))
            << c.field;
        EXPECT_EQ(sheet::GetCell(imported, 2, 3), c.stored) << c.field;
    }
}

TEST(CsvImport, ReportsEveryValueThatCannotGoInWithLineAndColumn) {
    const std::string csv =
        "h,a,b\n"
        "00,-2,abc\n"
        "03,1,2,9\n"
        "06,123456789012,3\n";
    sheet::Sheet imported;
    std::vector<sheet::CsvProblem> problems;
    EXPECT_FALSE(sheet::ImportCsv(csv, SheetKind::Fermentation, kPlain, imported, problems));
    ASSERT_EQ(problems.size(), 4u);
    const int expected[][2] = {{2, 2}, {2, 3}, {3, 4}, {4, 2}};
    for (size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].line, expected[i][0]) << problems[i].message;
        EXPECT_EQ(problems[i].column, expected[i][1]) << problems[i].message;
    }
}

// Every problem of a file, with its line: labels that name no row (beyond the
// table, or no label at all) and labels that repeat one.
TEST(CsvImport, ALineWhoseLabelNamesNoRowOrRepeatsOneIsRefused) {
    const std::string csv =
        "Zeit,a\n"  // the header
        "00,1\n"
        "63,1\n"  // beyond the last reading at 60
        "x,2\n"
        "03,1\n"
        "3,2\n"   // the same row as "03"
        "4,1\n";  // no reading at 4 minutes
    sheet::Sheet imported;
    std::vector<sheet::CsvProblem> problems;
    EXPECT_FALSE(sheet::ImportCsv(csv, SheetKind::Fermentation, kPlain, imported, problems));
    const std::vector<std::pair<int, std::string>> expected = {
        {3, "\"63\" is not a row of the table (00 to 60 expected)"},
        {4, "\"x\" is not a row of the table (00 to 60 expected)"},
        {6, "\"3\" is already on line 5"},
        {7, "\"4\" is not a row of the table (00 to 60 expected)"},
    };
    ASSERT_EQ(problems.size(), expected.size());
    for (size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].line, expected[i].first);
        EXPECT_EQ(problems[i].column, 1);
        EXPECT_EQ(problems[i].message, expected[i].second);
    }
}

// The form comes from the whole text, not from its first line.
TEST(CsvForm, IsToldByTheWholeText) {
    struct Case {
        const char* name;
        std::string csv;
        sheet::CsvForm form;
    };
    // The first title has points but no separator, yet "1,5" further down makes the comma the
    // decimal sign. Semicolons inside quotes do not count as separators. Empty text gives comma
    // and point.
    const Case cases[] = {
        {"German with a title line",
         "Hefegärung 12.3.\r\nZeit;Vol\r\n00;0\r\n03;1,5\r\n",
         {';', ','}},
        {"plain with ';' in a quoted header",
         "\"Zeit; min\",\"Vol; ml\"\n00,0\n03,1.5\n",
         {',', '.'}},
        {"plain without a header", "00,0\n03,1.5\n06,3\n", {',', '.'}},
        {"tabs and decimal commas", "Zeit\tVol\n00\t0\n03\t1,5\n", {'\t', ','}},
        {"tabs and decimal points", "Zeit\tVol\n00\t0\n03\t1.5\n", {'\t', '.'}},
        {"';' and decimal points", "00;0\n03;1.5\n", {';', '.'}},
        {"an empty file", "", {',', '.'}},
    };
    for (const Case& c : cases) {
        const sheet::CsvForm form = sheet::DetectForm(c.csv);
        EXPECT_EQ(form.separator, c.form.separator) << c.name;
        EXPECT_EQ(form.decimal, c.form.decimal) << c.name;
    }
}

// Each line lands in the row its first field names, whatever the order, the
// gaps, the header or the blank lines of the file.
TEST(CsvImport, EachLineGoesToTheRowItsFirstFieldNames) {
    struct Case {
        const char* name;
        std::string csv;
        sheet::CsvForm form;
    };
    // Labels may be written as "0.0" or, with a decimal comma, "6,0"; both are read as numbers. A
    // line such as ",," with nothing but empty fields counts as blank and is no problem.
    const Case cases[] = {
        {"reordered, with a gap and blank lines",
         "Zeit,a,b\n\n06,6,60\n00,1,10\n\n,,\n",
         {',', '.'}},
        {"minutes as numbers, no header", "6,6,60\n0.0,1,10\n", {',', '.'}},
        {"German with a title", "Gärung\r\n\r\n0;1;10\r\n6,0;6;60\r\n", {';', ','}},
        {"tab-separated", "Zeit\tVol 25\tVol 35\n06\t6\t60\n00\t1\t10\n", {'\t', ','}},
    };
    for (const Case& c : cases) {
        sheet::Sheet imported;
        std::vector<sheet::CsvProblem> problems;
        ASSERT_TRUE(sheet::ImportCsv(c.csv, SheetKind::Fermentation, c.form, imported, problems))
            << c.name << ": " << (problems.empty() ? "" : problems[0].message);
        EXPECT_EQ(sheet::GetCell(imported, 2, 3), "1") << c.name;  // 00
        EXPECT_EQ(sheet::GetCell(imported, 3, 3), "10") << c.name;
        // No line names 03, so its row stays empty instead of taking the next line's values.
        EXPECT_EQ(sheet::GetCell(imported, 2, 4), "") << c.name;   // 03
        EXPECT_EQ(sheet::GetCell(imported, 2, 5), "6") << c.name;  // 06
        EXPECT_EQ(sheet::GetCell(imported, 3, 5), "60") << c.name;
    }
}

TEST(CsvImport, AnXyTableMatchesItsRowNumbers) {
    sheet::Sheet imported;
    std::vector<sheet::CsvProblem> problems;
    // Number n of an XY table sits in row n + 2: 01 in row 3 and 38, the last, in row 40. That is
    // why 39 is refused below.
    ASSERT_TRUE(
        sheet::ImportCsv("Nr.,x,y1\n38,5,7\n01,2,3\n", SheetKind::Xy, kPlain, imported, problems));
    EXPECT_EQ(sheet::GetCell(imported, 2, 3), "2");
    EXPECT_EQ(sheet::GetCell(imported, 3, 40), "7");
    EXPECT_FALSE(sheet::ImportCsv("Nr.,x\n39,1\n", SheetKind::Xy, kPlain, imported, problems));
}

// A file that puts nothing into the table is no table: an error, so that an
// import with --force cannot empty an existing one.
TEST(CsvImport, AFileWithoutAnyValueIsAnError) {
    // The third text has valid labels, but its values are empty or a blank, which counts as no
    // value.
    for (const std::string csv : {"", "Zeit;Vol\n", "Titel\n\nZeit,a\n00,\n03, \n"}) {
        sheet::Sheet imported;
        std::vector<sheet::CsvProblem> problems;
        EXPECT_FALSE(sheet::ImportCsv(csv, SheetKind::Fermentation, sheet::DetectForm(csv),
                                      imported, problems))
            << csv;
        ASSERT_EQ(problems.size(), 1u) << csv;
        EXPECT_EQ(problems[0].line, 0);
    }
}

TEST(CsvKind, ExtensionTellsTheKind) {
    // Upper and lower case make no difference, but the dot does: "hfe" alone is a name without an
    // extension.
    EXPECT_EQ(sheet::KindFromFileName("versuch.hfe"), SheetKind::Fermentation);
    EXPECT_EQ(sheet::KindFromFileName("A.HFE"), SheetKind::Fermentation);
    EXPECT_EQ(sheet::KindFromFileName("plot.Tb1"), SheetKind::Xy);
    EXPECT_EQ(sheet::KindFromFileName("table.csv"), SheetKind::None);
    EXPECT_EQ(sheet::KindFromFileName("hfe"), SheetKind::None);
}

}  // namespace
