// The fermentation course as the user gets to it: a prepared sheet file is
// opened from the file list, the editor is left with Esc, and "Hefegärung" is
// chosen in the Auswertung menu. The graphics snapshot is checked pixel by
// pixel at the places and colours worked out by hand from the readings.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cp437/cp437.h"
#include "e2e/support/e2e_support.h"
#include "e2e/support/glyph_check.h"
#include "e2e/support/readings.h"
#include "e2e/support/sheet_fixture.h"

namespace {

// Opens the only sheet file from the list, leaves the editor at once and
// shows the fermentation course; the snapshot is taken while the cursor loop
// waits for a key.
constexpr const char* kShowCourse =
    "Alt-T Enter Down Enter Esc  # the file, through the editor\n"
    "Alt-A Enter snap course     # Hefegaerung\n"
    "Esc Alt-X\n";
constexpr const char* kShowCourseMono =
    "Alt-O Down Enter            # Mono\n"
    "Alt-T Enter Down Enter Esc\n"
    "Alt-A Enter snap course\n"
    "Esc Alt-X\n";

// A whole number right-justified in width 3, as the scale labels show it.
std::string Width3(int n) {
    std::string text = std::to_string(n);
    return std::string(text.size() < 3 ? 3 - text.size() : 0, ' ') + text;
}

bool RectHas(const e2e::IndexedImage& image, int x1, int y1, int x2, int y2, int color) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (image.At(x, y) == color) {
                return true;
            }
        }
    }
    return false;
}

struct Course {
    e2e::TempDir dir;
    e2e::RunResult run;
    e2e::IndexedImage image;
};

// Writes the sheet file, runs the script and reads the "course" snapshot.
void ShowCourse(Course& course, const std::vector<std::string>& v25,
                const std::vector<std::string>& v35, const char* script = kShowCourse,
                const std::string& fileName = "versuch.hfe") {
    e2e::WriteSheetFile(course.dir.path, fileName, e2e::FermentationRecord(v25, v35));
    course.run = e2e::RunPlay(course.dir.path, script);
    ASSERT_EQ(course.run.exitCode, 0) << course.run.stdErr;
    course.image = e2e::ReadSnapshotPng(course.dir.path, "course");
    ASSERT_EQ(course.image.width, 640);
    ASSERT_EQ(course.image.height, 480);
}

TEST(FermentationCourse, FramesHeadingTitleAndInfoBox) {
    // Readings that keep the curves out of the info box, which they would
    // otherwise cross.
    Course course;
    ShowCourse(course, {"0", "6", "", "18", "24"}, {"0", "12", "24", "36", "48"});
    const e2e::IndexedImage& image = course.image;
    // Outer and inner frame, heading at (GetMaxX + 1) div 3.
    for (const auto& [x, y] : {std::pair{0, 0},
                               {639, 0},
                               {0, 479},
                               {639, 479},
                               {320, 0},
                               {10, 20},
                               {629, 20},
                               {10, 469},
                               {629, 469},
                               {10, 300}}) {
        EXPECT_EQ(image.At(x, y), 15) << x << "," << y;
    }
    EXPECT_NE(image.At(11, 300), 15);
    EXPECT_TRUE(e2e::TextAt(image, 213, 10, "Graphische Darstellung", 15));
    // Pixel value 0 shows as the background colour, blue.
    EXPECT_EQ(image.palette[0], image.palette[1]);

    EXPECT_TRUE(
        e2e::TextAt(image, 170, 30, cp437::FromUtf8("Zeitlicher Ablauf der Hefegärung"), 15));
    EXPECT_EQ(image.At(165, 40), 15);
    EXPECT_EQ(image.At(430, 40), 15);
    EXPECT_EQ(image.At(470, 22), 15);
    EXPECT_EQ(image.At(627, 130), 15);
    // The list entry "versuch " shows without its padding and extension.
    EXPECT_TRUE(e2e::TextAt(image, 478, 28, "Datei:  versuch", 14));
    EXPECT_FALSE(RectHas(image, 542 + 7 * 8, 28, 626, 35, 14)) << "nothing after the name";
    EXPECT_TRUE(e2e::TextAt(image, 478, 38, "Zeit :  0.00  min", 14));
    EXPECT_TRUE(e2e::TextAt(image, 478, 55, cp437::FromUtf8("      25°C    35°C"), 14));
    EXPECT_TRUE(e2e::TextAt(image, 478, 65, "Vol.  0.00    0.00", 14));
    EXPECT_TRUE(e2e::TextAt(image, 478, 75, "V     0.00    0.00", 14));
    EXPECT_TRUE(e2e::TextAt(image, 478, 100, "Q    :     0.00", 14));
    EXPECT_TRUE(e2e::TextAt(image, 478, 115, "E    :     0.00 kJ", 14));
    EXPECT_TRUE(e2e::TextAt(image, 488, 103, "10", 14));
    EXPECT_TRUE(e2e::TextAt(image, 488, 118, "A", 14));
    // Legend: solid and centre-line samples in the legend colour.
    EXPECT_EQ(image.At(80, 463), 12);
    EXPECT_TRUE(RectHas(image, 180, 463, 220, 463, 12));
    EXPECT_TRUE(RectHas(image, 180, 463, 220, 463, 0));
    EXPECT_TRUE(e2e::TextAt(image, 105, 460, cp437::FromUtf8("25°C"), 14));
    EXPECT_TRUE(e2e::TextAt(image, 225, 460, cp437::FromUtf8("35°C"), 14));
    // Panel captions.
    EXPECT_TRUE(e2e::TextAt(image, 40, 39, "Volumen", 14));
    EXPECT_TRUE(e2e::TextAt(image, 30, 189, "Geschwindigkeit", 14));
    EXPECT_TRUE(e2e::TextAt(image, 55, 348, "Q", 14));
    EXPECT_TRUE(e2e::TextAt(image, 63, 352, "10", 14));
    EXPECT_TRUE(e2e::TextAt(image, 578, 348, "E", 14));
    EXPECT_TRUE(e2e::TextAt(image, 586, 352, "A", 14));
    EXPECT_TRUE(e2e::TextAt(image, 596, 348, "[kJ]", 14));
    for (const int y : {186, 336, 456}) {
        EXPECT_TRUE(e2e::TextAt(image, 550, y, "Zeit[min]", 14));
    }
}

