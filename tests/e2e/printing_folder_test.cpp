// Printing into a folder (--printer DIR/): each printout and each hardcopy
// becomes numbered files, the raw printer bytes and beside them the table as
// UTF-8 text or the screen as a PNG of the printed dots, compared with the
// expected table and, dot for dot, with the graphics snapshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/readings.h"
#include "e2e/support/sheet_fixture.h"
#include "unit/platform/printer_test_png.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kData = FERMENT_TEST_DATA;

// The printout of that sheet as a person reads it: an empty line first,
// Unix line ends, the frame in box characters.
const std::string kPrintoutText =
    "\n"
    "   Hefegärung\n"
    "╔════════════════════════════════╗\n"
    "║          │ Vol[25°C] Vol[35°C] ║\n"
    "║────────────────────────────────║\n"
    "║      00  │       0         0   ║\n"
    "║      03  │     0.5       1.1   ║\n"
    "║      06  │     1.2       2.6   ║\n"
    "║      09  │     2.0       4.5   ║\n"
    "║      12  │     3.1       6.8   ║\n"
    "║      15  │     4.4       9.4   ║\n"
    "║      18  │     5.8      12.3   ║\n"
    "║      21  │     7.3      15.4   ║\n"
    "║      24  │     9.0      18.7   ║\n"
    "║      27  │    10.8      22.1   ║\n"
    "║      30  │    12.5      25.6   ║\n"
    "║      33  │    14.4      29.2   ║\n"
    "║      36  │    16.2      32.8   ║\n"
    "║      39  │    18.1      36.5   ║\n"
    "║      42  │    20.0      40.1   ║\n"
    "║      45  │    21.9      43.8   ║\n"
    "║      48  │    23.8      47.4   ║\n"
    "║      51  │    25.6      51.0   ║\n"
    "║      54  │    27.5      54.5   ║\n"
    "║      57  │    29.3      58.0   ║\n"
    "║      60  │    31.0      61.4   ║\n"
    "╚════════════════════════════════╝\n";

constexpr std::size_t kHardcopyBytes = 7 + 60 * (9 + 4 + 640 + 2);

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The picture shows dot (x, y) of the printer as pixels 3x .. 3x + 2 across
// and 5y .. 5y + 4 down (a dot is 1/120 inch wide and 1/72 inch tall, the
// pixels 1/360 inch square); a dot is there where the screen pixel is not 0.
void ExpectDotForDot(const printer_test::PrintedPicture& picture, const IndexedImage& screen,
                     int rows) {
    ASSERT_TRUE(picture.read);
    ASSERT_EQ(picture.width, 3 * 640);
    ASSERT_EQ(picture.height, 5 * rows);
    ASSERT_EQ(screen.width, 640);
    int dots = 0;
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            const bool dot = screen.At(px / 3, py / 5) != 0;
            ASSERT_EQ(picture.Black(px, py), dot) << "pixel " << px << "," << py;
            dots += dot ? 1 : 0;
        }
    }
    EXPECT_GT(dots, 0) << "a screen without a dot proves nothing";
}

TEST(PrintingFolderTest, APrintoutAndAHardcopyBecomeNumberedJobs) {
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(e2e::kVol25, e2e::kVol35));
    RunOptions options;
    options.printer = "prints/";
    const RunResult run = RunPlay(dir.path,
                                  "Alt-T Enter Down Enter Ctrl-D Esc  # the printout\n"
                                  "Alt-A Enter PgUp PgUp PgUp Right snap before\n"
                                  "byte 4 wait snap after Esc Alt-X  # the hardcopy\n",
                                  options);
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const fs::path prints = dir.path / "prints";
    EXPECT_EQ(FilesIn(prints), (std::set<std::string>{"druck-0001.prn", "druck-0001.txt",
                                                      "druck-0002.prn", "druck-0002.png"}));
    // The raw bytes are those a printer gets.
    EXPECT_TRUE(ReadFile(prints / "druck-0001.prn") ==
                ReadFile(kData / "printout_fermentation.txt"));
    EXPECT_EQ(ReadFile(prints / "druck-0001.txt"), kPrintoutText);
    EXPECT_EQ(ReadFile(prints / "druck-0002.prn").size(), kHardcopyBytes);
    ExpectDotForDot(printer_test::ReadPrintedPicture(ReadFile(prints / "druck-0002.png")),
                    ReadSnapshotPng(dir.path, "before"), 480);

    // A later run numbers on; the jobs of the first stay.
    const RunResult again = RunPlay(dir.path, "Alt-T Enter Down Enter Ctrl-D Esc Alt-X\n", options);
    ASSERT_EQ(again.exitCode, 0) << again.stdErr;
    EXPECT_EQ(FilesIn(prints).size(), 6u);
    EXPECT_EQ(ReadFile(prints / "druck-0003.txt"), kPrintoutText);
}

TEST(PrintingFolderTest, AHardcopyStoppedByAKeyIsAPictureOfItsFirstStripe) {
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(e2e::kVol25, e2e::kVol35));
    RunOptions options;
    options.printer = "prints/";
    const RunResult run = RunPlay(
        dir.path, "Alt-T Enter Down Enter Esc Alt-A Enter snap before byte 4 Right Esc Alt-X\n",
        options);
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const fs::path prints = dir.path / "prints";
    EXPECT_EQ(FilesIn(prints), (std::set<std::string>{"druck-0001.prn", "druck-0001.png"}));
    ExpectDotForDot(printer_test::ReadPrintedPicture(ReadFile(prints / "druck-0001.png")),
                    ReadSnapshotPng(dir.path, "before"), 8);
}

// A folder that cannot be made, because a file stands where its parent
// would be: the printout shows the program's message, the hardcopy prints
// nothing and says so on standard error.
TEST(PrintingFolderTest, AFolderThatCannotBeMadeIsAPrinterThatIsNotReady) {
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(e2e::kVol25, e2e::kVol35));
    RunOptions options;
    options.printer = "versuch.hfe/prints/";
    const RunResult run = RunPlay(dir.path,
                                  "Alt-T Enter Down Enter Ctrl-D snap message Esc\n"
                                  "Alt-A Enter wait byte 4 wait Esc Alt-X\n",
                                  options);
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const TextSnapshot message = ReadTextSnapshot(dir.path, "message");
    EXPECT_EQ(message.Text(16, 11, 28), "Der Drucker ist nicht bereit");
    EXPECT_EQ(message.Text(16, 13, 21), "      <Enter> drücken");
    EXPECT_NE(run.stdErr.find("not ready"), std::string::npos) << run.stdErr;
    EXPECT_TRUE(fs::is_regular_file(dir.path / "versuch.hfe"));
}

}  // namespace
}  // namespace e2e
