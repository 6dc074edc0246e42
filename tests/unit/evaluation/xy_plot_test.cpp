// The xy plot drawn into the pixel buffer and read back: heading, axes, the
// tick labels of each step, the series' points and line styles, and the key
// loop with Ctrl-D, "t" and Esc.
#include "evaluation/xy_plot.h"
#include "evaluation_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "../../e2e/support/glyph_reader.h"
#include "evaluation/evaluation_colors.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/testing/key_queue_backend.h"
#include "sheet/sheet.h"
#include "support/key_names.h"

namespace evaluation {
namespace {

const std::string kEsc = test_keys::Key("Esc");
const std::string kCtrlD = test_keys::Key("Ctrl-D");
const std::string kCtrlRight = test_keys::Key("Ctrl-Right");

// A cell per {column, row, text}.
struct CellText {
    int column, row;
    const char* text;
};

sheet::Sheet XySheet(const std::vector<CellText>& cells) {
    sheet::Sheet s;
    sheet::InitSheet(s, sheet::SheetKind::Xy);
    for (const CellText& cell : cells) {
        sheet::SetCell(s, cell.column, cell.row, cell.text);
    }
    return s;
}

class XyPlotTest : public ::testing::Test {
protected:
    void Plot(const sheet::Sheet& sheet, std::uint8_t colorMode = kColor,
              std::string_view keys = kEsc, std::uint8_t entryKey = platform::key::kEnter) {
        platform::InstallKeyQueueBackend();
        colors = ColorsFor(colorMode);
        ASSERT_TRUE(platform::InitGraph());
        platform::SetBkColor(colors.BackgroundColor);
        platform::PushKeys(keys);
        lastKey = entryKey;
        XyPlot(sheet, colors, colorMode, lastKey);
    }
    // The label of x tick i, read over as many cells as expected.
    std::string XLabel(int i, std::size_t length) const {
        return e2e::ReadGlyphs(Pixel, 53 + 45 * i, 178, static_cast<int>(length), colors.AxisColor);
    }
    // The label of y tick i, which ends at x 49.
    std::string YLabel(int i) const {
        return e2e::ReadRightAligned(Pixel, 50, 167 - 12 * i, 5, colors.AxisColor);
    }