TEST(FermentationCourse, RealisticCurvesAtTheirVertices) {
    // VMax 120 (35 °C at 57 min) -> volume step 15: y = 170 - 0.8 V.
    // Largest rate 7/3 -> rate step 1: y = 320 - 12 R.
    // Q10 2 in every interval -> Q10 step 1; E 52.83 kJ -> EnergyTop 60,
    // 45 pixels per decade, E at y 363 and the 58 kJ line at y 361.
    Course course;
    ShowCourse(course, e2e::kRealistic25, e2e::kRealistic35);
    const e2e::IndexedImage& image = course.image;
    EXPECT_TRUE(e2e::TextAt(image, 26, 155, " 15", 14));
    EXPECT_TRUE(e2e::TextAt(image, 26, 47, "150", 14));
    EXPECT_TRUE(e2e::TextAt(image, 26, 305, "  1", 14));
    EXPECT_TRUE(e2e::TextAt(image, 26, 197, " 10", 14));
    // 18 minutes (row 10, x 235): 25 °C 18 ml -> y 155; 35 °C 36 ml -> y 141.
    EXPECT_EQ(image.At(235, 155), 12);
    EXPECT_EQ(image.At(235, 141), 3);
    // Rates of 15 -> 18 minutes: 3.5 / 3 -> y 306; 7 / 3 -> y 292.
    EXPECT_EQ(image.At(235, 306), 12);
    EXPECT_EQ(image.At(235, 292), 3);
    // Q10 of that interval 2 -> y 424; its energy -> y 363.
    EXPECT_EQ(image.At(235, 424), 12);
    EXPECT_EQ(image.At(235, 363), 3);
    // The 58 kJ line, dotted in colour 14.
    EXPECT_TRUE(RectHas(image, 100, 361, 130, 361, 14));
    EXPECT_TRUE(RectHas(image, 100, 361, 130, 361, 0));
    EXPECT_TRUE(e2e::TextAt(image, 596, 357, " 60", 14));
}

