// The cursor read-out of the fermentation course as the user drives it: a
// prepared sheet file is opened from the file list, the editor is left with
// Esc, "Hefegärung" is chosen in the Auswertung menu, and the cursor keys
// move the read-out. The values shown are read back from the snapshots by
// their glyphs and compared with readings worked out from the sheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/readings.h"
#include "e2e/support/readout_texts.h"
#include "e2e/support/sheet_fixture.h"

namespace {

constexpr const char* kToCourse =
    "Alt-T Enter Down Enter Esc  # the file, through the editor\n"
    "Alt-A Enter                 # Hefegaerung\n";
constexpr const char* kToMono = "Alt-O Down Enter\n";
constexpr const char* kEnd = "\nEsc Alt-X\n";

std::string Repeat(const std::string& word, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += word + " ";
    }
    return out;
}

// 25 °C: 3 ml per interval up to 30 ml at 30 minutes, then no more gas;
// 35 °C: 6 ml per interval. Rates 1 and 2 ml/min (0 and 2 after 30 minutes).
std::vector<std::string> Steady25() {
    std::vector<std::string> v;
    for (int i = 0; i <= 20; ++i) {
        v.push_back(std::to_string(3 * (i < 10 ? i : 10)));
    }
    return v;
}
std::vector<std::string> Steady35() {
    std::vector<std::string> v;
    for (int i = 0; i <= 20; ++i) {
        v.push_back(std::to_string(6 * i));
    }
    return v;
}

struct Course {
    e2e::TempDir dir;
    e2e::RunResult run;
};

// Writes the sheet file and runs the keys after the course has opened.
void RunCourse(Course& course, const std::vector<std::string>& v25,
               const std::vector<std::string>& v35, const std::string& keys, bool mono = false) {
    e2e::WriteSheetFile(course.dir.path, "versuch.hfe", e2e::FermentationRecord(v25, v35));
    const std::string script = std::string(mono ? kToMono : "") + kToCourse + keys + kEnd;
    course.run = e2e::RunPlay(course.dir.path, script);
    ASSERT_EQ(course.run.exitCode, 0) << course.run.stdErr;
}

e2e::ReadoutTexts Shown(const Course& course, const std::string& snap, int q10EnergyBoxColor = 1) {
    const e2e::IndexedImage image = e2e::ReadSnapshotPng(course.dir.path, snap);
    return e2e::ReadReadout(e2e::ImagePixels{image}, q10EnergyBoxColor);
}

double Number(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

TEST(CursorReadout, StartShowsTheStartingTextsAndTheCursorAtTheAxis) {
    for (const bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "Mono" : "Color");
        // Readings up to 30 minutes only, so that no curve crosses the info box.
        const std::vector<std::string> v25(e2e::kRealistic25.begin(),
                                           e2e::kRealistic25.begin() + 11);
        const std::vector<std::string> v35(e2e::kRealistic35.begin(),
                                           e2e::kRealistic35.begin() + 11);
        Course course;
        RunCourse(course, v25, v35, "snap start", mono);
        const int background = mono ? 15 : 1;
        const e2e::ReadoutTexts shown = Shown(course, "start", background);
        EXPECT_EQ(shown.boxVol25, "0");
        EXPECT_EQ(shown.boxVol35, "0");
        EXPECT_EQ(shown.boxRate25, "0.0");
        EXPECT_EQ(shown.boxRate35, "0.0");
        EXPECT_EQ(shown.boxQ10, "0.0");
        EXPECT_EQ(shown.boxEnergy, "0");
        for (const std::string& field : {shown.time, shown.vol25, shown.vol35, shown.rate25,
                                         shown.rate35, shown.q10, shown.energy}) {
            EXPECT_EQ(field, "0.00");
        }
        // The dashed XOR cursor over the value axes at x 60 cuts gaps into them.
        const e2e::IndexedImage image = e2e::ReadSnapshotPng(course.dir.path, "start");
        int gaps = 0;
        for (int y = 50; y <= 168; ++y) {
            gaps += image.At(60, y) == 0 ? 1 : 0;
            EXPECT_NE(image.At(59, y), 0) << y;
        }
        EXPECT_GT(gaps, 60);
        EXPECT_LT(gaps, 90);
    }
}

