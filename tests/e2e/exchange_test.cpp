// The commands beside the interactive program: export, import and render.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/sheet_fixture.h"

namespace e2e {
namespace {

// The readings cover the special cases: no value at 21 minutes in either column, ".5" without a
// leading zero, a fall at 35 °C from 12 to .5, and a 35 °C column that ends at 18 minutes while
// the other runs on to 24.
const std::vector<std::string> kV25 = {"0", "1.5", "3.5", "6", "9", "12.5", "16", "", "24"};
const std::vector<std::string> kV35 = {"0", "3", "7.25", "12", ".5", "25", "31"};

// The data cells (columns 2..6, rows 3..40) of a record, for comparisons.
std::string DataCells(const std::string& record) {
    std::string cells;
    for (int column = 2; column <= 6; ++column) {
        for (int row = 3; row <= 40; ++row) {
            // Cells lie column by column, 40 rows of 21 bytes making 840 bytes a column. Column 2,
            // row 3 starts at 840 + 42 = 882. The last cell read, column 6, row 40, starts at
            // 5019, so the record must hold at least 5040 bytes.
            const size_t offset = static_cast<size_t>((column - 1) * 840 + (row - 1) * 21);
            // The first byte of a cell is the length of its text. The cast keeps a value above 127
            // from turning negative, and bytes beyond the length stay out of the comparison.
            const size_t length = static_cast<unsigned char>(record[offset]);
            // Column and row go into the text, so a value that lands in the wrong cell makes a
            // difference, and a failure message tells where.
            cells += std::to_string(column) + "," + std::to_string(row) + "=" +
                     record.substr(offset + 1, length) + ";";
        }
    }
    return cells;
}

TEST(Exchange, ExportThenImportGivesTheSameDataCellsInBothForms) {
    TempDir dir;
    const std::string record = FermentationRecord(kV25, kV35);
    WriteSheetFile(dir.path, "versuch.hfe", record);
    for (const bool german : {false, true}) {
        const std::string csv = german ? "versuch-de.csv" : "versuch.csv";
        const std::string copy = german ? "kopie-de.hfe" : "kopie.hfe";
        std::vector<std::string> exportArgs = {"export", "versuch.hfe", "--out", csv};
        if (german) {
            exportArgs.push_back("--german");
        }
        const RunResult exported = RunProgram(dir.path, exportArgs);
        ASSERT_EQ(exported.exitCode, 0) << exported.stdErr;
        // The import is given no --german for either file, so it has to recognise the separator
        // and the decimal comma from the file itself.
        const RunResult imported = RunProgram(dir.path, {"import", csv, "--out", copy});
        ASSERT_EQ(imported.exitCode, 0) << imported.stdErr;
        const std::string back = ReadFile(dir.path / copy);
        // Must come before DataCells, which indexes into the record without checking its length.
        ASSERT_EQ(back.size(), kSheetRecordBytes);
        EXPECT_EQ(DataCells(back), DataCells(record)) << (german ? "German" : "plain");
    }
    // Compares whole files, so anything outside the data cells must agree too. Against the
    // original record only the data cells are compared.
    EXPECT_EQ(ReadFile(dir.path / "kopie.hfe"), ReadFile(dir.path / "kopie-de.hfe"))
        << "the German form imports to the same sheet as the plain form";
}

TEST(Exchange, ExportToStandardOutputInTheGermanForm) {
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(kV25, kV35));
    const RunResult run = RunProgram(dir.path, {"export", "versuch.hfe", "--german"});
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    // The German form separates fields with semicolons and writes 1.5 as 1,5, while the minutes
    // keep their two digits. Lines end in CR LF.
    const std::string start = "Zeit[min];Vol[25°C];Vol[35°C]\r\n00;0;0\r\n03;1,5;3\r\n";
    EXPECT_EQ(run.stdOut.substr(0, start.size()), start);
}

// kV25 and kV35 worked out by hand: 0 -> 3 minutes 1.5 and 3 ml, so 0.5 and 1
// ml/min, Q10 2 and E 175.491 x log10(2) = 52.83 kJ; 9 -> 12 falls at 35 °C;
// 12 -> 15 has Q10 24.5 / 3.5 = 7; there is no reading at 21 minutes.
TEST(Exchange, ResultsPerIntervalInBothForms) {
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(kV25, kV35));
    const RunResult plain =
        RunProgram(dir.path, {"export", "versuch.hfe", "--results", "--out", "ergebnis.csv"});
    ASSERT_EQ(plain.exitCode, 0) << plain.stdErr;
    const std::string csv = ReadFile(dir.path / "ergebnis.csv");
    // The first line is for 3 minutes: a result belongs to the end of its interval, so the reading
    // at 0 has no line of its own.
    const std::string start =
        "Zeit[min],Vol[25°C] ml,Vol[35°C] ml,V[25°C] ml/min,V[35°C] ml/min,Q10,EA kJ/mol\r\n"
        "3,1.50,3.00,0.50,1.00,2.00,52.8281\r\n";
    EXPECT_EQ(csv.substr(0, start.size()), start);
    // (9 - 6) / 3 = 1 and (0.5 - 12) / 3 = -3.8333. With a negative rate there is no Q10 and no
    // energy, and both fields stay empty. The leading line end ties the match to the start of a
    // line.
    EXPECT_NE(csv.find("\r\n12,9.00,0.50,1.00,-3.8333,,\r\n"), std::string::npos) << csv;
    // (12.5 - 9) / 3 = 1.1667 and (25 - 0.5) / 3 = 8.1667; the energy is 175.491 x log10(7) =
    // 148.307.
    EXPECT_NE(csv.find("\r\n15,12.50,25.00,1.1667,8.1667,7.00,148.3071\r\n"), std::string::npos)
        << csv;
    // The row without readings still gets a line with six empty fields. At 24 minutes there is a
    // volume but no rate, because the interval starts at the empty row.
    EXPECT_NE(csv.find("\r\n21,,,,,,\r\n24,24.00,,,,,\r\n"), std::string::npos) << csv;

