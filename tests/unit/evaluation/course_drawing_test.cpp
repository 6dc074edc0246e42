// The fermentation course drawn into the pixel buffer and read back with
// GetPixel: texts, frames, scales and the curve vertices at the coordinates
// worked out by hand from the readings.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../../e2e/support/glyph_check.h"
#include "cp437/cp437.h"
#include "evaluation/evaluation_colors.h"
#include "evaluation/fermentation_course.h"
#include "evaluation_fixture.h"
#include "platform/graphics.h"
#include "platform/testing/key_queue_backend.h"
#include "sheet/sheet.h"

namespace evaluation {
namespace {

bool ColumnHas(int x, int y1, int y2, int color) {
    for (int y = y1; y <= y2; ++y) {
        if (platform::GetPixel(x, y) == color) {
            return true;
        }
    }
    return false;
}

bool RectHas(int x1, int y1, int x2, int y2, int color) {
    for (int x = x1; x <= x2; ++x) {
        if (ColumnHas(x, y1, y2, color)) {
            return true;
        }
    }
    return false;
}

class CourseDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        platform::InstallKeyQueueBackend();
        ASSERT_TRUE(platform::InitGraph());
    }
    void TearDown() override { platform::CloseGraph(); }

    void Draw(const sheet::Sheet& s, std::uint8_t colorMode = kColor,
              const std::string& fileName = "versuch .hfe") {
        platform::ClearViewPort();
        colors = ColorsFor(colorMode);
        DrawFermentationCourse(s, colors, colorMode, fileName, volumeTop, rateTop);
    }

    EvaluationColors colors{};
    double volumeTop = -1;
    double rateTop = -1;
};

// Readings of a short course (ml), worked through by hand:
//   row        3   4   5   6   7   8
//   25 °C      0   6   -  18  24   -      ("-" empty)
//   35 °C      0  12  24  36  48  40
// VMax 48 -> volume step 5 (y = 170 - 2.4 V); RMax 6 (25 °C, 6 -> 18 over an
// empty row) -> rate step 1 (y = 320 - 12 R); QMax 2 -> Q10 step 1; energies
// 52.83 kJ at entries 1 and 4 -> EnergyTop 60, 45 pixels per decade.
sheet::Sheet ShortCourse() {
    return FermentationSheet({"0", "6", "", "18", "24"}, {"0", "12", "24", "36", "48", "40"});
}

TEST_F(CourseDrawing, TitleAndInfoBoxInTheirColours) {
    Draw(ShortCourse(), kColor, "ABC     .hfe");
    EXPECT_TRUE(
        e2e::TextAt(Pixel, 170, 30, cp437::FromUtf8("Zeitlicher Ablauf der Hefegärung"), 15));
    EXPECT_EQ(platform::GetPixel(165, 40), 15);
    EXPECT_EQ(platform::GetPixel(430, 40), 15);
    EXPECT_NE(platform::GetPixel(431, 40), 15);
    EXPECT_EQ(platform::GetPixel(470, 22), 15);
    EXPECT_EQ(platform::GetPixel(627, 130), 15);
    EXPECT_EQ(platform::GetPixel(550, 22), 15);

    struct InfoText {
        int x, y;
        const char* text;
    };
    for (const InfoText t : {InfoText{478, 28, "Datei:  ABC"},
                             {478, 38, "Zeit :  0.00  min"},
                             {478, 55, "      25°C    35°C"},
                             {478, 65, "Vol.  0.00    0.00"},
                             {478, 75, "V     0.00    0.00"},
                             {478, 100, "Q    :     0.00"},
                             {478, 115, "E    :     0.00 kJ"},
                             {488, 103, "10"},
                             {488, 118, "A"}}) {
        EXPECT_TRUE(e2e::TextAt(Pixel, t.x, t.y, cp437::FromUtf8(t.text), 14));
    }
}

TEST(CourseFileField, ShowsTheNameBeforeItsFirstPoint) {
    struct Case {
        const char* fileName;
        const char* shown;
    };
    for (const Case c : {Case{"ABC     .hfe", "ABC"},
                         {"versuch.hfe", "versuch"},
                         {"a.b.hfe", "a"},
                         {".hfe", ""},
                         {"", ""},
                         {"ohnepunkt", ""},
                         {"hefe mit zucker.hfe", "hefe mit z"}}) {
        EXPECT_EQ(ShownFileName(c.fileName), c.shown) << c.fileName;
    }
}

