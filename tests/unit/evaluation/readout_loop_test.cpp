// The cursor loop on a drawn fermentation course, driven by queued keys: the
// starting texts, the key table, the dashed XOR cursor, and the values read
// back from the curves, checked against readings worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "../../e2e/support/readout_texts.h"
#include "evaluation/cursor_readout.h"
#include "evaluation/evaluation_colors.h"
#include "evaluation/fermentation_course.h"
#include "evaluation_fixture.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/testing/key_queue_backend.h"
#include "sheet/sheet.h"
#include "support/key_names.h"

namespace evaluation {
namespace {

using namespace std::string_view_literals;

const std::string kEsc = test_keys::Key("Esc");
const std::string kCtrlD = test_keys::Key("Ctrl-D");
const std::string kCtrlRight = test_keys::Key("Ctrl-Right");

// 25 °C: 3 ml per interval up to 30 ml at 30 minutes, then no more gas;
// 35 °C: 6 ml per interval throughout. So the rates are 1 and 2 ml/min (0
// and 2 after 30 minutes), the volume scale 15 per tick (35 °C reaches 114
// at 57 minutes) and the rate scale 1 per tick.
sheet::Sheet SteadySheet() {
    std::vector<std::string> v25;
    std::vector<std::string> v35;
    for (int i = 0; i <= 20; ++i) {
        v25.push_back(std::to_string(3 * std::min(i, 10)));
        v35.push_back(std::to_string(6 * i));
    }
    return FermentationSheet(v25, v35);
}

e2e::ReadoutTexts Shown(int q10EnergyBoxColor = 1) {
    return e2e::ReadReadout(Pixel, q10EnergyBoxColor);
}

// The loop reads one waiting key before it draws the cursor; a blank there
// lets the keys after it act one per pass.
constexpr std::string_view kFirst = " ";

// Keys repeated as plain bytes: "I" (73) moves like PgUp, "M" (77) like Right.
std::string Repeat(std::string_view keys, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += keys;
    }
    return out;
}

class CursorLoop : public ::testing::Test {
protected:
    void SetUp() override { platform::InstallKeyQueueBackend(); }

    // Draws the course of the sheet and runs the loop on the queued keys.
    void Run(const sheet::Sheet& sheet, std::uint8_t colorMode, std::string_view keys,
             std::uint8_t entryKey = platform::key::kEnter) {
        platform::InstallKeyQueueBackend();  // an empty queue for every run
        colors = ColorsFor(colorMode);
        ASSERT_TRUE(platform::InitGraph());
        platform::SetBkColor(colors.BackgroundColor);
        DrawFermentationCourse(sheet, colors, colorMode, "versuch .hfe", volumeTop, rateTop);
        drawn.assign(platform::GraphPixels(),
                     platform::GraphPixels() + platform::kGraphWidth * platform::kGraphHeight);
        platform::PushKeys(keys);
        lastKey = entryKey;
        RunCursorLoop(sheet, colors, colorMode, volumeTop, rateTop, lastKey);
    }

    int Drawn(int x, int y) const {
        return drawn[static_cast<std::size_t>(y * platform::kGraphWidth + x)];
    }