    const RunResult german =
        RunProgram(dir.path, {"export", "versuch.hfe", "--results", "--german"});
    ASSERT_EQ(german.exitCode, 0) << german.stdErr;
    EXPECT_NE(german.stdOut.find("\r\n3;1,50;3,00;0,50;1,00;2,00;52,8281\r\n"), std::string::npos)
        << german.stdOut;

    // The same bytes under another extension: results are refused because of the kind of table the
    // name stands for, and nothing has gone to standard output by then.
    WriteSheetFile(dir.path, "messung.tb1", FermentationRecord(kV25, kV35));
    const RunResult xy = RunProgram(dir.path, {"export", "messung.tb1", "--results"});
    EXPECT_EQ(xy.exitCode, 1);
    EXPECT_TRUE(xy.stdOut.empty());
}

// Python's csv module, which nobody here wrote, reads both forms back.
TEST(Exchange, APythonCsvReaderGetsTheSameNumbers) {
    // The shell's status is nonzero when python3 or its csv module cannot be loaded; the test is
    // then skipped and does not fail.
    if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 is not installed";
    }
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(kV25, kV35));
    ASSERT_EQ(RunProgram(dir.path, {"export", "versuch.hfe", "--out", "plain.csv"}).exitCode, 0);
    ASSERT_EQ(
        RunProgram(dir.path, {"export", "versuch.hfe", "--out", "german.csv", "--german"}).exitCode,
        0);
    // The script drops the heading row and the time column and turns an empty field into None, so
    // a missing reading cannot pass for 0. A failed assert ends it with a nonzero status, which
    // the call below catches.
    WriteFile(dir.path / "read.py",
              "import csv, sys\n"
              "def numbers(name, delimiter, comma):\n"
              "    with open(name, newline='', encoding='utf-8') as f:\n"
              "        rows = list(csv.reader(f, delimiter=delimiter))\n"
              "    out = []\n"
              "    for row in rows[1:]:\n"
              "        for field in row[1:]:\n"
              "            out.append(float(field.replace(',', '.')) if field else None)\n"
              "    return rows[0], out\n"
              "h1, a = numbers('plain.csv', ',', False)\n"
              "h2, b = numbers('german.csv', ';', True)\n"
              "assert h1 == h2 == ['Zeit[min]', 'Vol[25°C]', 'Vol[35°C]'], (h1, h2)\n"
              "assert a == b, (a, b)\n"
              "print(' '.join('-' if v is None else repr(v) for v in a[:6]))\n");
    // The script opens both files by bare name, so it has to start in the test folder. The quotes
    // keep a path with blanks in one piece.
    ASSERT_EQ(std::system(("cd '" + dir.path.string() + "' && python3 read.py > out.txt").c_str()),
              0);
    // Six numbers are the first three rows of two columns; Python prints a float 0 as 0.0.
    EXPECT_EQ(ReadFile(dir.path / "out.txt"), "0.0 0.0 1.5 3.0 3.5 7.25\n");
}