TEST_F(CourseDrawing, LegendLinesInTheLegendColourAndTextsInTheAxisColour) {
    Draw(ShortCourse());
    EXPECT_EQ(platform::GetPixel(60, 463), 12);
    EXPECT_EQ(platform::GetPixel(100, 463), 12);
    EXPECT_NE(platform::GetPixel(101, 463), 12);
    // The 35 °C sample is a centre line: broken, but in the same colour.
    EXPECT_TRUE(RectHas(180, 463, 220, 463, 12));
    EXPECT_TRUE(RectHas(180, 463, 220, 463, 0));
    EXPECT_TRUE(e2e::TextAt(Pixel, 105, 460, cp437::FromUtf8("25°C"), 14));
    EXPECT_TRUE(e2e::TextAt(Pixel, 225, 460, cp437::FromUtf8("35°C"), 14));
}

TEST_F(CourseDrawing, PanelFramesTicksAndCaptions) {
    Draw(FermentationSheet({}, {}));
    struct Panel {
        int baseline, top, labelY, captionY;
        const char* caption;
        int captionX, captionYAt;
    };
    for (const Panel p : {Panel{170, 50, 178, 186, "Volumen", 40, 39},
                          Panel{320, 200, 328, 336, "Geschwindigkeit", 30, 189}}) {
        SCOPED_TRACE(p.caption);
        // Thick axes: three rows under the baseline, three columns at x 59..61.
        for (const int y : {p.baseline - 1, p.baseline, p.baseline + 1}) {
            EXPECT_EQ(platform::GetPixel(300, y), 14);
            EXPECT_EQ(platform::GetPixel(585, y), 14);
        }
        EXPECT_NE(platform::GetPixel(586, p.baseline), 14);
        for (const int x : {59, 60, 61}) {
            EXPECT_EQ(platform::GetPixel(x, p.top), 14);
        }
        EXPECT_NE(platform::GetPixel(60, p.top - 1), 14);
        // Value ticks every 12 pixels, 5 pixels to the left of the axis.
        EXPECT_EQ(platform::GetPixel(55, p.baseline - 12), 14);
        EXPECT_EQ(platform::GetPixel(55, p.top), 14);
        EXPECT_NE(platform::GetPixel(54, p.top), 14);
        EXPECT_NE(platform::GetPixel(55, p.baseline - 18), 14);
        // Time ticks every 25 pixels, 5 pixels long.
        EXPECT_EQ(platform::GetPixel(85, p.baseline + 5), 14);
        EXPECT_EQ(platform::GetPixel(560, p.baseline + 5), 14);
        EXPECT_NE(platform::GetPixel(85, p.baseline + 6), 14);
        EXPECT_NE(platform::GetPixel(97, p.baseline + 4), 14);
        EXPECT_TRUE(e2e::TextAt(Pixel, 78, p.labelY, "03", 14));
        EXPECT_TRUE(e2e::TextAt(Pixel, 303, p.labelY, "30", 14));
        EXPECT_TRUE(e2e::TextAt(Pixel, 553, p.labelY, "60", 14));
        EXPECT_TRUE(e2e::TextAt(Pixel, 550, p.captionY, "Zeit[min]", 14));
        EXPECT_TRUE(e2e::TextAt(Pixel, p.captionX, p.captionYAt, p.caption, 14));
    }
}

TEST_F(CourseDrawing, EmptyTableHasTheSmallestScalesAndNoRateLine) {
    Draw(FermentationSheet({}, {}));
    EXPECT_EQ(volumeTop, 50.0);
    EXPECT_EQ(rateTop, 10.0);
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 155, "  5", 14));
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 47, " 50", 14));
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 305, "  1", 14));
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 197, " 10", 14));
    for (const int color : {12, 3}) {
        EXPECT_FALSE(RectHas(62, 50, 586, 168, color)) << "volume curve " << color;
        EXPECT_FALSE(RectHas(62, 200, 586, 318, color)) << "rate curve " << color;
    }
}

TEST_F(CourseDrawing, VolumeCurvesJoinAcrossAnEmptyRow) {
    Draw(ShortCourse());
    EXPECT_EQ(volumeTop, 50.0);
    // 25 °C: (85, 155), row 5 left out, (135, 126), (160, 112).
    EXPECT_EQ(platform::GetPixel(85, 155), 12);
    EXPECT_EQ(platform::GetPixel(135, 126), 12);
    EXPECT_EQ(platform::GetPixel(160, 112), 12);
    EXPECT_TRUE(ColumnHas(110, 139, 142, 12)) << "the line passes x 110 half way";
    EXPECT_FALSE(ColumnHas(110, 143, 168, 12)) << "no dip to the empty row";
    EXPECT_FALSE(RectHas(162, 50, 586, 168, 12)) << "nothing after the last reading";
    // 35 °C: (85, 141), (110, 112), (135, 83), (160, 54), (185, 74).
    EXPECT_EQ(platform::GetPixel(85, 141), 3);
    EXPECT_EQ(platform::GetPixel(110, 112), 3);
    EXPECT_EQ(platform::GetPixel(135, 83), 3);
    EXPECT_EQ(platform::GetPixel(160, 54), 3);
    EXPECT_EQ(platform::GetPixel(185, 74), 3);
    EXPECT_FALSE(RectHas(187, 50, 586, 168, 3));
}