TEST(FermentationCourse, EmptyRowIsLeftOutOfTheCurves) {
    // 25 °C: 0, 6, (empty), 18, 24; 35 °C: 0, 12, 24, 36, 48. Volume step 5.
    Course course;
    ShowCourse(course, {"0", "6", "", "18", "24"}, {"0", "12", "24", "36", "48"});
    const e2e::IndexedImage& image = course.image;
    EXPECT_EQ(image.At(85, 155), 12);
    EXPECT_EQ(image.At(135, 126), 12);
    EXPECT_TRUE(RectHas(image, 110, 139, 110, 142, 12)) << "joined straight across";
    EXPECT_FALSE(RectHas(image, 110, 143, 110, 168, 12)) << "no dip to the empty row";
    // Rate: 2 at x 85, nothing at 110, (18 - 0) / 3 = 6 at 135.
    EXPECT_EQ(image.At(85, 296), 12);
    EXPECT_EQ(image.At(135, 248), 12);
    EXPECT_FALSE(RectHas(image, 110, 280, 110, 318, 12));
}

TEST(FermentationCourse, EmptyTableScales) {
    Course course;
    ShowCourse(course, {}, {});
    const e2e::IndexedImage& image = course.image;
    for (int i = 1; i <= 10; ++i) {
        const std::string volume = Width3(5 * i);
        const std::string rate = Width3(i);
        EXPECT_TRUE(
            e2e::TextAt(image, 50 - 8 * static_cast<int>(volume.size()), 167 - 12 * i, volume, 14));
        EXPECT_TRUE(
            e2e::TextAt(image, 50 - 8 * static_cast<int>(rate.size()), 317 - 12 * i, rate, 14));
        EXPECT_TRUE(
            e2e::TextAt(image, 50 - 8 * static_cast<int>(rate.size()), 437 - 8 * i, rate, 14));
    }
    // EnergyTop 10, 80 pixels per decade: "10" at the top, ticks at
    // 440 - Trunc(log10(t) * 80): 5 at y 385, 2 at y 416; no 58 kJ line.
    EXPECT_TRUE(e2e::TextAt(image, 596, 357, " 10", 14));
    EXPECT_EQ(image.At(590, 385), 14);
    EXPECT_EQ(image.At(590, 416), 14);
    EXPECT_EQ(image.At(590, 360), 14);
    EXPECT_FALSE(RectHas(image, 80, 355, 575, 437, 14));
    // No curve shows in the upper panels.
    EXPECT_FALSE(RectHas(image, 62, 50, 586, 168, 12));
    EXPECT_FALSE(RectHas(image, 62, 200, 586, 318, 3));
}

TEST(FermentationCourse, VolumeScaleStepsAtFifty) {
    for (const auto& [value, top] : {std::pair{"49.9", " 50"}, {"50", "100"}}) {
        Course course;
        ShowCourse(course, {"0", value}, {});
        EXPECT_TRUE(e2e::TextAt(course.image, 26, 47, top, 14)) << value;
    }
}

struct EnergyCase {
    const char* d35;  // 35 °C volume after the first interval; 25 °C rises by 1
    const char* topLabel;
    int topY;    // 440 - Trunc(log10(EnergyTop) * PixelsPerDecade)
    int tenthY;  // the same for EnergyTop / 10
    bool referenceLine;
};

TEST(FermentationCourse, EnergyScaleAndReferenceLine) {
    // One interval with Q10 = D35 / 1:
    //   1.8 -> 44.8 kJ: top 50, Round(80 / 1.699) = 47 pixels per decade;
    //   2   -> 52.8 kJ: top 60, 45 pixels per decade;
    //   3.5 -> 95.5 kJ: top 100, 40 pixels per decade.
    for (const EnergyCase c : {EnergyCase{"1.8", " 50", 361, 408, false},
                               {"2", " 60", 360, 405, true},
                               {"3.5", "100", 360, 400, true}}) {
        SCOPED_TRACE(c.d35);
        Course course;
        ShowCourse(course, {"0", "1"}, {"0", c.d35});
        const e2e::IndexedImage& image = course.image;
        EXPECT_TRUE(e2e::TextAt(image, 596, c.topY - 3, c.topLabel, 14));
        EXPECT_EQ(image.At(590, c.topY), 14);
        EXPECT_EQ(image.At(590, c.tenthY), 14);
        EXPECT_NE(image.At(590, c.tenthY - 1), 14);
        // The dotted 58 kJ line only above a top of 58.
        EXPECT_EQ(RectHas(image, 80, 355, 575, 437, 14), c.referenceLine);
    }
    // At top 100 the 58 kJ line lies at 440 - Round(1.7634 * 40) = 369.
    Course course;
    ShowCourse(course, {"0", "1"}, {"0", "3.5"});
    EXPECT_TRUE(RectHas(course.image, 100, 369, 130, 369, 14));
    EXPECT_FALSE(RectHas(course.image, 100, 368, 130, 368, 14));
}

