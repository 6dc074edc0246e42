// The xy plot as the user gets to it: a prepared xy table is opened from the
// file list, its editor is left with Esc, and "xy-Darst. " is chosen in the
// Auswertung menu. Labels are read back from the snapshot by their glyphs;
// points are checked at the pixels worked out by hand from the cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/glyph_reader.h"
#include "e2e/support/sheet_fixture.h"

namespace {

constexpr const char* kToPlot =
    "Alt-T Down Enter Down Enter Esc  # the xy table, through its editor\n"
    "Alt-A Down Enter                 # xy-Darst.\n";

struct Cell {
    int column, row;
    std::string text;
};

struct Plot {
    e2e::TempDir dir;
    e2e::RunResult run;
    e2e::IndexedImage image;
};

// Writes the xy table, opens the plot, takes the snapshot "plot" and ends.
void ShowPlot(Plot& plot, const std::vector<Cell>& cells, bool mono = false,
              const std::string& after = "Esc Alt-X") {
    std::string record = e2e::EmptySheetRecord();
    e2e::PutSheetCell(record, 1, 1, "0");
    e2e::PutSheetCell(record, 1, 2, "0");
    for (const Cell& cell : cells) {
        e2e::PutSheetCell(record, cell.column, cell.row, cell.text);
    }
    e2e::WriteSheetFile(plot.dir.path, "daten.tb1", record);
    const std::string script =
        std::string(mono ? "Alt-O Down Enter\n" : "") + kToPlot + "snap plot\n" + after + "\n";
    plot.run = e2e::RunPlay(plot.dir.path, script);
    ASSERT_EQ(plot.run.exitCode, 0) << plot.run.stdErr;
    plot.image = e2e::ReadSnapshotPng(plot.dir.path, "plot");
}

constexpr int kAxis = 14;    // Color mode
constexpr int kLegend = 12;  // Color mode

std::string XLabel(const Plot& plot, int i, const std::string& expected) {
    return e2e::ReadGlyphs(e2e::ImagePixels{plot.image}, 53 + 45 * i, 178,
                           static_cast<int>(expected.size()), kAxis);
}

// The y labels end at x 49: right-aligned to 50, four cells read.
std::string YLabel(const Plot& plot, int i) {
    return e2e::ReadRightAligned(e2e::ImagePixels{plot.image}, 50, 167 - 12 * i, 4, kAxis);
}

struct StepCase {
    const char* what;
    std::vector<Cell> cells;
    std::vector<std::string> xLabels;  // ticks 1, 2, 10
    std::vector<std::string> yLabels;  // ticks 1, 2, 10
};

TEST(XyPlotE2E, TicksAndLabelsFollowTheAxisMaxima) {
    const std::vector<StepCase> cases = {
        {"empty table", {}, {"0.1", "0.2", "1.0"}, {"0.1", "0.2", "1.0"}},
        {"x 7, y 9.5",
         {{2, 5, "7"}, {3, 6, "9.5"}},
         {"1.0", "2.0", "10.0"},
         {"1.0", "2.0", "10.0"}},
        {"x 10, y 10", {{2, 5, "10"}, {4, 6, "10"}}, {"1.0", "2.0", "10.0"}, {"1", "2", "10"}},
        // 15 becomes 16: step Round(2.05) = 2; 95 becomes 96: step 10.
        {"x 15, y 95", {{2, 5, "15"}, {6, 22, "95"}}, {"2.0", "4.0", "20.0"}, {"10", "20", "100"}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        Plot plot;
        ShowPlot(plot, c.cells);
        EXPECT_EQ(XLabel(plot, 1, c.xLabels[0]), c.xLabels[0]);
        EXPECT_EQ(XLabel(plot, 2, c.xLabels[1]), c.xLabels[1]);
        EXPECT_EQ(XLabel(plot, 10, c.xLabels[2]), c.xLabels[2]);
        EXPECT_EQ(YLabel(plot, 1), c.yLabels[0]);
        EXPECT_EQ(YLabel(plot, 2), c.yLabels[1]);
        EXPECT_EQ(YLabel(plot, 10), c.yLabels[2]);
        // Ticks below the x axis and left of the y axis.
        EXPECT_EQ(plot.image.At(60 + 45 * 4, 175), kAxis);
        EXPECT_EQ(plot.image.At(55, 170 - 12 * 7), kAxis);
    }
}

TEST(XyPlotE2E, HeadingAndAxisLetters) {
    Plot plot;
    ShowPlot(plot, {});
    const e2e::ImagePixels pixels{plot.image};
    EXPECT_EQ(e2e::ReadGlyphs(pixels, 213, 10, 22, 15), "Graphische Darstellung");
    EXPECT_EQ(e2e::ReadGlyphs(pixels, 170, 30, 14, 15), "xy-Darstellung");
    EXPECT_EQ(plot.image.At(165, 40), 15);
    EXPECT_EQ(plot.image.At(290, 40), 15);
    EXPECT_EQ(plot.image.At(291, 40), 0);
    EXPECT_EQ(e2e::ReadGlyphs(pixels, 600, 186, 1, kAxis), "x");
    EXPECT_EQ(e2e::ReadGlyphs(pixels, 40, 35, 1, kAxis), "y");
}

TEST(XyPlotE2E, PointsInTheLegendColourAndAnEmptyXOnTheYAxis) {
    for (const bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "Mono" : "Color");
        Plot plot;
        // x 1, 2, empty (0), 4 with y1 5, 8, 3, 2: step 1 on both axes.
        ShowPlot(plot,
                 {{2, 3, "1"},
                  {2, 4, "2"},
                  {2, 6, "4"},
                  {3, 3, "5"},
                  {3, 4, "8"},
                  {3, 5, "3"},
                  {3, 6, "2"}},
                 mono);
        const int curve = mono ? 1 : kLegend;
        EXPECT_EQ(plot.image.At(105, 110), curve);
        EXPECT_EQ(plot.image.At(150, 74), curve);
        EXPECT_EQ(plot.image.At(60, 134), curve);  // y 3 with an empty x, over the axis
        EXPECT_EQ(plot.image.At(240, 146), curve);
        EXPECT_EQ(plot.image.At(241, 146), 0);  // the last point ends the line
    }
}

TEST(XyPlotE2E, RowsTwentyFourAndTwentyFiveWidenOnlyTheXAxis) {
    Plot plot;
    ShowPlot(plot,
             {{2, 3, "2"}, {3, 3, "4"}, {2, 24, "15"}, {3, 24, "9"}, {2, 25, "6"}, {3, 25, "9"}});
    // x step 2 from the 15 in row 24; the y maximum stays 4 (step 1).
    EXPECT_EQ(XLabel(plot, 1, "2.0"), "2.0");
    EXPECT_EQ(YLabel(plot, 10), "10.0");
    EXPECT_EQ(plot.image.At(60 + 2 * 45 / 2, 170 - 4 * 12), kLegend);
    // The rows themselves are not plotted.
    for (int x = 61; x <= 585; ++x) {
        EXPECT_NE(plot.image.At(x, 170 - 9 * 12), kLegend) << x;
    }
}

TEST(XyPlotE2E, Y4IsSolidLikeY1AndY2Dotted) {
    std::vector<Cell> cells;
    for (int r = 3; r <= 7; ++r) {
        cells.push_back({2, r, std::to_string(r - 2)});
        cells.push_back({3, r, "2"});
        cells.push_back({4, r, "4"});
        cells.push_back({6, r, "8"});
    }
    Plot plot;
    ShowPlot(plot, cells);
    const auto drawnAlong = [&](int y) {
        int count = 0;
        for (int x = 106; x <= 284; ++x) {
            count += plot.image.At(x, y) == kLegend ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(drawnAlong(146), 179);
    EXPECT_EQ(drawnAlong(74), 179);
    EXPECT_LT(drawnAlong(122), 110);
    EXPECT_GT(drawnAlong(122), 70);
}

TEST(XyPlotE2E, TOpensTheXyEditorOnTheSameFileAndEscGoesBack) {
    for (const char* key : {"\"t\"", "Ctrl-Right"}) {
        SCOPED_TRACE(key);
        Plot plot;
        ShowPlot(plot, {{2, 3, "1"}, {3, 3, "2"}}, false,
                 std::string(key) + " snap editor Esc snap main Alt-X");
        const e2e::TextSnapshot editor = e2e::ReadTextSnapshot(plot.dir.path, "editor");
        EXPECT_EQ(editor.Text(3, 4, 5), "daten");
        EXPECT_EQ(editor.Text(57, 4, 10), "xy-Tabelle");
        EXPECT_EQ(editor.Text(3, 8, 31), "         │ 1        │ 2        ");
        const e2e::TextSnapshot main = e2e::ReadTextSnapshot(plot.dir.path, "main");
        EXPECT_EQ(main.rows[0], "  Option  Tabelle Auswertung" + std::string(45, ' ') + " Info  ");
        EXPECT_EQ(main.rows[47].find("F1-Hilfe"), std::string::npos);
    }
}

TEST(XyPlotE2E, KeysOtherThanTEscAndCtrlDLeaveThePlotAsItIs) {
    Plot plot;
    ShowPlot(plot, {{2, 3, "1"}, {3, 3, "2"}}, false, "\"x\" Right Enter snap still Esc Alt-X");
    const e2e::IndexedImage still = e2e::ReadSnapshotPng(plot.dir.path, "still");
    EXPECT_EQ(still.pixels, plot.image.pixels);
}

}  // namespace