TEST_F(CourseDrawing, RateCurvesLeaveOutEmptyEndsAndFallingVolumes) {
    Draw(ShortCourse());
    EXPECT_EQ(rateTop, 10.0);
    // 25 °C rates 2, (empty), 6, 2 at x 85, 110, 135, 160.
    EXPECT_EQ(platform::GetPixel(85, 296), 12);
    EXPECT_EQ(platform::GetPixel(135, 248), 12);
    EXPECT_EQ(platform::GetPixel(160, 296), 12);
    EXPECT_FALSE(ColumnHas(110, 285, 318, 12)) << "no point for the interval into the empty row";
    // 35 °C rate 4 from 3 to 12 minutes; the fall 48 -> 40 is not drawn.
    for (const int x : {85, 110, 135, 160}) {
        EXPECT_EQ(platform::GetPixel(x, 272), 3) << x;
    }
    EXPECT_FALSE(RectHas(161, 200, 586, 318, 3));
    EXPECT_FALSE(RectHas(161, 200, 586, 318, 12));
}

TEST_F(CourseDrawing, Q10AndEnergyCurvesWithTheReferenceLine) {
    Draw(ShortCourse());
    // Q10: 2 at x 85, down to the baseline at 110 (25 °C falls), 0.67 at 135,
    // 2 at 160, the baseline at 185 (35 °C falls), then nothing.
    EXPECT_EQ(platform::GetPixel(85, 424), 12);
    EXPECT_TRUE(ColumnHas(100, 432, 435, 12)) << "on the way down to (110, 440)";
    EXPECT_EQ(platform::GetPixel(135, 434), 12);
    EXPECT_EQ(platform::GetPixel(160, 424), 12);
    EXPECT_EQ(platform::GetPixel(185, 440), 12);
    EXPECT_NE(platform::GetPixel(200, 440), 12);
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 429, "  1", 14));
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 357, " 10", 14));
    // Energy 52.83 kJ at x 85 and 160: y = 440 - Trunc(log10(52.83) * 45) = 363.
    // Entry 2 is 0 and holds the curve on the baseline at x 110, over the Q10 curve.
    EXPECT_EQ(platform::GetPixel(85, 363), 3);
    EXPECT_EQ(platform::GetPixel(110, 440), 3);
    EXPECT_EQ(platform::GetPixel(160, 363), 3);
    EXPECT_FALSE(RectHas(161, 361, 583, 438, 3)) << "entries after 4 stay 0 and are joined";
    // Right scale: 60 at y 360, 6 at y 405; the labels 3 pixels higher.
    EXPECT_EQ(platform::GetPixel(590, 360), 14);
    EXPECT_EQ(platform::GetPixel(590, 405), 14);
    EXPECT_NE(platform::GetPixel(591, 405), 14);
    EXPECT_TRUE(e2e::TextAt(Pixel, 596, 357, " 60", 14));
    EXPECT_TRUE(e2e::TextAt(Pixel, 596, 402, "  6", 14));
    // 58 kJ: y = 440 - Round(log10(58) * 45) = 361, dotted in colour 14.
    EXPECT_TRUE(RectHas(100, 361, 130, 361, 14));
    EXPECT_TRUE(RectHas(100, 361, 130, 361, 0));
    EXPECT_FALSE(RectHas(100, 362, 130, 362, 14));
}

TEST_F(CourseDrawing, EmptyTableEnergyScaleAndCurve) {
    Draw(FermentationSheet({}, {}));
    EXPECT_TRUE(e2e::TextAt(Pixel, 596, 357, " 10", 14));
    EXPECT_TRUE(e2e::TextAt(Pixel, 596, 437, "  1", 14));
    // The energy curve runs along the baseline to x 110; the Q10 curve is only
    // its start point; no 58 kJ line.
    EXPECT_EQ(platform::GetPixel(60, 440), 3);
    EXPECT_EQ(platform::GetPixel(110, 440), 3);
    EXPECT_EQ(platform::GetPixel(111, 440), 14);
    EXPECT_FALSE(RectHas(61, 355, 590, 445, 12));
    EXPECT_FALSE(RectHas(62, 361, 583, 437, 14));
}