TEST(CursorReadout, KeysMoveTheCursorAndTheTimeFollows) {
    Course course;
    RunCourse(course, e2e::kRealistic25, e2e::kRealistic35,
              "Right snap k1\n"
              "\"M\" snap k2         # M is 77, the scan code of Right\n"
              "PgUp snap k3\n"
              "\"I\" snap k4         # I is PgUp's 73\n"
              "\"K\" snap k5         # K is Left's 75\n"
              "Left snap k6\n"
              "\"Q\" snap k7         # Q is PgDn's 81\n"
              "PgDn snap k8\n"
              "Right Right PgDn snap k9  # PgDn at 62 stops at 60\n");
    const std::vector<std::string> times = {"0.12", "0.24", "0.84", "1.44", "1.32",
                                            "1.20", "0.60", "0.00", "0.00"};
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_EQ(Shown(course, "k" + std::to_string(i + 1)).time, times[i]) << "snap k" << i + 1;
    }
    // After the moves the boxes show read-outs: at x 60 the 25 °C volume
    // curve starts on the baseline, so 0.
    EXPECT_EQ(Shown(course, "k9").vol25, "0.00");
}

TEST(CursorReadout, RightAtTheEndOfTheAxisStaysThere) {
    Course course;
    RunCourse(course, e2e::kRealistic25, e2e::kRealistic35,
              Repeat("PgUp", 105) + "snap end Right snap again");
    EXPECT_EQ(Shown(course, "end").time, "63.00");
    EXPECT_EQ(Shown(course, "again").time, "63.00");
    const e2e::IndexedImage end = e2e::ReadSnapshotPng(course.dir.path, "end");
    const e2e::IndexedImage again = e2e::ReadSnapshotPng(course.dir.path, "again");
    EXPECT_EQ(end.pixels, again.pixels);
    // The cursor is at x 585: dashes in the axis colour over the empty rate
    // panel there, none beside it.
    int dashes = 0;
    for (int y = 200; y <= 290; ++y) {
        dashes += again.At(585, y) == 14 ? 1 : 0;
        EXPECT_NE(again.At(586, y), 14) << y;
        EXPECT_NE(again.At(584, y), 14) << y;
    }
    EXPECT_GT(dashes, 45);
}

// At a curve point the read-out shows the sheet's value, within the value of
// one pixel: 150 / 120 ml for the volumes and 10 / 120 ml/min for the rates.
TEST(CursorReadout, AtACurvePointTheValueIsTheSheetsValue) {
    for (const bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "Mono" : "Color");
        Course course;
        // Points of rows 7, 13 and 19 at x 160, 310 and 460.
        RunCourse(course, e2e::kRealistic25, e2e::kRealistic35,
                  Repeat("PgUp", 20) + "snap r7 " + Repeat("PgUp", 30) + "snap r13 " +
                      Repeat("PgUp", 30) + "snap r19",
                  mono);
        for (const int row : {7, 13, 19}) {
            SCOPED_TRACE("row " + std::to_string(row));
            const e2e::ReadoutTexts shown = Shown(course, "r" + std::to_string(row));
            const auto at = [](const std::vector<std::string>& v, int r) {
                return std::strtod(v[static_cast<std::size_t>(r - 3)].c_str(), nullptr);
            };
            const double v25 = at(e2e::kRealistic25, row);
            const double v35 = at(e2e::kRealistic35, row);
            const double r25 = (v25 - at(e2e::kRealistic25, row - 1)) / 3.0;
            const double r35 = (v35 - at(e2e::kRealistic35, row - 1)) / 3.0;
            EXPECT_NEAR(Number(shown.vol25), v25, 150.0 / 120.0 + 0.005);
            EXPECT_NEAR(Number(shown.vol35), v35, 150.0 / 120.0 + 0.005);
            EXPECT_NEAR(Number(shown.rate25), r25, 10.0 / 120.0 + 0.005);
            EXPECT_NEAR(Number(shown.rate35), r35, 10.0 / 120.0 + 0.005);
            EXPECT_NEAR(Number(shown.boxVol25), v25, 150.0 / 120.0 + 0.5);
            EXPECT_NEAR(Number(shown.boxRate35), r35, 10.0 / 120.0 + 0.05);
        }
    }
}

TEST(CursorReadout, APointAtThePanelTopReadsTheTopValue) {
    // 49.9 ml keeps the scale at 5 per tick (top 50) and lies at y 50.
    std::vector<std::string> v25(21, "49.9");
    v25[0] = "0";
    Course course;
    RunCourse(course, v25, {}, Repeat("PgUp", 40) + "snap top");
    const e2e::ReadoutTexts shown = Shown(course, "top");
    EXPECT_EQ(shown.vol25, "50.00");
    EXPECT_EQ(shown.boxVol25, "50");
    EXPECT_EQ(shown.vol35, "0.00");
}