TEST(FermentationCourse, MonoDiffersOnlyInTheRoleColours) {
    Course color;
    ShowCourse(color, e2e::kRealistic25, e2e::kRealistic35);
    Course mono;
    ShowCourse(mono, e2e::kRealistic25, e2e::kRealistic35, kShowCourseMono);
    EXPECT_EQ(mono.image.palette[0], mono.image.palette[15]) << "white background";
    // Axis and frame colours become blue, the 25 °C curves take the axis
    // colour, and the legend lines turn yellow; everything else is the same.
    int differences = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (x == 60) {
                continue;  // the read-out's cursor, drawn exclusive-or over both
            }
            const int c = color.image.At(x, y);
            const int m = mono.image.At(x, y);
            if (c == m) {
                continue;
            }
            ++differences;
            const bool role = (c == 14 && m == 1) || (c == 15 && m == 1) || (c == 12 && m == 1) ||
                              (c == 12 && m == 14 && y == 463);
            const bool startText = c == 1 && m == 15 && y >= 440 && y <= 450;
            ASSERT_TRUE(role || startText) << "(" << x << ", " << y << "): " << c << " / " << m;
        }
    }
    EXPECT_GT(differences, 1000);
    EXPECT_EQ(mono.image.At(235, 155), 1) << "25 °C volume in the axis colour";
    EXPECT_EQ(mono.image.At(235, 141), 3);
    EXPECT_EQ(mono.image.At(235, 424), 12) << "Q10 stays colour 12";
    EXPECT_EQ(mono.image.At(235, 363), 3);
    EXPECT_EQ(mono.image.At(80, 463), 14);
    EXPECT_TRUE(e2e::TextAt(mono.image, 478, 38, "Zeit :  0.00  min", 14));
}

TEST(FermentationCourse, TwoOpeningsGiveTheSamePicture) {
    Course course;
    e2e::WriteSheetFile(course.dir.path, "versuch.hfe",
                        e2e::FermentationRecord(e2e::kRealistic25, e2e::kRealistic35));
    course.run = e2e::RunPlay(course.dir.path,
                              "Alt-T Enter Down Enter Esc\n"
                              "Alt-A Enter snap first Esc\n"
                              "Alt-A Enter snap second Esc Alt-X\n");
    ASSERT_EQ(course.run.exitCode, 0) << course.run.stdErr;
    const e2e::IndexedImage first = e2e::ReadSnapshotPng(course.dir.path, "first");
    const e2e::IndexedImage second = e2e::ReadSnapshotPng(course.dir.path, "second");
    ASSERT_EQ(first.width, 640);
    EXPECT_TRUE(first.pixels == second.pixels);
    EXPECT_EQ(first.palette, second.palette);
}

TEST(FermentationCourse, OddAndHugeCellsGiveASanePicture) {
    // Texts the editor cannot type. " 7" is 7, "1e1" is 10; "7 " and "3,5"
    // are no numbers and count as 0. The 60-minute reading 1e63 does not
    // widen the scale: the line to it leaves the screen almost straight up.
    std::vector<std::string> v25 = {"0", " 7", "7 ", "1e1", "3,5", "12"};
    v25.resize(21);
    v25[19] = "20";
    v25[20] = "1e63";
    Course course;
    ShowCourse(course, v25, {"0", "5"});
    const e2e::IndexedImage& image = course.image;
    // Step 5: 7 at x 85 -> y 153; row 5 left out; 10 at x 135 -> y 146;
    // row 7 left out; 12 at x 185 -> y 141; 20 at x 535 -> y 122.
    EXPECT_EQ(image.At(85, 153), 12);
    EXPECT_EQ(image.At(135, 146), 12);
    EXPECT_EQ(image.At(185, 141), 12);
    EXPECT_EQ(image.At(535, 122), 12);
    EXPECT_TRUE(RectHas(image, 535, 60, 536, 60, 12));
    EXPECT_TRUE(e2e::TextAt(image, 26, 47, " 50", 14));
    EXPECT_TRUE(e2e::TextAt(image, 553, 178, "60", 14));
}

}  // namespace
