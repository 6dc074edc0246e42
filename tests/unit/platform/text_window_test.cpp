/*
 * Checks the text window: which rectangles are accepted, how cursor positions relate to it, how
 * colours are stored, and what ClrScr and TextMode reset. Window, cursor, colours and cells are
 * state shared by the whole process, so SetUp installs a backend and sets the 50-row mode before
 * each test. WhereX and WhereY count from the window's corner, CursorColumn and CursorRow from the
 * screen's.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/device.h"
#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"

namespace platform {
namespace {

class TextWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallKeyQueueBackend();
        TextMode(kMode50);
    }
};

TEST_F(TextWindowTest, WindowNotWhollyOnScreenOrInvertedIsIgnored) {
    // A mode and a rectangle that this mode must refuse, for example row 26 on the 25-row screen.
    struct Case {
        int mode;
        WindowRect rect;
    };
    const Case cases[] = {
        {kMode50, {0, 1, 10, 10}}, {kMode50, {1, 0, 10, 10}},   {kMode50, {70, 1, 81, 10}},
        {kMode50, {1, 1, 80, 51}}, {kMode25, {1, 20, 80, 26}},  {kMode50, {10, 5, 9, 6}},
        {kMode50, {10, 6, 12, 5}}, {kMode50, {-3, -3, -1, -1}},
    };
    for (const Case& c : cases) {
        TextMode(c.mode);
        // A window and a cursor position that differ from the defaults, so that a refused call
        // which still reset either of them would show.
        Window(20, 10, 40, 15);
        GotoXY(4, 3);
        Window(c.rect.x1, c.rect.y1, c.rect.x2, c.rect.y2);
        EXPECT_EQ(CurrentWindow(), (WindowRect{20, 10, 40, 15}))
            << c.rect.x1 << "," << c.rect.y1 << "," << c.rect.x2 << "," << c.rect.y2;
        EXPECT_EQ(WhereX(), 4);
        EXPECT_EQ(WhereY(), 3);
    }
}

TEST_F(TextWindowTest, WindowPutsTheCursorAtItsTopLeft) {
    GotoXY(30, 30);
    Window(5, 5, 5, 5);  // a single cell is a window too
    EXPECT_EQ(CurrentWindow(), (WindowRect{5, 5, 5, 5}));
    EXPECT_EQ(CursorColumn(), 5);
    EXPECT_EQ(CursorRow(), 5);
    Window(1, 30, 80, 50);
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 1);
    EXPECT_EQ(CursorRow(), 30);
}

TEST_F(TextWindowTest, ThirtyRowsFitOnlyTheFiftyLineScreen) {
    TextMode(kMode25);
    Window(1, 30, 80, 40);
    // The refused call leaves the full-screen window that TextMode has set.
    EXPECT_EQ(CurrentWindow(), (WindowRect{1, 1, 80, 25}));
    TextMode(kMode50);
    Window(1, 30, 80, 40);
    EXPECT_EQ(CurrentWindow(), (WindowRect{1, 30, 80, 40}));
}

TEST_F(TextWindowTest, GotoXYIsWindowRelativeAndIgnoresOutsidePositions) {
    // Five columns by three rows, so x = 6 and y = 4 are the first positions outside.
    Window(10, 5, 14, 7);
    GotoXY(2, 2);
    for (const auto& [x, y] : {std::pair{0, 1}, {1, 0}, {6, 1}, {1, 4}, {-1, 2}, {6, 4}}) {
        GotoXY(x, y);
        EXPECT_EQ(WhereX(), 2) << x << "," << y;
        EXPECT_EQ(WhereY(), 2) << x << "," << y;
    }
    GotoXY(5, 3);
    // Window column 5 is 10 + 5 - 1 = 14 on the screen, and row 3 is 5 + 3 - 1 = 7.
    EXPECT_EQ(CursorColumn(), 14);
    EXPECT_EQ(CursorRow(), 7);
    GotoXY(1, 1);
    EXPECT_EQ(CursorColumn(), 10);
    EXPECT_EQ(CursorRow(), 5);
}

TEST_F(TextWindowTest, BackgroundUsesOnlyTheLowThreeBits) {
    // 14 is 1110 in binary, and its low three bits give 6. The text colour keeps all four bits, as
    // 15 shows.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {7, 7}, {8, 0}, {9, 1}, {14, 6}, {15, 7}};
    for (const auto& [given, used] : cases) {
        TextBackground(given);
        EXPECT_EQ(CurrentTextBackground(), used) << given;
    }
    TextColor(15);
    EXPECT_EQ(CurrentTextColor(), 15);
    TextColor(0);
    EXPECT_EQ(CurrentTextColor(), 0);
}

TEST_F(TextWindowTest, ClrScrFillsOnlyTheWindowInTheCurrentColours) {
    GotoXY(1, 2);
    // 240 dots from the start of row 2 fill rows 2 to 4, a border by which a fill beyond the
    // window would show.
    Write(std::string(3 * 80, '.'));
    Window(3, 2, 6, 3);
    TextColor(1);
    TextBackground(14);
    // Moves the cursor off the corner, so that the checks below prove that ClrScr brings it back.
    GotoXY(3, 2);
    ClrScr();
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 1);
    EXPECT_EQ(ScreenRowText(2, 1, 8), "..    ..");
    EXPECT_EQ(ScreenRowText(3, 1, 8), "..    ..");
    EXPECT_EQ(ScreenRowText(4, 1, 8), "........");
    // Columns 3 to 6 have text colour 1 and background 6, what is left of 14; the cells beside
    // them keep "70".
    EXPECT_EQ(ScreenRowAttrs(3, 1, 8), "7070161616167070");
}

// Lives outside the test because the callback captures nothing. It outlasts a test run, so the
// test sets it to 0 first.
int modeChanges = 0;

TEST_F(TextWindowTest, TextModeResetsWindowColoursCursorAndCells) {
    modeChanges = 0;
    // A copy with one callback replaced keeps the rest of the queue backend. It is installed after
    // the mode change in SetUp, which is therefore not counted.
    Backend backend = detail::TheDevice().backend;
    backend.modeChanged = [] { ++modeChanges; };
    InstallBackend(backend);

    TextColor(14);
    TextBackground(4);
    Window(5, 40, 60, 45);
    Write("something");
    TextMode(kMode25);

    EXPECT_EQ(modeChanges, 1);
    EXPECT_EQ(CurrentTextMode(), kMode25);
    EXPECT_EQ(ScreenColumns(), 80);
    EXPECT_EQ(ScreenRows(), 25);
    EXPECT_EQ(CurrentWindow(), (WindowRect{1, 1, 80, 25}));
    EXPECT_EQ(CurrentTextColor(), 7);
    EXPECT_EQ(CurrentTextBackground(), 0);
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 1);
    // "something" was written in row 40, which the 25-row screen does not show; its cells are
    // blanked all the same.
    EXPECT_EQ(ScreenRowText(40), std::string(80, ' '));
    EXPECT_EQ(ScreenRowAttrs(40, 5, 6), "7070");

    // The scripted run tells by this count whether a program has settled, so a mode change has to
    // raise it.
    const auto activity = detail::TheDevice().activity;
    TextMode(kMode50);  // on a blank screen: no cell changes, yet the picture does
    EXPECT_GT(detail::TheDevice().activity, activity);
    EXPECT_EQ(modeChanges, 2);
    EXPECT_EQ(ScreenRows(), 50);
    EXPECT_EQ(CurrentWindow(), (WindowRect{1, 1, 80, 50}));
}

}  // namespace
}  // namespace platform
