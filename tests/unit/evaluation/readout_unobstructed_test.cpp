// The read-out scans the course as it was drawn, before the cursor or any
// read-out covered parts of it. Here the cursor walks all 526 positions of
// the time axis; at each, the test scans both the course as drawn and the
// screen as it stands with its own plain scan (the curve's colour in column
// cx or cx + 1, the lowest row of the panel first, top x (baseline - row) /
// 120, not above the top) and checks the values shown: they are the scan of
// the drawn course, and they differ from the scan of the screen as it stands
// only where that screen hides the curve's pixels the drawn course shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../e2e/support/readout_texts.h"
#include "evaluation/cursor_readout.h"
#include "evaluation/evaluation_colors.h"
#include "evaluation/fermentation_course.h"
#include "evaluation_fixture.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "sheet/sheet.h"

namespace evaluation {
namespace {

constexpr int kPositions = 526;  // x 60 ... 585

struct SeriesScan {
    int color, firstRow, lastRow, baseline;
    bool volume;
};
// 25 °C volume, 35 °C volume, 25 °C rate, 35 °C rate (Color mode).
constexpr std::array<SeriesScan, 4> kSeries{{
    {12, 169, 50, 170, true},
    {3, 169, 50, 170, true},
    {12, 320, 200, 320, false},
    {3, 320, 200, 320, false},
}};

using Screen = std::vector<std::uint8_t>;

Screen CopyScreen() {
    return Screen(platform::GraphPixels(),
                  platform::GraphPixels() + platform::kGraphWidth * platform::kGraphHeight);
}

int At(const Screen& screen, int x, int y) {
    return screen[static_cast<std::size_t>(y * platform::kGraphWidth + x)];
}

// The row where the scan stops, or -1.
int ScanRow(const Screen& screen, int cx, const SeriesScan& s) {
    for (int y = s.firstRow; y >= s.lastRow; --y) {
        if (At(screen, cx, y) == s.color || At(screen, cx + 1, y) == s.color) {
            return y;
        }
    }
    return -1;
}

double RowValue(int row, const SeriesScan& s, double top) {
    return row < 0 ? 0.0 : std::min(top, top * (s.baseline - row) / 120.0);
}

// What one cursor position showed and what the two scans gave.
struct Step {
    e2e::ReadoutTexts shown;
    std::array<double, 4> drawn{};  // scan of the course as drawn
    std::array<double, 4> now{};    // scan of the screen as it stood
    std::array<bool, 4> hidden{};   // the screen hid the drawn curve's pixels at the drawn row
};

struct Walk {
    std::vector<std::uint8_t> keys;
    std::size_t next = 0;
    Screen drawn;
    double volumeTop = 0.0, rateTop = 0.0;
    int calls = 0;
    std::vector<Step> steps;
};

Walk& TheWalk() {
    static Walk walk;
    return walk;
}

bool AlwaysAKey() {
    return true;
}

void RecordStep(Walk& walk, int cx) {
    const Screen now = CopyScreen();
    Step step;
    step.shown = e2e::ReadReadout(Pixel);
    for (std::size_t i = 0; i < kSeries.size(); ++i) {
        const SeriesScan& s = kSeries[i];
        const double top = s.volume ? walk.volumeTop : walk.rateTop;
        const int drawnRow = ScanRow(walk.drawn, cx, s);
        step.drawn[i] = RowValue(drawnRow, s, top);
        step.now[i] = RowValue(ScanRow(now, cx, s), s, top);
        bool hidden = drawnRow >= 0;
        for (const int x : {cx, cx + 1}) {
            if (drawnRow >= 0 && At(walk.drawn, x, drawnRow) == s.color &&
                At(now, x, drawnRow) == s.color) {
                hidden = false;
            }
        }
        step.hidden[i] = hidden;
    }
    walk.steps.push_back(step);
}

// Call 0 comes before the cursor is drawn: the course as drawn. Call 1 shows
// the starting texts; from call 2 on, the read-out at x 60, 61, ...
std::uint8_t RecordAndReadKey() {
    Walk& walk = TheWalk();
    if (walk.calls == 0) {
        walk.drawn = CopyScreen();
    } else if (walk.calls >= 2) {
        RecordStep(walk, 60 + walk.calls - 2);
    }
    ++walk.calls;
    return walk.next < walk.keys.size() ? walk.keys[walk.next++] : 27;
}

void WalkTheAxis(const sheet::Sheet& sheet) {
    Walk& walk = TheWalk();
    walk = Walk{};
    walk.keys.push_back(' ');
    walk.keys.push_back('K');  // Left at x 60: the cursor stays and reads out
    walk.keys.insert(walk.keys.end(), kPositions - 1, 'M');
    platform::Backend backend;
    backend.keyPressed = AlwaysAKey;
    backend.readKey = RecordAndReadKey;
    platform::InstallBackend(backend);
    const EvaluationColors colors = ColorsFor(kColor);
    ASSERT_TRUE(platform::InitGraph());
    platform::SetBkColor(colors.BackgroundColor);
    DrawFermentationCourse(sheet, colors, kColor, "versuch .hfe", walk.volumeTop, walk.rateTop);
    std::uint8_t lastKey = 13;
    RunCursorLoop(sheet, colors, kColor, walk.volumeTop, walk.rateTop, lastKey);
    walk.steps.resize(std::min<std::size_t>(walk.steps.size(), kPositions));
}

// A shown field against a value: the field has 2 decimals.
bool Shows(const std::string& text, double value) {
    return !text.empty() && std::abs(std::strtod(text.c_str(), nullptr) - value) <= 0.005 + 1e-9;
}

std::vector<std::string> Numbers(double first, double second, double step, double last) {
    std::vector<std::string> v = {"0", std::to_string(first)};
    for (double x = second; x <= last + 1e-9; x += step) {
        v.push_back(std::to_string(x));
    }
    return v;
}

struct SheetCase {
    const char* what;
    std::vector<std::string> v25, v35;
};

TEST(UnobstructedReadout, ShowsTheDrawnCourseAtAllPositions) {
    const std::vector<SheetCase> cases = {
        {"to 75.5 and 145 ml", Numbers(1.5, 3.5, 4, 75.5), Numbers(3, 10, 7.5, 145)},
        {"a slow fermentation to 29.7 and 58.6 ml",
         {"0",    "0.9",  "2.1",  "3.5",  "4.9",  "6.4",  "7.9",  "9.4",  "10.9", "12.4", "13.9",
          "15.5", "17.1", "18.7", "20.3", "21.9", "23.5", "25.1", "26.6", "28.2", "29.7"},
         {"0",    "1.8",  "4.3",  "7.1",  "9.9",  "12.8", "15.8", "18.8", "21.8", "24.8", "27.8",
          "30.8", "33.8", "36.8", "39.8", "42.8", "45.8", "48.8", "52",   "55.2", "58.6"}},
        {"steep", Numbers(20, 40, 20, 400), Numbers(35, 70, 35, 700)},
        {"flat", std::vector<std::string>(21, "5"), std::vector<std::string>(21, "12")},
        {"empty", {}, {}},
        {"a 60-minute value above the scale",
         {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
          "11", "12", "13", "14", "15", "16", "17", "18", "19", "90"},
         {"0",  "2",  "4",  "6",  "8",  "10", "12", "14", "16", "18", "20",
          "22", "24", "26", "28", "30", "32", "34", "36", "38", "70"}},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.what);
        WalkTheAxis(FermentationSheet(c.v25, c.v35));
        const std::vector<Step>& steps = TheWalk().steps;
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(kPositions));
        for (int k = 0; k < kPositions; ++k) {
            const Step& step = steps[static_cast<std::size_t>(k)];
            const int x = 60 + k;
            const std::array<std::string, 4> fields = {step.shown.vol25, step.shown.vol35,
                                                       step.shown.rate25, step.shown.rate35};
            for (std::size_t i = 0; i < kSeries.size(); ++i) {
                EXPECT_TRUE(Shows(fields[i], step.drawn[i]))
                    << "x " << x << " series " << i << ": " << fields[i] << " for "
                    << step.drawn[i];
                if (step.drawn[i] != step.now[i]) {
                    EXPECT_TRUE(step.hidden[i]) << "x " << x << " series " << i;
                }
            }
            double q10 = 0.0;
            double energy = 0.0;
            if (step.drawn[2] > 0.0 && step.drawn[3] > 0.0) {
                q10 = step.drawn[3] / step.drawn[2];
                energy = 175.491 * std::log(q10) / std::log(10.0);
            }
            EXPECT_TRUE(Shows(step.shown.q10, q10)) << "x " << x << ": " << step.shown.q10;
            EXPECT_TRUE(Shows(step.shown.energy, energy)) << "x " << x << ": " << step.shown.energy;
        }
    }
}

// At 60 minutes (x 560) the readings of the first data set stand in the
// info box's fields and under the cursor: the screen as it stands no longer
// shows them there, the read-out still does.
TEST(UnobstructedReadout, ReadsTheLastReadingsAtSixtyMinutes) {
    WalkTheAxis(FermentationSheet(Numbers(1.5, 3.5, 4, 75.5), Numbers(3, 10, 7.5, 145)));
    const Step& at60 = TheWalk().steps[500];
    // Scale 15 a tick: 75.5 ml at row Trunc(170 - 75.5 x 12 / 15) = 109, so
    // 150 x 61 / 120 = 76.25; 145 ml at row 54, so 145.00.
    EXPECT_EQ(at60.shown.time, "60.00");
    EXPECT_EQ(at60.shown.vol25, "76.25");
    EXPECT_EQ(at60.shown.vol35, "145.00");
    EXPECT_EQ(at60.now[0], 0.0);
    EXPECT_TRUE(at60.hidden[0]);
}

}  // namespace
}  // namespace evaluation