    EvaluationColors colors;
    double volumeTop = 0.0;
    double rateTop = 0.0;
    std::uint8_t lastKey = 0;
    std::vector<std::uint8_t> drawn;  // the screen before the loop started
};

TEST_F(CursorLoop, StartShowsTheBoxesWithTheirStartingTexts) {
    for (const std::uint8_t mode : {kColor, kMono}) {
        SCOPED_TRACE(mode == kColor ? "Color" : "Mono");
        Run(SteadySheet(), mode, " " + kEsc);
        const e2e::ReadoutTexts shown = Shown(colors.BackgroundColor);
        EXPECT_EQ(shown.boxVol25, "0");
        EXPECT_EQ(shown.boxVol35, "0");
        EXPECT_EQ(shown.boxRate25, "0.0");
        EXPECT_EQ(shown.boxRate35, "0.0");
        EXPECT_EQ(shown.boxQ10, "0.0");
        EXPECT_EQ(shown.boxEnergy, "0");
        // The info box keeps its placeholders until the first read-out.
        EXPECT_EQ(shown.time, "0.00");
        EXPECT_EQ(shown.vol25, "0.00");
        EXPECT_EQ(shown.energy, "0.00");
        EXPECT_EQ(Pixel(600, 160), 12);
        EXPECT_EQ(Pixel(600, 150), 3);
        EXPECT_EQ(Pixel(30, 445), 12);
        EXPECT_EQ(Pixel(600, 445), 3);
        EXPECT_EQ(lastKey, platform::key::kEsc);
    }
}

TEST_F(CursorLoop, CursorIsDashedXorInThreePieces) {
    Run(SteadySheet(), kColor, " " + kEsc);
    // At x 60 the cursor lies over the value axes, so its dashes show as the
    // axis colour XOR itself: 0.
    int dashes = 0;
    for (int y = 0; y < platform::kGraphHeight; ++y) {
        const int now = Pixel(60, y);
        const int before = Drawn(60, y);
        if (now != before) {
            EXPECT_EQ(now, before ^ colors.AxisColor) << "y " << y;
            const bool inPiece =
                (y >= 360 && y <= 438) || (y >= 200 && y <= 319) || (y >= 50 && y <= 168);
            EXPECT_TRUE(inPiece) << "y " << y;
            ++dashes;
        }
    }
    // Dashes of 5 in every 8 pixels over 78 + 119 + 118 rows, give or take
    // the pattern's phase at the ends.
    EXPECT_GT(dashes, 180);
    EXPECT_LT(dashes, 215);
    for (int y = 0; y < platform::kGraphHeight; ++y) {
        EXPECT_EQ(Pixel(59, y), Drawn(59, y)) << "y " << y;
        EXPECT_EQ(Pixel(61, y), Drawn(61, y)) << "y " << y;
    }
}

TEST_F(CursorLoop, MovingAwayRestoresTheColumnUnderTheCursor) {
    for (const std::uint8_t mode : {kColor, kMono}) {
        SCOPED_TRACE(mode == kColor ? "Color" : "Mono");
        Run(SteadySheet(), mode, " MMMMM" + kEsc);  // 60 -> 65
        for (int x = 60; x <= 64; ++x) {
            for (int y = 40; y <= 440; ++y) {
                ASSERT_EQ(Pixel(x, y), Drawn(x, y)) << "(" << x << ", " << y << ")";
            }
        }
        int changed = 0;
        for (int y = 200; y <= 319; ++y) {
            changed += Pixel(65, y) != Drawn(65, y) ? 1 : 0;
        }
        EXPECT_GT(changed, 60);
    }
}

TEST_F(CursorLoop, KeysAreTestedByValueAlone) {
    struct KeyCase {
        std::string_view keys;
        std::string time;
    };
    // Spelled as bytes on purpose: each extended key beside the plain key of
    // the same code, "\0M" (Right) beside "M".
    for (const KeyCase& c : {KeyCase{"\0M"sv, "0.12"},  // Right
                             {"M", "0.12"},
                             {"\0I"sv, "0.60"},  // PgUp
                             {"I", "0.60"},
                             {"II\0K"sv, "1.08"},  // Left
                             {"IIK", "1.08"},
                             {"III\0Q"sv, "1.20"},  // PgDn
                             {"IIIQ", "1.20"},
                             {"MMQ", "0.00"},  // PgDn at 62: held at 60
                             {"QM", "0.12"}}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.keys)));
        Run(SteadySheet(), kColor, std::string(kFirst) + std::string(c.keys) + kEsc);
        EXPECT_EQ(Shown().time, c.time);
        EXPECT_EQ(lastKey, platform::key::kEsc);
        EXPECT_EQ(platform::PendingKeys(), 0u);
    }
}

