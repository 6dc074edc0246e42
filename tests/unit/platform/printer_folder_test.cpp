/*
 * Prints whole jobs into a folder and checks the files they leave. A job collects the bytes of
 * PrinterWrite or PrintChar until EndPrintJob, or a change of printer, writes them as a numbered
 * .prn file with a second file beside it: UTF-8 text for a text job, a PNG for a bit image. Hence
 * a write can succeed and the job still fail at its end. The printer setting is shared by the
 * process, so TearDown resets it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "cp437/cp437.h"
#include "fresh_folder.h"
#include "platform/device.h"
#include "platform/printer.h"
#include "printer_test_png.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class PrinterFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::FreshFolder("printer-folder");
        ASSERT_FALSE(dir.empty());
        prints = dir / "prints";
    }
    void TearDown() override {
        // Changing the printer writes out a job still open, so this comes before the folder is
        // removed; the other way round, that job could bring the folder back.
        ConfigurePrinter("");
        std::error_code error;
        fs::remove_all(dir, error);
    }
    // The slash at the end is what makes the target a folder and not a file.
    std::string Target() const { return prints.string() + "/"; }
    std::set<std::string> Files() const {
        std::set<std::string> names;
        std::error_code error;
        // With an error code, a folder that does not exist gives an empty range instead of an
        // exception, so tests may ask before anything is printed.
        for (const auto& entry : fs::directory_iterator(prints, error)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    std::string Read(const std::string& name) const {
        std::ifstream stream(prints / name, std::ios::binary);
        std::ostringstream content;
        content << stream.rdbuf();
        return content.str();
    }
    fs::path dir;
    fs::path prints;
};

// A small sheet printout as the editor sends it, line by line.
const std::string kPrintoutLines[] = {
    "\r\n",
    "   " + cp437::FromUtf8("Hefegärung") + "\r\n",
    cp437::FromUtf8("╔══════════╗") + "\r\n",
    cp437::FromUtf8("║ 03 │ 2.5 ║") + "\r\n",
    cp437::FromUtf8("╚══════════╝") + "\r\n",
};

void PrintTextJob() {
    BeginPrintJob(PrintJobKind::Text);
    for (const std::string& line : kPrintoutLines) {
        // A failed ASSERT_TRUE returns from this function alone: the job stays open and the
        // calling test goes on.
        ASSERT_TRUE(PrinterWrite(line));
    }
    static_cast<void>(EndPrintJob());
}

// Two stripes of three columns, as the hardcopy sends them.
const std::string kHardcopy =
    "\x1B\x33\x18\x0D\x1B\x78\x31"
    "         \x1BL\x03\x00\x80\xFF\x01\r\n"
    "         \x1BL\x03\x00\x00\x0F\x00\r\n"s;

void PrintHardcopyJob() {
    // kHardcopy is 43 bytes, 7 to set up and 18 for each stripe; after ESC L come the column
    // count, low byte first (3 + 0 * 256), and one byte for each column.
    BeginPrintJob(PrintJobKind::BitImage);
    for (const char byte : kHardcopy) {
        PrintChar(static_cast<std::uint8_t>(byte));
    }
    static_cast<void>(EndPrintJob());
}

// A job that cannot be written once it is complete is a failed printout, not
// a printed one: the folder was there when the job began but is gone now.
TEST_F(PrinterFolderTest, AJobThatCannotBeWrittenEndsAsFailed) {
    ConfigurePrinter(Target());
    BeginPrintJob(PrintJobKind::Text);
    ASSERT_TRUE(PrinterWrite("\r\n"));
    fs::remove_all(prints);
    // A missing folder can be made anew, so a plain file takes its name to block that.
    std::ofstream(prints.string()) << "no folder";
    EXPECT_FALSE(EndPrintJob());
}

TEST_F(PrinterFolderTest, APrintoutBecomesItsBytesAndUtf8Text) {
    ConfigurePrinter(Target());
    BeginPrintJob(PrintJobKind::Text);
    std::string sent;
    for (const std::string& line : kPrintoutLines) {
        ASSERT_TRUE(PrinterWrite(line));
        sent += line;
    }
    // Nothing is there before the job ends: a job is written whole.
    EXPECT_EQ(Files(), std::set<std::string>{});
    EXPECT_TRUE(EndPrintJob());
    EXPECT_EQ(Files(), (std::set<std::string>{"druck-0001.prn", "druck-0001.txt"}));
    EXPECT_EQ(Read("druck-0001.prn"), sent);
    EXPECT_EQ(Read("druck-0001.txt"),
              "\n"
              "   Hefegärung\n"
              "╔══════════╗\n"
              "║ 03 │ 2.5 ║\n"
              "╚══════════╝\n");
}

TEST_F(PrinterFolderTest, AHardcopyBecomesItsBytesAndAPictureOfItsDots) {
    ConfigurePrinter(Target());
    PrintHardcopyJob();
    EXPECT_EQ(Files(), (std::set<std::string>{"druck-0001.prn", "druck-0001.png"}));
    EXPECT_EQ(Read("druck-0001.prn"), kHardcopy);
    const printer_test::PrintedPicture picture =
        printer_test::ReadPrintedPicture(Read("druck-0001.png"));
    ASSERT_TRUE(picture.read);
    // 3 x 16 dots, each 3 pixels wide and 5 tall.
    ASSERT_EQ(picture.width, 9);
    ASSERT_EQ(picture.height, 80);
    // In a column byte the highest bit is the top dot: 80 hex marks row 0, FF all eight rows, 01
    // row 7. The second stripe's 0F marks rows 12 to 15 of the middle column. The nine spaces
    // before each stripe add no width.
    const std::string dots[] = {
        "##.", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", ".##",
        "...", "...", "...", "...", ".#.", ".#.", ".#.", ".#.",
    };
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Pixel 8,37 lies in dot row 37 / 5 = 7 and dot column 8 / 3 = 2, which is black.
            ASSERT_EQ(picture.Black(x, y), dots[y / 5][static_cast<std::size_t>(x / 3)] == '#')
                << "pixel " << x << "," << y;
        }
    }
}

TEST_F(PrinterFolderTest, JobsAreNumberedOnFromTheHighestInTheFolder) {
    fs::create_directories(prints);
    // The highest number is 7, and it counts although it belongs to a .png; druck-x has no number
    // and notes-0099 another prefix, so the next job is 8.
    for (const char* name : {"druck-0003.prn", "druck-0007.png", "druck-x.prn", "notes-0099.txt"}) {
        std::ofstream(prints / name) << "earlier";
    }
    ConfigurePrinter(Target());
    PrintTextJob();
    PrintHardcopyJob();
    const std::set<std::string> files = Files();
    EXPECT_TRUE(files.count("druck-0008.txt") == 1 && files.count("druck-0008.prn") == 1);
    EXPECT_TRUE(files.count("druck-0009.png") == 1 && files.count("druck-0009.prn") == 1);
    // 4 earlier files and 2 for each of the 2 jobs.
    EXPECT_EQ(files.size(), 8u);
    EXPECT_EQ(Read("druck-0007.png"), "earlier");
}

TEST_F(PrinterFolderTest, AMissingFolderIsMadeWithItsParents) {
    prints = dir / "a" / "b" / "prints";
    ConfigurePrinter(Target());
    PrintTextJob();
    EXPECT_EQ(Files(), (std::set<std::string>{"druck-0001.prn", "druck-0001.txt"}));
}

// A folder that cannot be made (its parent is a file) is a printer that is
// not ready: the printout's first write fails, a hardcopy leaves nothing.
// Each job tests afresh.
TEST_F(PrinterFolderTest, WhereNoFolderCanBeThePrinterIsNotReady) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP()
        << "node's file layer answers a folder below a file unlike Linux; the native run covers it";
#endif
    std::ofstream(dir / "blocker") << "a file";
    prints = dir / "blocker" / "prints";
    ConfigurePrinter(Target());
    BeginPrintJob(PrintJobKind::Text);
    EXPECT_FALSE(PrinterWrite("\r\n"));
    static_cast<void>(EndPrintJob());
    // PrintHardcopyJob passes no result on, so the failure is looked for on stderr.
    testing::internal::CaptureStderr();
    PrintHardcopyJob();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("not ready"), std::string::npos) << told;
    EXPECT_TRUE(fs::is_regular_file(dir / "blocker"));

    fs::remove(dir / "blocker");
    PrintTextJob();
    // The number is still 0001: the two failed jobs used none up.
    EXPECT_EQ(Files(), (std::set<std::string>{"druck-0001.prn", "druck-0001.txt"}));
}

TEST_F(PrinterFolderTest, AJobWithoutBytesLeavesNoFiles) {
    ConfigurePrinter(Target());
    BeginPrintJob(PrintJobKind::Text);
    static_cast<void>(EndPrintJob());
    BeginPrintJob(PrintJobKind::BitImage);
    static_cast<void>(EndPrintJob());
    EXPECT_EQ(Files(), std::set<std::string>{});
}

// Bytes sent outside BeginPrintJob and EndPrintJob still make a job, ended
// by the next EndPrintJob; a job still open when the printer changes is
// written then.
TEST_F(PrinterFolderTest, BytesOutsideAJobAreNotLost) {
    ConfigurePrinter(Target());
    ASSERT_TRUE(PrinterWrite("loose\r\n"));
    static_cast<void>(EndPrintJob());
    ASSERT_TRUE(PrinterWrite("open\r\n"));
    // No EndPrintJob was called for the second text; the change of printer writes it to the folder
    // set before.
    ConfigurePrinter("");
    EXPECT_EQ(Read("druck-0001.txt"), "loose\n");
    EXPECT_EQ(Read("druck-0002.txt"), "open\n");
}

TEST_F(PrinterFolderTest, EveryByteHandedOverCountsAsActivity) {
    ConfigurePrinter(Target());
    const std::uint64_t before = detail::TheDevice().activity;
    BeginPrintJob(PrintJobKind::Text);
    ASSERT_TRUE(PrinterWrite("abc"));
    static_cast<void>(EndPrintJob());
    PrintHardcopyJob();
    EXPECT_EQ(detail::TheDevice().activity, before + 3 + kHardcopy.size());
}

}  // namespace
}  // namespace platform