TEST(Exchange, ImportRefusesBadValuesAndWritesNothing) {
    TempDir dir;
    WriteFile(dir.path / "bad.csv", "Zeit;a;b\n00;1,5;-2\n03;x;2\n");
    const RunResult run = RunProgram(dir.path, {"import", "bad.csv", "--out", "neu.hfe"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stdErr.find("bad.csv:2:3:"), std::string::npos) << run.stdErr;
    EXPECT_NE(run.stdErr.find("bad.csv:3:2:"), std::string::npos) << run.stdErr;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "neu.hfe"));
}

TEST(Exchange, ImportNeverReplacesAFileWithoutForce) {
    TempDir dir;
    const std::string old = FermentationRecord({"5"}, {"6"});
    WriteSheetFile(dir.path, "alt.hfe", old);
    WriteFile(dir.path / "neu.csv", "h,a,b\r\n00,7,8\r\n");
    const RunResult refused = RunProgram(dir.path, {"import", "neu.csv", "--out", "alt.hfe"});
    EXPECT_EQ(refused.exitCode, 1);
    // A refused import leaves the old file byte for byte as it was, not cut short or half written.
    EXPECT_EQ(ReadFile(dir.path / "alt.hfe"), old);
    const RunResult forced =
        RunProgram(dir.path, {"import", "neu.csv", "--out", "alt.hfe", "--force"});
    ASSERT_EQ(forced.exitCode, 0) << forced.stdErr;
    // The forced import replaces the whole table: 7 and 8 stand in the first row and nothing of
    // the old 5 and 6 remains.
    EXPECT_EQ(DataCells(ReadFile(dir.path / "alt.hfe")),
              DataCells(FermentationRecord({"7"}, {"8"})));
}