TEST_F(CursorLoop, RightAtTheEndOfTheAxisStaysAndReadsAgain) {
    Run(SteadySheet(), kColor, std::string(kFirst) + Repeat("I", 105) + kEsc);
    EXPECT_EQ(Shown().time, "63.00");
    const std::vector<std::uint8_t> at585(
        platform::GraphPixels(),
        platform::GraphPixels() + platform::kGraphWidth * platform::kGraphHeight);

    Run(SteadySheet(), kColor, std::string(kFirst) + Repeat("I", 105) + "MM" + kEsc);
    EXPECT_EQ(Shown().time, "63.00");
    // The cursor is at 585 as before: the whole screen is the same.
    EXPECT_TRUE(std::equal(at585.begin(), at585.end(), platform::GraphPixels()));
    for (int y = 200; y <= 319; ++y) {
        EXPECT_EQ(Pixel(586, y), Drawn(586, y)) << "y " << y;
    }
}

TEST_F(CursorLoop, EndsOnTAndCtrlRightWithTheKeyLeftBehind) {
    struct EndCase {
        std::string keys;
        std::uint8_t lastKey;
        std::size_t pending;
    };
    // A plain "t" has Ctrl-Right's scan code as its character code.
    for (const EndCase& c : {EndCase{"t", platform::key::kCtrlRight, 0},
                             {kCtrlRight, platform::key::kCtrlRight, 0},
                             {"x" + kEsc, platform::key::kEsc, 0},  // unknown keys do nothing
                             {kEsc + "M", platform::key::kEsc, 1}}) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        Run(SteadySheet(), kColor, std::string(kFirst) + c.keys);
        EXPECT_EQ(lastKey, c.lastKey);
        EXPECT_EQ(platform::PendingKeys(), c.pending);
    }
    // The key that opened the screen stays in force until a key is read: one
    // of the loop's own acts at once.
    Run(SteadySheet(), kColor, "", platform::key::kEsc);
    EXPECT_EQ(lastKey, platform::key::kEsc);
    // The key read at the start is overwritten by the next one before it acts.
    Run(SteadySheet(), kColor, "M" + kEsc);
    EXPECT_EQ(Shown().time, "0.00");
    EXPECT_EQ(lastKey, platform::key::kEsc);
}

struct ReadCase {
    const char* what;
    std::string keys;  // from x 60
    e2e::ReadoutTexts shown;
};

TEST_F(CursorLoop, ReadsTheCurvesAtTheCursorInBothModes) {
    // At 15 minutes (x 185): volumes 15 and 30 at y 158 and 146, rates 1 and
    // 2 at y 308 and 296; Q10 2, E = 175.491 lg 2 = 52.83 kJ. At 45 minutes
    // (x 435) the 25 °C rate lies on the baseline: Q10 and E are 0.
    const std::vector<ReadCase> cases = {
        {"15 minutes",
         Repeat("I", 25),
         {"15.00", "15.00", "30.00", "1.00", "2.00", "2.00", "52.83", "15", "30", "1.0", "2.0",
          "2.0", "53"}},
        {"45 minutes",
         Repeat("I", 75),
         {"45.00", "30.00", "90.00", "0.00", "2.00", "0.00", "0.00", "30", "90", "0.0", "2.0",
          "0.0", "0"}},
    };
    for (const std::uint8_t mode : {kColor, kMono}) {
        for (const ReadCase& c : cases) {
            SCOPED_TRACE(std::string(mode == kColor ? "Color, " : "Mono, ") + c.what);
            Run(SteadySheet(), mode, std::string(kFirst) + c.keys + kEsc);
            EXPECT_EQ(Shown(), c.shown);
        }
    }
}

TEST_F(CursorLoop, PointAtThePanelTopReadsTheTopValue) {
    // 49.9 ml keeps the volume scale at 5 per tick (top 50) and lies at
    // y Trunc(170 - 119.76) = 50, the panel's top row.
    std::vector<std::string> v25(21, "49.9");
    v25[0] = "0";
    for (const std::uint8_t mode : {kColor, kMono}) {
        SCOPED_TRACE(mode == kColor ? "Color" : "Mono");
        Run(FermentationSheet(v25, {}), mode,
            std::string(kFirst) + Repeat("I", 40) + kEsc);  // x 260
        ASSERT_DOUBLE_EQ(volumeTop, 50.0);
        const e2e::ReadoutTexts shown = Shown();
        EXPECT_EQ(shown.vol25, "50.00");
        EXPECT_EQ(shown.boxVol25, "50");
        EXPECT_EQ(shown.vol35, "0.00");  // no 35 °C curve at all
        EXPECT_EQ(shown.rate25, "0.00");
    }
}

