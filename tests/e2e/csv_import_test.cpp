// Importing the CSV files spreadsheets really write: the form told from the
// whole file, each line in the row its first field names, and a file that
// puts nothing into the table refused instead of emptying one. What a file
// holds reaches the terminal only with its control bytes escaped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/sheet_fixture.h"

namespace e2e {
namespace {

// The text of cell (column, row) of a sheet record.
std::string Cell(const std::string& record, int column, int row) {
    const size_t offset = static_cast<size_t>((column - 1) * 840 + (row - 1) * 21);
    return record.substr(offset + 1, static_cast<unsigned char>(record[offset]));
}

TEST(CsvImport, FilesAsSpreadsheetsWriteThemLandInTheRightRows) {
    struct Case {
        const char* name;
        std::string csv;
    };
    const Case cases[] = {
        {"German with a title line",
         "Gärversuch Klasse 10b\r\nZeit[min];Vol[25°C];Vol[35°C]\r\n"
         "00;0;0\r\n03;1,5;2\r\n06;3;4,25\r\n"},
        {"plain with ';' in a quoted header",
         "\"Zeit; min\",\"Vol; 25 °C\",\"Vol; 35 °C\"\n0,0,0\n3,1.5,2\n6,3,4.25\n"},
        {"reordered with blank lines, no header", "06,3,4.25\n\n00,0,0\n\n03,1.5,2\n"},
        {"tab-separated", "Zeit\tVol 25\tVol 35\n00\t0\t0\n03\t1,5\t2\n06\t3\t4,25\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir.path / "werte.csv", c.csv);
        const RunResult run = RunProgram(dir.path, {"import", "werte.csv", "--out", "neu.hfe"});
        ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.stdErr;
        const std::string record = ReadFile(dir.path / "neu.hfe");
        ASSERT_EQ(record.size(), kSheetRecordBytes) << c.name;
        EXPECT_EQ(Cell(record, 2, 4), "1.5") << c.name;   // 03, 25 °C
        EXPECT_EQ(Cell(record, 3, 5), "4.25") << c.name;  // 06, 35 °C
        EXPECT_EQ(Cell(record, 2, 6), "") << c.name;      // 09: not in the file
    }
}

TEST(CsvImport, AFileThatPutsNoValueInIsRefusedAndTheTableKept) {
    TempDir dir;
    const std::string record = FermentationRecord({"0", "1"}, {"0", "2"});
    WriteSheetFile(dir.path, "versuch.hfe", record);
    WriteFile(dir.path / "leer.csv", "Zeit[min];Vol[25°C];Vol[35°C]\r\n\r\n");
    const RunResult run =
        RunProgram(dir.path, {"import", "leer.csv", "--out", "versuch.hfe", "--force"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stdErr.find("holds no value"), std::string::npos) << run.stdErr;
    EXPECT_EQ(ReadFile(dir.path / "versuch.hfe"), record);
}

TEST(CsvImport, MessagesShowTheFilesControlBytesEscaped) {
    TempDir dir;
    WriteFile(dir.path / "boese.csv",
              std::string("Zeit,a\n00,\x1b[2J\x1b]0;title\x07\n03,a\0b\n", 32));
    const RunResult run = RunProgram(dir.path, {"import", "boese.csv", "--out", "neu.hfe"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.stdErr.find('\x1b'), std::string::npos) << "an escape reached the terminal";
    EXPECT_EQ(run.stdErr.find('\x07'), std::string::npos);
    EXPECT_NE(run.stdErr.find("\"\\x1b[2J\\x1b]0;title\\x07\" is not a number"), std::string::npos)
        << run.stdErr;
    EXPECT_NE(run.stdErr.find("\"a\\x00b\" is not a number"), std::string::npos) << run.stdErr;
}

}  // namespace
}  // namespace e2e
