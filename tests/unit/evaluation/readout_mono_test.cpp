// Mono mode draws the 25 °C curves in the axis colour, and the read-out must
// still show what Color mode shows. The whole evaluation screen runs here
// with a front end that records the read-out at every key the loop asks for,
// while the cursor walks the time axis pixel by pixel in both modes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../e2e/support/readout_texts.h"
#include "evaluation/show_evaluation.h"
#include "evaluation_fixture.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "sheet/sheet.h"

namespace evaluation {
namespace {

constexpr int kSteps = 525;  // x 60 ... 585

// The keys the loop gets, and what the screen showed each time it asked
// for one. When the keys run out it gets Esc, so a test cannot hang.
struct Recording {
    std::vector<std::uint8_t> keys;
    std::size_t next = 0;
    std::vector<e2e::ReadoutTexts> seen;
};

Recording& TheRecording() {
    static Recording recording;
    return recording;
}

bool AlwaysAKey() {
    return true;
}

std::uint8_t RecordAndReadKey() {
    Recording& recording = TheRecording();
    recording.seen.push_back(e2e::ReadReadout(Pixel));
    return recording.next < recording.keys.size() ? recording.keys[recording.next++] : 27;
}

// The read-out at x 60 + k after k steps of "M" (Right), k = 1 ... 525.
std::vector<e2e::ReadoutTexts> WalkTheAxis(const sheet::Sheet& sheet, std::uint8_t colorMode) {
    Recording& recording = TheRecording();
    recording = Recording{};
    recording.keys.push_back(' ');  // read before the cursor is drawn
    recording.keys.insert(recording.keys.end(), kSteps, 'M');
    platform::Backend backend;
    backend.keyPressed = AlwaysAKey;
    backend.readKey = RecordAndReadKey;
    platform::InstallBackend(backend);
    std::uint8_t lastKey = 13;
    ShowEvaluation(sheet, EvaluationKind::FermentationCourse, colorMode, "versuch .hfe", lastKey);
    // seen[0] precedes the drawing, seen[1] shows the starting texts.
    return {recording.seen.begin() + 2, recording.seen.begin() + 2 + kSteps};
}

struct SweepCase {
    const char* what;
    std::vector<std::string> v25, v35;
    int firstX;           // from here on Mono must read exactly what Color reads
    bool reads25 = true;  // the 25 °C volume shows somewhere (else the 35 °C curve covers it)
};

TEST(MonoReadout, ReadsWhatColorReadsAlongTheWholeAxis) {
    const std::vector<SweepCase> cases = {
        // The 25 °C curve leaves the 3-pixel baseline only at about x 80.
        {"a realistic fermentation",
         {"0",  "1.5",  "3.5", "6",    "8.5", "11.5", "14.5", "18",   "21.5", "25",  "28.5",
          "32", "35.5", "39",  "42.5", "46",  "49.5", "53",   "56.5", "60",   "63.5"},
         {"0",  "3",  "7",  "12", "17", "23", "29",  "36",  "43",  "50", "57",
          "64", "71", "78", "85", "92", "99", "106", "113", "120", "127"},
         61},
        // Late, high values run through the info box's fields and end under
        // the cursor at 60 minutes.
        {"through the info box",
         {"0",    "1.5",  "3.5",  "7.5",  "11.5", "15.5", "19.5", "23.5", "27.5", "31.5", "35.5",
          "39.5", "43.5", "47.5", "51.5", "55.5", "59.5", "63.5", "67.5", "71.5", "75.5"},
         {"0",    "3",  "10",   "17.5", "25",    "32.5", "40",    "47.5", "55",    "62.5", "70",
          "77.5", "85", "92.5", "100",  "107.5", "115",  "122.5", "130",  "137.5", "145"},
         61},
        // Curves that cross each other, a gap, a fall, a point on the info
        // box's lower edge and a rate that drops back to 0.
        {"crossing curves with gaps",
         {"5",  "12", "20", "31", "30", "",   "52",  "60",  "64",  "66", "66",
          "66", "70", "75", "82", "90", "96", "100", "101", "101", "101"},
         {"2",  "10", "22", "30", "41", "50", "58", "63", "66",  "68", "69",
          "70", "72", "75", "79", "84", "90", "97", "99", "100", "100"},
         61},
        {"a start above 0",
         {"10", "14", "17", "20", "24", "28", "33", "37", "40", "42", "43",
          "43", "43", "44", "46", "49", "52", "56", "60", "63", "65"},
         {"12", "15", "21", "28", "36", "44", "50", "55", "58", "60", "61",
          "61", "62", "62", "62", "63", "63", "63", "63", "63", "63"},
         61},
        // The 35 °C curves, drawn last, cover the 25 °C ones everywhere.
        {"equal curves",
         {"0", "2", "5", "9", "14", "20", "27", "35", "44", "50", "54", "56", "57"},
         {"0", "2", "5", "9", "14", "20", "27", "35", "44", "50", "54", "56", "57"},
         61,
         false},
        // Up to 3 minutes the 25 °C curve lies wholly inside the 3-pixel
        // baseline, which Mono draws in the same colour: nothing on the
        // screen tells it from the axis there, so only later is compared.
        {"tiny volumes",
         {"0", "0.3", "0.6", "0.9", "1.2", "1.5", "3", "6"},
         {"0", "1", "2", "3"},
         85},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.what);
        const sheet::Sheet sheet = FermentationSheet(c.v25, c.v35);
        const std::vector<e2e::ReadoutTexts> color = WalkTheAxis(sheet, kColor);
        const std::vector<e2e::ReadoutTexts> mono = WalkTheAxis(sheet, kMono);
        ASSERT_EQ(color.size(), static_cast<std::size_t>(kSteps));
        ASSERT_EQ(mono.size(), static_cast<std::size_t>(kSteps));
        int compared = 0;
        for (int k = 1; k <= kSteps; ++k) {
            const int x = 60 + k;
            const auto i = static_cast<std::size_t>(k - 1);
            if (x >= c.firstX) {
                EXPECT_EQ(mono[i], color[i]) << "x " << x;
                ++compared;
            }
        }
        EXPECT_GT(compared, 490);
        // The 25 °C volume is really read, not 0 everywhere in both modes.
        int volumesRead = 0;
        for (const e2e::ReadoutTexts& shown : mono) {
            volumesRead += shown.vol25 != "0.00" ? 1 : 0;
        }
        if (c.reads25) {
            EXPECT_GT(volumesRead, 80);
        } else {
            EXPECT_EQ(volumesRead, 0);
        }
    }
}

}  // namespace
}  // namespace evaluation