TEST_F(CourseDrawing, FractionalStepsAreLabelledWithTheirRealValues) {
    // 25 °C rises 36 ml in the first interval: rate 12 -> step 1.5, top 15.
    // 35 °C rises 10 times as much in the second: Q10 10 -> step 1.5.
    Draw(FermentationSheet({"0", "36", "37"}, {"0", "0", "10"}));
    EXPECT_EQ(rateTop, 15.0);
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 305, "1.5", 14));
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 293, "3.0", 14));
    EXPECT_TRUE(e2e::TextAt(Pixel, 18, 197, "15.0", 14));
    // The curve is drawn against the same step: 12 / 1.5 * 12 = 96 pixels high.
    EXPECT_EQ(platform::GetPixel(85, 224), 12);
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 429, "1.5", 14));
    EXPECT_TRUE(e2e::TextAt(Pixel, 18, 357, "15.0", 14));
    // Q10 10 at x 110: 440 - 10 * 8 / 1.5 = 386.67 -> 386.
    EXPECT_EQ(platform::GetPixel(110, 386), 12);
    // The labels stay left of the ticks and the axis.
    EXPECT_FALSE(RectHas(50, 198, 54, 316, 14));
}

TEST_F(CourseDrawing, VolumeScaleChangesStepAtFifty) {
    Draw(FermentationSheet({"0", "49.9"}, {}));
    EXPECT_EQ(volumeTop, 50.0);
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 47, " 50", 14));
    Draw(FermentationSheet({"0", "50"}, {}));
    EXPECT_EQ(volumeTop, 100.0);
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 47, "100", 14));
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 155, " 10", 14));
    // 50 of 100 lies 60 pixels above the baseline.
    EXPECT_EQ(platform::GetPixel(85, 110), 12);
}

TEST_F(CourseDrawing, HugeLateVolumeIsDrawnUpwardsOffTheScreen) {
    // The 60-minute reading does not widen the scale; its point lies far
    // above the screen and the line to it leaves the screen almost straight up.
    std::vector<std::string> v25(21, "");
    v25[19] = "10";    // row 22: (535, 146)
    v25[20] = "1e63";  // row 23
    Draw(FermentationSheet(v25, {}));
    EXPECT_EQ(volumeTop, 50.0);
    EXPECT_EQ(platform::GetPixel(535, 146), 12);
    EXPECT_TRUE(ColumnHas(535, 60, 60, 12) || ColumnHas(536, 60, 60, 12));
    EXPECT_TRUE(ColumnHas(535, 1, 1, 12) || ColumnHas(536, 1, 1, 12));
}

TEST_F(CourseDrawing, HugeOrOddCellsGiveASanePicture) {
    // Texts the editor cannot type: a huge early value widens the scale to
    // long labels, and the others count as 0 or as what they say.
    Draw(FermentationSheet({"0", "1e63", " 7", "7 ", "1e1", "3,5", "-5"}, {"0", "2"}));
    EXPECT_GT(volumeTop, 1e63);
    EXPECT_GE(rateTop, 1e63 / 3);
    EXPECT_TRUE(e2e::TextAt(Pixel, 553, 178, "60", 14)) << "the time axis is intact";
    EXPECT_EQ(platform::GetPixel(60, 100), 14) << "the volume axis is intact";
}

TEST_F(CourseDrawing, MonoModeDrawsThe25DegreeCurvesInTheAxisColour) {
    Draw(ShortCourse(), kMono);
    EXPECT_EQ(platform::GetPixel(135, 126), 1);
    EXPECT_EQ(platform::GetPixel(135, 248), 1);
    EXPECT_EQ(platform::GetPixel(135, 83), 3);
    EXPECT_EQ(platform::GetPixel(110, 272), 3);
    EXPECT_EQ(platform::GetPixel(85, 424), 12);
    EXPECT_EQ(platform::GetPixel(85, 363), 3);
    EXPECT_EQ(platform::GetPixel(60, 463), 14);
    EXPECT_TRUE(e2e::TextAt(Pixel, 105, 460, cp437::FromUtf8("25°C"), 1));
    EXPECT_TRUE(e2e::TextAt(Pixel, 478, 38, "Zeit :  0.00  min", 14));
    EXPECT_TRUE(
        e2e::TextAt(Pixel, 170, 30, cp437::FromUtf8("Zeitlicher Ablauf der Hefegärung"), 1));
    EXPECT_TRUE(e2e::TextAt(Pixel, 26, 155, "  5", 1));
    EXPECT_FALSE(RectHas(62, 50, 586, 318, 12)) << "no colour 12 in the upper panels";
}

}  // namespace
}  // namespace evaluation