TEST(CursorReadout, Q10AndEnergyFromTheTwoRates) {
    for (const bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "Mono" : "Color");
        Course course;
        // x 185 (15 minutes) and x 435 (45 minutes).
        RunCourse(course, Steady25(), Steady35(),
                  Repeat("PgUp", 25) + "snap m15 " + Repeat("PgUp", 50) + "snap m45", mono);
        // Rates 1 and 2: Q10 2, E = 175.491 lg 2 = 52.83 kJ.
        const e2e::ReadoutTexts m15 = Shown(course, "m15");
        EXPECT_EQ(m15.rate25, "1.00");
        EXPECT_EQ(m15.rate35, "2.00");
        EXPECT_EQ(m15.q10, "2.00");
        EXPECT_EQ(m15.energy, "52.83");
        EXPECT_EQ(m15.boxQ10, "2.0");
        EXPECT_EQ(m15.boxEnergy, "53");
        // The 25 °C rate lies on the baseline: it reads 0, and so do Q10 and E.
        const e2e::ReadoutTexts m45 = Shown(course, "m45");
        EXPECT_EQ(m45.rate25, "0.00");
        EXPECT_EQ(m45.rate35, "2.00");
        EXPECT_EQ(m45.q10, "0.00");
        EXPECT_EQ(m45.energy, "0.00");
        EXPECT_EQ(m45.boxQ10, "0.0");
        EXPECT_EQ(m45.boxEnergy, "0");
        EXPECT_EQ(m45.vol25, "30.00");
        EXPECT_EQ(m45.vol35, "90.00");
    }
}

TEST(CursorReadout, MonoShowsWhatColorShows) {
    // Places along the whole axis: the start, the first rise out of the
    // baseline, curve points, the info box's frame at x 470 and the fields.
    const std::vector<int> places = {61,  65,  72,  85,  110, 160, 230, 310,
                                     335, 420, 469, 470, 500, 535, 560, 585};
    std::string keys;
    int cx = 60;
    for (const int place : places) {
        keys += Repeat("PgUp", (place - cx) / 5) + Repeat("Right", (place - cx) % 5) + "snap x" +
                std::to_string(place) + "\n";
        cx = place;
    }
    Course color;
    Course mono;
    RunCourse(color, e2e::kRealistic25, e2e::kRealistic35, keys);
    RunCourse(mono, e2e::kRealistic25, e2e::kRealistic35, keys, true);
    int nonZero = 0;
    for (const int place : places) {
        const std::string snap = "x" + std::to_string(place);
        const e2e::ReadoutTexts inColor = Shown(color, snap);
        EXPECT_EQ(Shown(mono, snap), inColor) << "x " << place;
        nonZero += inColor.vol25 != "0.00" ? 1 : 0;
    }
    EXPECT_GT(nonZero, 10);
}

TEST(CursorReadout, TOpensTheEditorOnTheSameFileAndEscGoesBack) {
    for (const char* key : {"\"t\"", "Ctrl-Right"}) {
        SCOPED_TRACE(key);
        Course course;
        RunCourse(course, e2e::kRealistic25, e2e::kRealistic35,
                  std::string("PgUp ") + key + " snap editor Esc snap main");
        const e2e::TextSnapshot editor = e2e::ReadTextSnapshot(course.dir.path, "editor");
        // The fermentation editor: file name and title above its frame.
        EXPECT_EQ(editor.Text(13, 8, 7), "versuch");
        EXPECT_EQ(editor.Text(34, 8, 10), "Hefegärung");
        EXPECT_EQ(editor.Text(13, 35, 8), "F1-Hilfe");
        EXPECT_EQ(editor.Text(13, 13, 31), "03       │ 1.5      │ 3        ");
        const e2e::TextSnapshot main = e2e::ReadTextSnapshot(course.dir.path, "main");
        EXPECT_EQ(main.rows[0], "  Option  Tabelle Auswertung" + std::string(45, ' ') + " Info  ");
        EXPECT_EQ(main.rows[34].find("F1-Hilfe"), std::string::npos);  // the editor is gone
    }
}

// A practical with late, high readings: 25 °C 0, 1.5, 3.5, then 4 ml an
// interval to 75.5 ml; 35 °C 0, 3, 10, then 7.5 ml an interval to 145 ml.
// At 60 minutes both curves end under the cursor and in the info box.
std::vector<std::string> Up(const std::string& first, double from, double step) {
    std::vector<std::string> v = {"0", first};
    for (int i = 0; i < 19; ++i) {
        v.push_back(std::to_string(from + step * i));
    }
    return v;
}

