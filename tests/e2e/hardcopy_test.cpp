// The screen hardcopy as the printer receives it, for the fermentation course
// with its cursor and for the xy plot: the bytes written to the --printer file
// are compared with the stream the graphics snapshot taken just before Ctrl-D
// calls for, byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/readout_texts.h"
#include "e2e/support/sheet_fixture.h"

namespace {

constexpr std::size_t kStartBytes = 7;
constexpr std::size_t kStripeBytes = 9 + 4 + 640 + 2;

// The ESC/P stream for the first `stripes` stripes of a 640 x 480 snapshot:
// line spacing 24/216 inch and letter quality, then per eight rows nine
// blanks, ESC "L" 640, a byte per column with the top row in bit 7, CR LF.
std::string StreamOf(const e2e::IndexedImage& image, int stripes = 60) {
    std::string stream = "\x1b\x33\x18\x0d\x1b\x78\x31";
    for (int s = 0; s < stripes; ++s) {
        stream += "         \x1b\x4c\x80\x02";
        for (int x = 0; x < image.width; ++x) {
            unsigned byte = 0;
            for (int row = 0; row < 8; ++row) {
                if (image.At(x, 8 * s + row) != 0) {
                    byte |= 0x80u >> row;
                }
            }
            stream += static_cast<char>(byte);
        }
        stream += "\r\n";
    }
    return stream;
}

const std::vector<std::string> kV25 = {"0",    "1.5", "3.5",  "6",  "8.5", "11.5",
                                       "14.5", "18",  "21.5", "25", "28.5"};
const std::vector<std::string> kV35 = {"0",  "3",  "7",  "12", "17", "23",
                                       "29", "36", "43", "50", "57"};

constexpr const char* kToCourse = "Alt-T Enter Down Enter Esc Alt-A Enter\n";

struct Printout {
    e2e::TempDir dir;
    e2e::RunResult run;
    std::string printed;
};

void PrintRun(Printout& out, const std::string& script) {
    e2e::RunOptions options;
    options.printer = "printer.bin";
    out.run = e2e::RunPlay(out.dir.path, script, options);
    ASSERT_EQ(out.run.exitCode, 0) << out.run.stdErr;
    out.printed = e2e::ReadFile(out.dir.path / "printer.bin");
}

TEST(Hardcopy, FermentationCourseWithItsCursorAsOnTheScreen) {
    for (const bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "Mono" : "Color");
        Printout out;
        e2e::WriteSheetFile(out.dir.path, "versuch.hfe", e2e::FermentationRecord(kV25, kV35));
        // wait: no key is waiting while the hardcopy runs, so it prints
        // every stripe.
        PrintRun(out, std::string(mono ? "Alt-O Down Enter\n" : "") + kToCourse +
                          "PgUp PgUp PgUp Right snap before byte 4 wait snap after\n"
                          "Right snap moved Esc Alt-X\n");
        const e2e::IndexedImage before = e2e::ReadSnapshotPng(out.dir.path, "before");
        ASSERT_EQ(out.printed.size(), kStartBytes + 60 * kStripeBytes);
        EXPECT_TRUE(out.printed == StreamOf(before));
        // The cursor's dashes at x 76 are in it: a dot in the rate panel.
        const std::size_t stripe = 240 / 8;
        int dots = 0;
        for (std::size_t s = stripe; s < stripe + 5; ++s) {
            dots += out.printed[kStartBytes + s * kStripeBytes + 13 + 76] != 0 ? 1 : 0;
        }
        EXPECT_GT(dots, 3);
        // The screen is as it was, and the loop goes on from the same place.
        const e2e::IndexedImage after = e2e::ReadSnapshotPng(out.dir.path, "after");
        EXPECT_EQ(after.pixels, before.pixels);
        const e2e::IndexedImage moved = e2e::ReadSnapshotPng(out.dir.path, "moved");
        EXPECT_EQ(e2e::ReadReadout(e2e::ImagePixels{moved}).time, "2.04");  // x 77
    }
}

TEST(Hardcopy, AKeyDuringTheFirstStripeEndsItThere) {
    Printout out;
    e2e::WriteSheetFile(out.dir.path, "versuch.hfe", e2e::FermentationRecord(kV25, kV35));
    // Right right after Ctrl-D: its 0 ends the hardcopy, its scan code moves
    // the cursor.
    PrintRun(out, std::string(kToCourse) + "Right snap before byte 4 Right snap after Esc Alt-X\n");
    const e2e::IndexedImage before = e2e::ReadSnapshotPng(out.dir.path, "before");
    ASSERT_EQ(out.printed.size(), kStartBytes + kStripeBytes);
    EXPECT_TRUE(out.printed == StreamOf(before, 1));
    const e2e::IndexedImage after = e2e::ReadSnapshotPng(out.dir.path, "after");
    EXPECT_EQ(e2e::ReadReadout(e2e::ImagePixels{after}).time, "0.24");
}

TEST(Hardcopy, XyPlotAsOnTheScreen) {
    Printout out;
    std::string record = e2e::EmptySheetRecord();
    const char* xs[] = {"1", "2", "3", "4", "5", "6", "7"};
    const char* y1[] = {"2", "4", "3", "6", "5", "8", "7"};
    const char* y2[] = {"1", "1.5", "2", "2.5", "3", "3.5", "4"};
    for (int i = 0; i < 7; ++i) {
        e2e::PutSheetCell(record, 2, 3 + i, xs[i]);
        e2e::PutSheetCell(record, 3, 3 + i, y1[i]);
        e2e::PutSheetCell(record, 4, 3 + i, y2[i]);
    }
    e2e::WriteSheetFile(out.dir.path, "daten.tb1", record);
    PrintRun(out,
             "Alt-T Down Enter Down Enter Esc  # the xy table, through its editor\n"
             "Alt-A Down Enter snap before     # xy-Darst.\n"
             "byte 4 wait snap after Esc Alt-X\n");
    const e2e::IndexedImage before = e2e::ReadSnapshotPng(out.dir.path, "before");
    ASSERT_EQ(out.printed.size(), kStartBytes + 60 * kStripeBytes);
    EXPECT_TRUE(out.printed == StreamOf(before));
    // The y1 point (2, 4) at (150, 122) is a dot: stripe 15, row 2, bit 5.
    EXPECT_NE(
        static_cast<unsigned char>(out.printed[kStartBytes + 15 * kStripeBytes + 13 + 150]) & 0x20u,
        0u);
    const e2e::IndexedImage after = e2e::ReadSnapshotPng(out.dir.path, "after");
    EXPECT_EQ(after.pixels, before.pixels);
}

TEST(Hardcopy, TwoHardcopiesAppendTheSameStreamTwice) {
    Printout out;
    e2e::WriteSheetFile(out.dir.path, "versuch.hfe", e2e::FermentationRecord(kV25, kV35));
    PrintRun(out, std::string(kToCourse) + "snap before Ctrl-D wait Ctrl-D wait Esc Alt-X\n");
    const e2e::IndexedImage before = e2e::ReadSnapshotPng(out.dir.path, "before");
    const std::string one = StreamOf(before);
    EXPECT_TRUE(out.printed == one + one);
}

}  // namespace