    EvaluationColors colors;
    std::uint8_t lastKey = 0;
};

TEST_F(XyPlotTest, HeadingAndThickAxes) {
    for (const std::uint8_t mode : {kColor, kMono}) {
        Plot(XySheet({}), mode);
        EXPECT_EQ(e2e::ReadGlyphs(Pixel, 170, 30, 14, colors.FrameColor), "xy-Darstellung");
        EXPECT_EQ(Pixel(165, 40), colors.FrameColor);
        EXPECT_EQ(Pixel(290, 40), colors.FrameColor);
        for (const int y : {169, 170, 171}) {
            EXPECT_EQ(Pixel(585, y), colors.AxisColor);
        }
        EXPECT_EQ(Pixel(586, 170), 0);
        for (const int x : {59, 60, 61}) {
            EXPECT_EQ(Pixel(x, 50), colors.AxisColor);
        }
        EXPECT_EQ(Pixel(60, 49), 0);
        EXPECT_EQ(Pixel(60 + 45 * 3, 175), colors.AxisColor);  // x tick
        EXPECT_EQ(Pixel(55, 170 - 12 * 4), colors.AxisColor);  // y tick
        EXPECT_EQ(e2e::ReadGlyphs(Pixel, 600, 186, 1, colors.AxisColor), "x");
        EXPECT_EQ(e2e::ReadGlyphs(Pixel, 40, 35, 1, colors.AxisColor), "y");
    }
}

TEST_F(XyPlotTest, XLabelsFollowTheStep) {
    struct XCase {
        const char* xmax;
        std::vector<std::string> labels;  // ticks 1, 2 and 10
    };
    for (const XCase& c : {XCase{"", {"0.1", "0.2", "1.0"}},
                           {"1", {"0.1", "0.2", "1.0"}},
                           {"7", {"1.0", "2.0", "10.0"}},
                           {"10", {"1.0", "2.0", "10.0"}},
                           {"15", {"2.0", "4.0", "20.0"}}}) {
        SCOPED_TRACE(c.xmax);
        Plot(XySheet({{2, 7, c.xmax}}));
        EXPECT_EQ(XLabel(1, c.labels[0].size()), c.labels[0]);
        EXPECT_EQ(XLabel(2, c.labels[1].size()), c.labels[1]);
        EXPECT_EQ(XLabel(10, c.labels[2].size()), c.labels[2]);
    }
}

TEST_F(XyPlotTest, YLabelsFollowTheStepAndEndAtX49) {
    struct YCase {
        CellText cell;
        std::vector<std::string> labels;  // ticks 1, 5 and 10
    };
    for (const YCase& c : {YCase{{3, 3, ""}, {"0.1", "0.5", "1.0"}},
                           {{3, 3, "9.5"}, {"1.0", "5.0", "10.0"}},
                           {{4, 12, "10"}, {"1", "5", "10"}},
                           {{6, 22, "95"}, {"10", "50", "100"}},
                           {{5, 4, "0.5"}, {"0.1", "0.5", "1.0"}}}) {
        SCOPED_TRACE(c.cell.text);
        Plot(XySheet({c.cell}));
        EXPECT_EQ(YLabel(1), c.labels[0]);
        EXPECT_EQ(YLabel(5), c.labels[1]);
        EXPECT_EQ(YLabel(10), c.labels[2]);
    }
}

TEST_F(XyPlotTest, PointsLieAtTheirValuesInTheLegendColour) {
    // x 1, 2, 3 with y1 5, 8, 2: step 1 on both axes.
    const sheet::Sheet sheet =
        XySheet({{2, 3, "1"}, {2, 4, "2"}, {2, 5, "3"}, {3, 3, "5"}, {3, 4, "8"}, {3, 5, "2"}});
    for (const std::uint8_t mode : {kColor, kMono}) {
        SCOPED_TRACE(mode == kColor ? "Color" : "Mono");
        Plot(sheet, mode);
        const int curve = mode == kColor ? colors.LegendColor : colors.AxisColor;
        EXPECT_EQ(Pixel(105, 110), curve);
        EXPECT_EQ(Pixel(150, 74), curve);
        EXPECT_EQ(Pixel(195, 146), curve);
        EXPECT_EQ(Pixel(196, 146), 0);  // the line ends at its last point
        // On the way from the origin, at x 82.5 in row 140.
        EXPECT_TRUE(Pixel(82, 140) == curve || Pixel(83, 140) == curve);
    }
}

TEST_F(XyPlotTest, AnEmptyXCellPlotsOnTheYAxis) {
    Plot(XySheet({{3, 3, "4"}, {3, 4, "0"}, {2, 5, "2"}, {3, 5, "6"}}));
    EXPECT_EQ(Pixel(60, 170 - 4 * 12), colors.LegendColor);  // over the thick axis
    EXPECT_EQ(Pixel(150, 170 - 6 * 12), colors.LegendColor);
}

TEST_F(XyPlotTest, RowsBelowTwentyThreeAreNotPlottedButWidenTheXAxis) {
    Plot(XySheet({{2, 3, "4"}, {3, 3, "2"}, {2, 24, "15"}, {3, 24, "6"}, {2, 25, "3"}}));
    // x 15 in row 24: step 2. y 6 in row 24 neither counts nor is drawn.
    EXPECT_EQ(XLabel(1, 3), "2.0");
    EXPECT_EQ(YLabel(10), "10.0");  // y maximum 2: step 1
    EXPECT_EQ(Pixel(60 + 4 * 45 / 2, 170 - 2 * 12), colors.LegendColor);
    EXPECT_NE(Pixel(60 + 15 * 45 / 2, 170 - 6 * 12), colors.LegendColor);
}

TEST_F(XyPlotTest, SeriesLineStylesAndY4SolidLikeY1) {
    // Four flat series at y 2, 4, 6 and 8 over x 1 ... 5.
    std::vector<CellText> cells;
    const char* xs[] = {"1", "2", "3", "4", "5"};
    for (int r = 0; r < 5; ++r) {
        cells.push_back({2, 3 + r, xs[r]});
        cells.push_back({3, 3 + r, "2"});
        cells.push_back({4, 3 + r, "4"});
        cells.push_back({5, 3 + r, "6"});
        cells.push_back({6, 3 + r, "8"});
    }
    Plot(XySheet(cells));
    const auto drawnAlong = [&](int y) {
        int count = 0;
        for (int x = 106; x <= 284; ++x) {
            count += Pixel(x, y) == colors.LegendColor ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(drawnAlong(170 - 2 * 12), 179);  // y1 solid
    EXPECT_EQ(drawnAlong(170 - 8 * 12), 179);  // y4 solid too
    const int dotted = drawnAlong(170 - 4 * 12);
    const int centre = drawnAlong(170 - 6 * 12);
    EXPECT_GT(dotted, 75);  // 2 of every 4 pixels
    EXPECT_LT(dotted, 105);
    EXPECT_GT(centre, 100);  // 10 of every 16 pixels
    EXPECT_LT(centre, 125);
}

TEST_F(XyPlotTest, HugeValuesAreHeldAtTheCoordinateRange) {
    // y 1e9 in row 23 is plotted but not in the y maximum; x -1e9 far left.
    Plot(XySheet({{2, 3, "1"},
                  {3, 3, "1"},
                  {2, 23, "1"},
                  {3, 23, "1000000000"},
                  {2, 10, "-1000000000"},
                  {4, 10, "3"}}));
    EXPECT_EQ(lastKey, platform::key::kEsc);
    // The line to the clamped point still leaves the first point upward.
    EXPECT_EQ(Pixel(510, 170 - 12 * 10), colors.LegendColor);
}

TEST_F(XyPlotTest, KeyLoopEndsOnTOrEscAndPrintsOnCtrlD) {
    struct KeyCase {
        std::string keys;
        std::uint8_t lastKey;
        std::size_t pending;
    };
    // A plain "t" has Ctrl-Right's scan code as its character code.
    for (const KeyCase& c : {KeyCase{kEsc, platform::key::kEsc, 0},
                             {"t", platform::key::kCtrlRight, 0},
                             {kCtrlRight, platform::key::kCtrlRight, 0},
                             {"ab" + kEsc, platform::key::kEsc, 0},
                             {"t" + kEsc, platform::key::kCtrlRight, 1}}) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        Plot(XySheet({}), kColor, c.keys);
        EXPECT_EQ(lastKey, c.lastKey);
        EXPECT_EQ(platform::PendingKeys(), c.pending);
    }
    // The key in force is tested also when no key was read: here the one
    // that opened the plot.
    Plot(XySheet({}), kColor, "", platform::key::kCtrlRight);
    EXPECT_EQ(lastKey, platform::key::kCtrlRight);
}

TEST_F(XyPlotTest, CtrlDPrintsThenThePlotStays) {
    const std::string path = ::testing::TempDir() + "xy_plot_test_printer.bin";
    std::remove(path.c_str());
    platform::ConfigurePrinter(path);
    // The blank after Ctrl-D ends the hardcopy after one stripe.
    Plot(XySheet({}), kColor, kCtrlD + " " + kEsc);
    platform::ConfigurePrinter("");
    EXPECT_EQ(lastKey, platform::key::kEsc);
    std::ifstream in(path, std::ios::binary);
    const std::string printed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(printed.size(), 7u + 655u);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace evaluation