TEST(CursorReadout, SixtyMinutesInBothModesOfTheReadout) {
    e2e::TempDir dir;
    e2e::WriteSheetFile(dir.path, "versuch.hfe",
                        e2e::FermentationRecord(Up("1.5", 3.5, 4), Up("3", 10, 7.5)));
    struct Case {
        bool exact;
        std::string time, vol25, vol35, rate25, rate35, q10, energy;
    };
    // Pixels: 75.5 ml lies at row Trunc(170 - 75.5 x 12 / 15) = 109, read as
    // 150 x 61 / 120 = 76.25; the rates 4 / 3 and 7.5 / 3 at 1 ml/min a tick
    // fall on whole rows. Table: the readings themselves. Q10 1.875 and E
    // 175.491 x log10(1.875) = 47.91 kJ in both.
    const Case cases[] = {
        {false, "60.00", "76.25", "145.00", "1.33", "2.50", "1.88", "47.91"},
        {true, "60.00", "75.50", "145.00", "1.33", "2.50", "1.88", "47.91"},
    };
    for (const Case& c : cases) {
        const std::string out = c.exact ? "exact60.png" : "pixel60.png";
        std::vector<std::string> args = {"render",   "versuch.hfe", "--evaluation", "course",
                                         "--cursor", "60",          "--out",        out};
        if (c.exact) {
            args.push_back("--exact");
        }
        const e2e::RunResult run = e2e::RunProgram(dir.path, args);
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const e2e::IndexedImage image = e2e::ReadPng(dir.path / out);
        const e2e::ReadoutTexts shown = e2e::ReadReadout(e2e::ImagePixels{image});
        SCOPED_TRACE(c.exact ? "Tabelle" : "Pixel");
        EXPECT_EQ(shown.time, c.time);
        EXPECT_EQ(shown.vol25, c.vol25);
        EXPECT_EQ(shown.vol35, c.vol35);
        EXPECT_EQ(shown.rate25, c.rate25);
        EXPECT_EQ(shown.rate35, c.rate35);
        EXPECT_EQ(shown.q10, c.q10);
        EXPECT_EQ(shown.energy, c.energy);
        EXPECT_EQ(e2e::ReadRightAligned(e2e::ImagePixels{image}, 156, 30, 7, 14),
                  c.exact ? "Tabelle" : "");
    }
    EXPECT_EQ(e2e::RunProgram(dir.path, {"render", "versuch.hfe", "--evaluation", "course",
                                         "--exact", "--out", "x.png"})
                  .exitCode,
              2)
        << "--exact needs --cursor";
}

// render --exact and export --results give the same numbers at the end of
// the intervals, here with a gap at 21 minutes (25 °C) and a falling volume
// at 36 minutes (35 °C) as well.
TEST(CursorReadout, ExactReadoutAgreesWithTheResultsCsv) {
    e2e::TempDir dir;
    std::vector<std::string> v25 = Up("1.5", 3.5, 4);
    std::vector<std::string> v35 = Up("3", 10, 7.5);
    v25[7] = "";
    v35[12] = "60";
    e2e::WriteSheetFile(dir.path, "versuch.hfe", e2e::FermentationRecord(v25, v35));
    const e2e::RunResult csv = e2e::RunProgram(dir.path, {"export", "versuch.hfe", "--results"});
    ASSERT_EQ(csv.exitCode, 0) << csv.stdErr;
    std::vector<std::vector<std::string>> lines;
    std::size_t start = csv.stdOut.find("\r\n") + 2;  // after the header
    for (std::size_t end = csv.stdOut.find("\r\n", start); end != std::string::npos;
         start = end + 2, end = csv.stdOut.find("\r\n", start)) {
        std::vector<std::string> fields(1);
        for (const char ch : csv.stdOut.substr(start, end - start)) {
            if (ch == ',') {
                fields.emplace_back();
            } else {
                fields.back() += ch;
            }
        }
        lines.push_back(fields);
    }
    ASSERT_EQ(lines.size(), 20u);
    for (const int minutes : {3, 21, 24, 36, 39, 60}) {
        SCOPED_TRACE(minutes);
        const std::vector<std::string>& line = lines[static_cast<std::size_t>(minutes / 3 - 1)];
        ASSERT_EQ(line.size(), 7u);
        const std::string out = "at" + std::to_string(minutes) + ".png";
        const e2e::RunResult run = e2e::RunProgram(
            dir.path, {"render", "versuch.hfe", "--evaluation", "course", "--cursor",
                       std::to_string(minutes), "--exact", "--out", out});
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const e2e::IndexedImage image = e2e::ReadPng(dir.path / out);
        const e2e::ReadoutTexts shown = e2e::ReadReadout(e2e::ImagePixels{image});
        const std::string fields[] = {shown.vol25,  shown.vol35, shown.rate25,
                                      shown.rate35, shown.q10,   shown.energy};
        for (std::size_t i = 0; i < 6; ++i) {
            // An empty field of the CSV is a value that cannot be computed, and
            // a falling volume's negative rate one that the course leaves
            // out: the read-out shows the line joining across it instead.
            // Every other value the read-out shows to 2 decimals.
            if (!line[i + 1].empty() && Number(line[i + 1]) >= 0.0) {
                EXPECT_NEAR(Number(fields[i]), Number(line[i + 1]), 0.005 + 1e-9)
                    << "field " << i << ": " << fields[i] << " for " << line[i + 1];
            }
        }
    }
}

}  // namespace