TEST(Exchange, BadInputGivesOneLineAndANonZeroExit) {
    TempDir dir;
    WriteFile(dir.path / "kurz.hfe", std::string(100, '\0'));
    WriteFile(dir.path / "table.csv", "h,a\n");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // Exit code 1 stands for a file that is missing or cannot be used, 2 for an incomplete command
    // line. The same table.csv gives 1 with --out and 2 without it.
    const Case cases[] = {
        {{"export", "fehlt.hfe"}, 1}, {{"export", "kurz.hfe"}, 1},
        {{"export", "table.csv"}, 1}, {{"import", "table.csv", "--out", "x.txt"}, 1},
        {{"import", "table.csv"}, 2}, {{"export"}, 2},
    };
    for (const Case& c : cases) {
        const RunResult run = RunProgram(dir.path, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << " " << run.stdErr;
        EXPECT_FALSE(run.stdErr.empty());
    }
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// render draws with the program's own code: its picture equals a snapshot of
// the same evaluation in a scripted run, pixel for pixel.
TEST(Render, GivesTheSamePixelsAsTheScriptedRun) {
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(kV25, kV35));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string keys;  // after the table was opened and left with Esc
    };
    // Each case pairs command options with the keys that lead to the same picture. In "mono" the
    // palette is switched after the file was opened, and the single Right moves the cursor by one
    // step of 0.12 minutes, hence --cursor 0.12.
    const Case cases[] = {
        {"course", {"--evaluation", "course"}, "Alt-A Enter snap shot Esc"},
        // 25 moves of 0.12 minutes: the cursor at 3 minutes.
        {"cursor",
         {"--evaluation", "course", "--cursor", "3"},
         "Alt-A Enter wait \"MMMMMMMMMMMMMMMMMMMMMMMMM\" snap shot Esc"},
        // --exact is the key "g" at the cursor.
        {"exact",
         {"--evaluation", "course", "--cursor", "3", "--exact"},
         "Alt-A Enter wait \"MMMMMMMMMMMMMMMMMMMMMMMMMg\" snap shot Esc"},
        {"mono",
         {"--evaluation", "course", "--mono", "--cursor", "0.12"},
         "Alt-O Down Enter Alt-A Enter wait Right snap shot Esc"},
        {"xy", {"--evaluation", "xy"}, "Alt-A Down Enter snap shot Esc"},
    };
    for (const Case& c : cases) {
        // All cases write to the same render.png, so from the second one on the command would be
        // refused without --force.
        std::vector<std::string> args = {"render", "versuch.hfe", "--out", "render.png", "--force"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult rendered = RunProgram(dir.path, args);
        ASSERT_EQ(rendered.exitCode, 0) << c.name << ": " << rendered.stdErr;
        const RunResult played =
            RunPlay(dir.path, "Alt-T Enter Down Enter Esc " + c.keys + " Alt-X");
        ASSERT_EQ(played.exitCode, 0) << c.name << ": " << played.stdErr;
        const IndexedImage picture = ReadPng(dir.path / "render.png");
        const IndexedImage snapshot = ReadSnapshotPng(dir.path, "shot");
        ASSERT_EQ(picture.width, 640) << c.name;
        ASSERT_EQ(picture.height, 480) << c.name;
        // Pixels are palette indexes, so equal indexes alone would not prove equal colours.
        EXPECT_EQ(picture.palette, snapshot.palette) << c.name;
        // The differences are counted, so a wrong picture gives one failure with a number instead
        // of one for every pixel.
        size_t differing = 0;
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            differing += picture.pixels[i] != snapshot.pixels[i] ? 1U : 0U;
        }
        EXPECT_EQ(differing, 0u) << c.name;
    }
}

TEST(Render, ScalesByWholeFactors) {
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(kV25, kV35));
    ASSERT_EQ(RunProgram(dir.path,
                         {"render", "versuch.hfe", "--evaluation", "course", "--out", "one.png"})
                  .exitCode,
              0);
    ASSERT_EQ(RunProgram(dir.path, {"render", "versuch.hfe", "--evaluation", "course", "--scale",
                                    "3", "--out", "three.png"})
                  .exitCode,
              0);
    const IndexedImage one = ReadPng(dir.path / "one.png");
    const IndexedImage three = ReadPng(dir.path / "three.png");
    ASSERT_EQ(three.width, 1920);
    ASSERT_EQ(three.height, 1440);
    // Neither 7 nor 5 is a multiple of 3, so the samples fall on every position inside the 3 x 3
    // blocks. Integer division finds the source pixel: x 10 belongs to 3, as 9 and 11 do.
    for (int y = 0; y < three.height; y += 7) {
        for (int x = 0; x < three.width; x += 5) {
            ASSERT_EQ(three.At(x, y), one.At(x / 3, y / 3)) << x << "," << y;
        }
    }
    // An unknown evaluation is a mistake in the command line and gives 2, although the sheet file
    // exists. Below it is the other way round: the options are valid, the file is missing, and the
    // code is 1.
    EXPECT_EQ(
        RunProgram(dir.path, {"render", "versuch.hfe", "--evaluation", "pie", "--out", "x.png"})
            .exitCode,
        2);
    EXPECT_EQ(RunProgram(dir.path, {"render", "fehlt.hfe", "--evaluation", "xy", "--out", "x.png"})
                  .exitCode,
              1);
}

}  // namespace
}  // namespace e2e