TEST_F(CursorLoop, BeyondTheLastPointASeriesReadsZero) {
    // The 25 °C readings end at 30 minutes (x 310).
    std::vector<std::string> v25;
    for (int i = 0; i <= 10; ++i) {
        v25.push_back(std::to_string(4 * i));
    }
    for (const std::uint8_t mode : {kColor, kMono}) {
        SCOPED_TRACE(mode == kColor ? "Color" : "Mono");
        Run(FermentationSheet(v25, {}), mode,
            std::string(kFirst) + Repeat("I", 60) + kEsc);  // x 360
        EXPECT_EQ(Shown().vol25, "0.00");
        EXPECT_EQ(Shown().rate25, "0.00");
    }
}

TEST_F(CursorLoop, PlacedCursorLeavesTheScreenAsTheKeysDo) {
    // 25 °C rises evenly to 130 ml at 57 minutes (scale 15 per tick, top
    // 150): from (510, 71) to (535, 66) it runs through the 25 °C volume
    // field (510 ... 570, 65 ... 72), which every read-out clears. The
    // read-out still finds the curve as drawn: the line steps up to row 69
    // at x 518, so 150 x (170 - 69) / 120 = 126.25.
    std::vector<std::string> v25;
    std::vector<std::string> v35;
    for (int i = 0; i <= 20; ++i) {
        v25.push_back(std::to_string(130.0 * std::min(i, 19) / 19.0));
        v35.push_back(std::to_string(2 * i));
    }
    const sheet::Sheet sheet = FermentationSheet(v25, v35);
    for (const std::uint8_t mode : {kColor, kMono}) {
        SCOPED_TRACE(mode == kColor ? "Color" : "Mono");
        Run(sheet, mode, std::string(kFirst) + Repeat("I", 91) + "MMM" + kEsc);  // x 518
        EXPECT_EQ(Shown().vol25, "126.25");
        const std::vector<std::uint8_t> byKeys(
            platform::GraphPixels(),
            platform::GraphPixels() + platform::kGraphWidth * platform::kGraphHeight);

        ASSERT_TRUE(platform::InitGraph());
        platform::SetBkColor(colors.BackgroundColor);
        DrawFermentationCourse(sheet, colors, mode, "versuch .hfe", volumeTop, rateTop);
        CourseReadout readout = StartReadout(sheet, colors, mode, volumeTop, rateTop);
        ShowCursorStart(colors);
        PlaceCursor(518, readout, false);
        EXPECT_EQ(Shown().vol25, "126.25");
        EXPECT_TRUE(std::equal(byKeys.begin(), byKeys.end(), platform::GraphPixels()));
    }
}

// A field or box whose value comes out the same is left as it is, unless
// the cursor's dashes have crossed it since: any way the keys bring the
// cursor to x leaves the screen a single move there leaves. The cursor is
// taken across the info box's fields, where the steady sheet's 25 °C values
// no longer change, and the exact mode switched on and off on the way.
TEST_F(CursorLoop, LeavingUnchangedValuesAsTheyAreShowsWhatAFullRedrawShows) {
    struct Path {
        std::string keys;
        int cx;
        bool exact;
    };
    const std::vector<Path> paths = {
        {Repeat("I", 94) + "M", 531, false},
        {Repeat("I", 94) + "MMMK", 532, false},
        {Repeat("I", 100) + "KKKKK" + "M", 556, false},
        {Repeat("I", 94) + "gM" + "KgK" + "g", 529, true},
        {Repeat("I", 110) + "MMM" + Repeat("Q", 3), 570, false},
    };
    for (const std::uint8_t mode : {kColor, kMono}) {
        for (const Path& path : paths) {
            SCOPED_TRACE(std::string(mode == kColor ? "Color " : "Mono ") + path.keys);
            Run(SteadySheet(), mode, std::string(kFirst) + path.keys + kEsc);
            const std::vector<std::uint8_t> byKeys(
                platform::GraphPixels(),
                platform::GraphPixels() + platform::kGraphWidth * platform::kGraphHeight);

            ASSERT_TRUE(platform::InitGraph());
            platform::SetBkColor(colors.BackgroundColor);
            DrawFermentationCourse(SteadySheet(), colors, mode, "versuch .hfe", volumeTop, rateTop);
            CourseReadout readout = StartReadout(SteadySheet(), colors, mode, volumeTop, rateTop);
            ShowCursorStart(colors);
            PlaceCursor(path.cx, readout, path.exact);
            EXPECT_TRUE(std::equal(byKeys.begin(), byKeys.end(), platform::GraphPixels()));
        }
    }
}

