// The sheet printout through the editor's Ctrl+D: prepared sheet files of both
// kinds printed to a printer file and compared byte for byte with the
// expected printouts in tests/data, and the message when no printer is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cp437/cp437.h"
#include "e2e/support/e2e_support.h"
#include "e2e/support/readings.h"
#include "e2e/support/sheet_fixture.h"

namespace e2e {
namespace {

const std::filesystem::path kData = FERMENT_TEST_DATA;

// Cell (column, row) of a record: a length byte, then the text, byte by byte.
void PutCell(std::string& record, int column, int row, std::string_view text) {
    const std::size_t offset = static_cast<std::size_t>((column - 1) * 840 + (row - 1) * 21);
    record[offset] = static_cast<char>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        record[offset + 1 + i] = text[i];
    }
}

// An xy sheet as a new one with ten x values, their squares as y1, a y2 text
// longer than its field, two y4 values, and the cursor remembered on (4, 5).
std::string XyRecord() {
    std::string record = EmptySheetRecord();
    PutCell(record, 1, 1, "4");
    PutCell(record, 1, 2, "5");
    PutCell(record, 2, 2, "30");
    const char* const headers[] = {"x-Wert", "y1", "y2", "y3", "y4"};
    for (int column = 2; column <= 6; ++column) {
        PutCell(record, column, 1, headers[column - 2]);
    }
    for (int row = 3; row <= 40; ++row) {
        const int n = row - 2;
        const char label[] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
        PutCell(record, 1, row, std::string_view(label, 2));
    }
    for (int i = 1; i <= 10; ++i) {
        PutCell(record, 2, 2 + i, std::to_string(i));
        PutCell(record, 3, 2 + i, std::to_string(i * i));
    }
    PutCell(record, 4, 5, "123456789012");
    PutCell(record, 6, 3, "0.25");
    PutCell(record, 6, 4, ".5");
    return record;
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
}

// Compares line by line first, so that a failure names the line.
void ExpectSamePrintout(const std::string& printed, const std::string& expected) {
    const std::vector<std::string> got = Lines(printed);
    const std::vector<std::string> want = Lines(expected);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(cp437::ToUtf8(got[i]), cp437::ToUtf8(want[i])) << "line " << i + 1;
    }
    EXPECT_EQ(printed, expected);
}

TEST(PrintoutTest, FermentationTable) {
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(e2e::kVol25, e2e::kVol35));
    RunOptions options;
    options.printer = "printer.out";
    options.soundLog = "sound.log";
    const RunResult run = RunPlay(
        dir.path, "Alt-T Enter Down Enter snap before Ctrl-D snap after Esc Alt-X\n", options);
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const std::string expected = ReadFile(kData / "printout_fermentation.txt");
    const std::vector<std::string> lines = Lines(expected);
    ASSERT_EQ(lines.size(), 27u);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 34u) << "expected file, line " << i + 1;
    }
    ExpectSamePrintout(ReadFile(dir.path / "printer.out"), expected);
    // Nothing shows while printing, and nothing sounds.
    EXPECT_EQ(ReadTextSnapshot(dir.path, "after").rows, ReadTextSnapshot(dir.path, "before").rows);
    EXPECT_EQ(ReadFile(dir.path / "sound.log"), "");
}

TEST(PrintoutTest, XyTableWithATextLongerThanItsField) {
    TempDir dir;
    const std::string record = XyRecord();
    WriteSheetFile(dir.path, "reihe.tb1", record);
    RunOptions options;
    options.printer = "printer.out";
    const RunResult run =
        RunPlay(dir.path, "Alt-T Down Enter Down Enter Ctrl-D Ctrl-D Esc Alt-X\n", options);
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const std::string expected = ReadFile(kData / "printout_xy.txt");
    const std::vector<std::string> lines = Lines(expected);
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[2].size(), 64u);
    EXPECT_EQ(lines[7].size(), 68u);  // row 5 with the long y2 text
    // Printed twice, one printout after the other.
    ExpectSamePrintout(ReadFile(dir.path / "printer.out"), expected + expected);
    // Printing touched nothing: Esc saved nothing.
    EXPECT_EQ(ReadFile(dir.path / "reihe.tb1"), record);
}

TEST(PrintoutTest, WithoutAPrinterTheMessageShowsAndEnterEndsTheEditor) {
    struct Case {
        const char* name;
        const char* open;
        std::string record;
        const char* file;
        int messageColumn, messageRow;  // screen position of the message
        int gridColumn, gridRow;        // screen position of a grid row's first column
        const char* gridText;           // from the grid window's first column
    };
    const Case cases[] = {
        // The fermentation grid (columns 13..43) is one column too narrow for
        // the message at its column 5; it starts at column 4.
        {"fermentation", "Alt-T Enter Down Enter", FermentationRecord(e2e::kVol25, e2e::kVol35),
         "versuch.hfe", 16, 11, 13, 22, "30       │ 12.5     │ 25.6     "},
        {"xy", "Alt-T Down Enter Down Enter", XyRecord(), "reihe.tb1", 7, 7, 3, 11,
         "04       │ 4        │ 16       │          │          │          "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteSheetFile(dir.path, c.file, c.record);
        RunOptions options;
        options.soundLog = "sound.log";
        const RunResult run =
            RunPlay(dir.path,
                    std::string(c.open) + " snap grid Ctrl-D snap message Enter snap after Alt-X\n",
                    options);
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const TextSnapshot message = ReadTextSnapshot(dir.path, "message");
        EXPECT_EQ(message.Text(c.messageColumn, c.messageRow, 28), "Der Drucker ist nicht bereit");
        EXPECT_EQ(message.Text(c.messageColumn, c.messageRow + 2, 21), "      <Enter> drücken");
        EXPECT_EQ(message.Attr(c.messageColumn, c.messageRow), "E3");
        const TextSnapshot grid = ReadTextSnapshot(dir.path, "grid");
        EXPECT_EQ(grid.Text(c.gridColumn, c.gridRow,
                            static_cast<int>(cp437::FromUtf8(c.gridText).size())),
                  c.gridText);
        EXPECT_EQ(message.Text(c.gridColumn, c.gridRow, 8), "        ");
        EXPECT_EQ(ReadFile(dir.path / "sound.log"),
                  "220 100\n1000 100\n2000 100\n"
                  "220 100\n1000 100\n2000 100\n"
                  "220 100\n1000 100\n2000 100\n");
        // Enter, as the message asks, ended the editor: the main screen is back.
        const TextSnapshot after = ReadTextSnapshot(dir.path, "after");
        for (const std::string& row : after.rows) {
            EXPECT_EQ(row.find("F1-Hilfe"), std::string::npos);
        }
    }
}

TEST(PrintoutTest, AfterTheMessageTheGridIsDrawnAgain) {
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(e2e::kVol25, e2e::kVol35));
    const RunResult run =
        RunPlay(dir.path, "Alt-T Enter Down Enter snap grid Ctrl-D Home snap again Esc Alt-X\n");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const TextSnapshot grid = ReadTextSnapshot(dir.path, "grid");
    const TextSnapshot again = ReadTextSnapshot(dir.path, "again");
    // The key that closed the message (Home) was the editor's next key.
    for (int row = 10; row <= 32; ++row) {
        EXPECT_EQ(again.Text(13, row, 31), grid.Text(13, row, 31)) << "row " << row;
    }
    EXPECT_EQ(again.Text(13, 33, 10), " ░1 ░1 ░1 ");
    EXPECT_EQ(grid.Text(13, 33, 10), " ░1 ░1 ░2 ");
}

}  // namespace
}  // namespace e2e
