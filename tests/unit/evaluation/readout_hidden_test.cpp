// Rebuilding a Mono 25 °C curve where it runs over the axes or the info-box
// frame, drawn in the same colour: the line between two time ticks is found
// from the pixels of it that show, and its hidden pixels at the cursor follow.
#include "evaluation/readout_hidden.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "evaluation_fixture.h"
#include "platform/graphics.h"
#include "platform/testing/key_queue_backend.h"

namespace evaluation {
namespace {

constexpr int kMonoAxis = 1;

TEST(LinePixels, AreThePixelsTheGraphicsLayerDraws) {
    platform::InstallKeyQueueBackend();
    struct Case {
        int x1, y1, x2, y2;
    };
    // Shallow and steep, in every direction, with ties of the error term.
    for (const Case c : {Case{60, 170, 85, 168},
                         {85, 168, 60, 170},
                         {10, 10, 14, 11},
                         {34, 21, 30, 20},
                         {310, 150, 335, 80},
                         {335, 80, 310, 150},
                         {460, 127, 485, 124},
                         {100, 100, 100, 40},
                         {200, 300, 225, 300},
                         {60, 440, 585, 360}}) {
        ASSERT_TRUE(platform::InitGraph());
        platform::SetColor(1);
        platform::Line(c.x1, c.y1, c.x2, c.y2);
        std::set<std::pair<int, int>> drawn;
        for (int y = 0; y < platform::kGraphHeight; ++y) {
            for (int x = 0; x < platform::kGraphWidth; ++x) {
                if (Pixel(x, y) != 0) {
                    drawn.insert({x, y});
                }
            }
        }
        std::set<std::pair<int, int>> computed;
        for (const LinePoint& p : LinePixels(c.x1, c.y1, c.x2, c.y2)) {
            computed.insert({p.x, p.y});
        }
        EXPECT_EQ(computed, drawn) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

class HiddenCurve : public ::testing::Test {
protected:
    void SetUp() override {
        platform::InstallKeyQueueBackend();
        ASSERT_TRUE(platform::InitGraph());
        // The volume panel's axes and the info box, all in colour 1 as in Mono.
        platform::SetColor(kMonoAxis);
        platform::SetLineStyle(platform::SolidLn, 0, platform::ThickWidth);
        platform::Line(60, 170, 585, 170);
        platform::Line(60, 170, 60, 50);
        platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
        platform::Rectangle(470, 22, 627, 130);
    }

    CursorColumns Find(int cx) {
        CursorColumns columns;
        columns.cx = cx;
        FindHiddenCurve(kVolumeScan, kMonoAxis, Pixel, columns);
        return columns;
    }
};

TEST_F(HiddenCurve, ACurveRisingOutOfTheBaselineIsFollowedIntoIt) {
    // From 0 at x 60 to two pixels up at x 85: rows 170 (x 60 ... 66), 169
    // (67 ... 78) and 168 (79 ... 85); only the last part shows.
    platform::MoveTo(60, 170);
    platform::LineTo(85, 168);
    platform::LineTo(110, 160);
    CursorColumns columns = Find(70);
    EXPECT_TRUE(columns.hiddenAt[169]);
    EXPECT_TRUE(columns.hiddenNext[169]);
    columns = Find(78);
    EXPECT_TRUE(columns.hiddenAt[169]);
    EXPECT_FALSE(columns.hiddenNext[169]);  // x 79 is on row 168, which shows
    columns = Find(64);
    EXPECT_FALSE(columns.hiddenAt[169]);  // rows 170 only: below the scanned rows
    EXPECT_FALSE(columns.hiddenNext[169]);
}

TEST_F(HiddenCurve, TheStartHiddenInTheValueAxisIsFound) {
    // A start at 20 ml (y 146 with 5 per tick) lies in the axis columns 59 ... 61.
    platform::MoveTo(60, 146);
    platform::LineTo(85, 140);
    const CursorColumns columns = Find(60);
    EXPECT_TRUE(columns.hiddenAt[146]);
    int marked = 0;
    for (int y = 0; y < kScreenRows; ++y) {
        marked += (columns.hiddenAt[static_cast<std::size_t>(y)] ? 1 : 0) +
                  (columns.hiddenNext[static_cast<std::size_t>(y)] ? 1 : 0);
    }
    EXPECT_EQ(marked, 2);  // (60, 146) and (61, 146)
    EXPECT_TRUE(columns.hiddenNext[146]);
}

TEST_F(HiddenCurve, ACrossingOfTheInfoBoxFrameIsFound) {
    platform::MoveTo(460, 127);
    platform::LineTo(485, 124);
    // The line crosses the frame's left edge at x 470.
    int row = -1;
    for (const LinePoint& p : LinePixels(460, 127, 485, 124)) {
        if (p.x == 470) {
            row = p.y;
        }
    }
    ASSERT_GE(row, 0);
    const CursorColumns columns = Find(469);
    EXPECT_TRUE(columns.hiddenNext[static_cast<std::size_t>(row)]);
}

TEST_F(HiddenCurve, NothingIsMarkedWhereNoneOfTheCurveShows) {
    // Wholly inside the baseline, and no curve at all beyond it.
    platform::MoveTo(60, 170);
    platform::LineTo(85, 169);
    for (const int cx : {70, 300}) {
        const CursorColumns columns = Find(cx);
        for (int y = 0; y < kScreenRows; ++y) {
            EXPECT_FALSE(columns.hiddenAt[static_cast<std::size_t>(y)]) << cx << ", " << y;
            EXPECT_FALSE(columns.hiddenNext[static_cast<std::size_t>(y)]) << cx << ", " << y;
        }
    }
}

}  // namespace
}  // namespace evaluation