// "g" switches to the values from the sheet along the drawn lines and back.
// At x 72 (1.44 minutes) the steady sheet has 1.44 and 2.88 ml, rates
// rising from 0 to 1 and 2 ml/min at 3 minutes, so 0.48 and 0.96, Q10 2 and
// E 175.491 x log10(2) = 52.83 kJ.
TEST_F(CursorLoop, GSwitchesBetweenPixelAndTableValues) {
    const auto mark = [](int color) { return e2e::ReadRightAligned(Pixel, 156, 30, 7, color); };
    for (const std::uint8_t mode : {kColor, kMono}) {
        SCOPED_TRACE(mode == kColor ? "Color" : "Mono");
        const std::string toX72 = std::string(kFirst) + Repeat("M", 12);
        Run(SteadySheet(), mode, toX72 + kEsc);
        const std::vector<std::uint8_t> pixelMode(
            platform::GraphPixels(),
            platform::GraphPixels() + platform::kGraphWidth * platform::kGraphHeight);
        EXPECT_EQ(mark(colors.AxisColor), "");

        Run(SteadySheet(), mode, toX72 + "g" + kEsc);
        e2e::ReadoutTexts shown = Shown();
        EXPECT_EQ(mark(colors.AxisColor), "Tabelle");
        EXPECT_EQ(shown.time, "1.44");
        EXPECT_EQ(shown.vol25, "1.44");
        EXPECT_EQ(shown.vol35, "2.88");
        EXPECT_EQ(shown.rate25, "0.48");
        EXPECT_EQ(shown.rate35, "0.96");
        EXPECT_EQ(shown.q10, "2.00");
        EXPECT_EQ(shown.energy, "52.83");
        EXPECT_EQ(shown.boxRate35, "1.0");

        // Moving on stays exact; a second "g" is the pixel read-out again,
        // on a screen byte for byte as if "g" had never been pressed.
        Run(SteadySheet(), mode, toX72 + "gMK" + kEsc);
        EXPECT_EQ(Shown().vol25, "1.44");
        Run(SteadySheet(), mode, toX72 + "gg" + kEsc);
        EXPECT_EQ(mark(colors.AxisColor), "");
        EXPECT_TRUE(std::equal(pixelMode.begin(), pixelMode.end(), platform::GraphPixels()));
    }
}

TEST_F(CursorLoop, CtrlDPrintsAndTheLoopGoesOnAtTheSamePlace) {
    const std::string printer = ::testing::TempDir() + "readout_loop_printer.bin";
    std::remove(printer.c_str());
    platform::ConfigurePrinter(printer);
    // The key after Ctrl-D ends the hardcopy after its first stripe; then the
    // cursor moves on from where it was.
    Run(SteadySheet(), kColor, " MM" + kCtrlD + " M" + kEsc);
    platform::ConfigurePrinter("");
    EXPECT_EQ(Shown().time, "0.36");
    FILE* file = std::fopen(printer.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 0, SEEK_END);
    EXPECT_EQ(std::ftell(file), 7 + 655);
    std::fclose(file);
}

}  // namespace
}  // namespace evaluation
