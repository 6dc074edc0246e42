#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "sheet/sheet.h"
#include "sheet/sheet_csv.h"

namespace {

using sheet::CsvDialect;
using sheet::SheetKind;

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
    ASSERT_EQ(lines.size(), 22u);  // the header and the 21 readings
    EXPECT_EQ(lines[0], "Zeit[min],Vol[25°C],Vol[35°C]");
    EXPECT_EQ(lines[1], "00,0,0");
    EXPECT_EQ(lines[2], "03,1.5,3.25");
    EXPECT_EQ(lines[3], "06,.5,");
    EXPECT_EQ(lines[21], "60,,");
}

TEST(CsvExport, GermanFormUsesSemicolonsAndTheDecimalComma) {
    sheet::Sheet sheet = FermentationSheet();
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
    sheet::SetCell(sheet, 3, 1, "a,b");
    sheet::SetCell(sheet, 4, 1, "say \"hi\"");
    const std::vector<std::string> lines =
        Lines(sheet::ExportCsv(sheet, SheetKind::Xy, CsvDialect::Plain));
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines[0], "Nr.,x-Wert,\"a,b\",\"say \"\"hi\"\"\",y3,y4");
    EXPECT_EQ(lines[38], "38,,,,,");
}

TEST(CsvRoundTrip, BothFormsGiveBackTheSameSheet) {
    const sheet::Sheet original = FermentationSheet();
    for (const CsvDialect dialect : {CsvDialect::Plain, CsvDialect::German}) {
        const std::string csv = sheet::ExportCsv(original, SheetKind::Fermentation, dialect);
        EXPECT_EQ(sheet::DetectDialect(csv), dialect);
        sheet::Sheet imported;
        std::vector<sheet::CsvProblem> problems;
        ASSERT_TRUE(sheet::ImportCsv(csv, SheetKind::Fermentation, dialect, imported, problems));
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
    const Case cases[] = {
        {"12.5", "12.5"}, {" 7 ", "7"},       {"1e1", "10"},    {"+3", "3"},
        {"2.50", "2.50"}, {"0.125", "0.125"}, {"1E-2", "0.01"}, {"\"4\"", "4"},
    };
    for (const Case& c : cases) {
        sheet::Sheet imported;
        std::vector<sheet::CsvProblem> problems;
        const std::string csv = std::string("h,a\r\n00,") + c.field + "\r\n";
        ASSERT_TRUE(
            sheet::ImportCsv(csv, SheetKind::Fermentation, CsvDialect::Plain, imported, problems))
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
    EXPECT_FALSE(
        sheet::ImportCsv(csv, SheetKind::Fermentation, CsvDialect::Plain, imported, problems));
    ASSERT_EQ(problems.size(), 4u);
    const int expected[][2] = {{2, 2}, {2, 3}, {3, 4}, {4, 2}};
    for (size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].line, expected[i][0]) << problems[i].message;
        EXPECT_EQ(problems[i].column, expected[i][1]) << problems[i].message;
    }
}

TEST(CsvImport, RowsBeyondTheTableAreRefused) {
    std::string csv = "h,a\n";
    for (int i = 0; i < 22; ++i) {
        csv += "x,1\n";
    }
    sheet::Sheet imported;
    std::vector<sheet::CsvProblem> problems;
    EXPECT_FALSE(
        sheet::ImportCsv(csv, SheetKind::Fermentation, CsvDialect::Plain, imported, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 23);
}

TEST(CsvKind, ExtensionTellsTheKind) {
    EXPECT_EQ(sheet::KindFromFileName("versuch.hfe"), SheetKind::Fermentation);
    EXPECT_EQ(sheet::KindFromFileName("A.HFE"), SheetKind::Fermentation);
    EXPECT_EQ(sheet::KindFromFileName("plot.Tb1"), SheetKind::Xy);
    EXPECT_EQ(sheet::KindFromFileName("table.csv"), SheetKind::None);
    EXPECT_EQ(sheet::KindFromFileName("hfe"), SheetKind::None);
}

}  // namespace
