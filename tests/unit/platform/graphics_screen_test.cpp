/*
 * Drawing calls are judged by what they leave in the stored pixel buffer, read back as rows of hex
 * digits, as single pixels or as a count of nonzero pixels. The fixture starts graphics before
 * each test, and several tests call InitGraph again midway to return to a cleared screen and
 * default settings. Viewport, colours, write mode, line style and current position persist between
 * calls, so the order of the setters before a drawing call decides the result. Many tests set a
 * state that the call must ignore, then draw twice or with a visible gap to prove that it does.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "graphics_test_support.h"
#include "platform/backend.h"
#include "platform/device.h"
#include "platform/font8x8.h"
#include "platform/graphics.h"
#include "platform/testing/key_queue_backend.h"

namespace platform {
namespace {

using Picture = std::vector<std::string>;

class GraphicsScreenTest : public GraphicsTest {};

// The device's running count of changes. Tests compare two readings for difference and do not rely
// on how far one step raises it.
std::uint64_t Activity() {
    return detail::TheDevice().activity;
}

ViewPortType CurrentViewPort() {
    ViewPortType view;
    GetViewSettings(view);
    return view;
}

void ExpectViewPort(int x1, int y1, int x2, int y2, int clip) {
    const ViewPortType view = CurrentViewPort();
    EXPECT_EQ(view.x1, x1);
    EXPECT_EQ(view.y1, y1);
    EXPECT_EQ(view.x2, x2);
    EXPECT_EQ(view.y2, y2);
    EXPECT_EQ(view.clip, clip);
}

TEST_F(GraphicsScreenTest, RegisteringTheBuiltInDriverAndFontsSucceeds) {
    EXPECT_GE(RegisterBGIdriver(), 0);
    for (const StrokedFont font :
         {StrokedFont::Gothic, StrokedFont::SansSerif, StrokedFont::Small, StrokedFont::Triplex}) {
        EXPECT_GE(RegisterBGIfont(font), 0) << static_cast<int>(font);
    }
}

TEST_F(GraphicsScreenTest, InitGraphStartsFromAClearedScreenAndDefaultState) {
    // Each setting is moved away from its default first, so one that InitGraph fails to reset
    // shows up in the checks below.
    SetViewPort(10, 10, 100, 100, 0);
    SetColor(3);
    SetBkColor(1);
    SetFillStyle(1, 4);
    SetLineStyle(DashedLn, 0, ThickWidth);
    SetWriteMode(XorPut);
    Bar(0, 0, 20, 20);
    MoveTo(50, 50);

    ASSERT_TRUE(InitGraph());
    EXPECT_TRUE(GraphicsActive());
    EXPECT_EQ(CountSetPixels(), 0);
    ExpectViewPort(0, 0, 639, 479, 1);
    EXPECT_EQ(GetColor(), 15);
    EXPECT_EQ(GetBkColor(), 0);
    EXPECT_EQ(GetMaxX(), 639);
    EXPECT_EQ(GetMaxY(), 479);
    // Solid, thin, copy mode, current position (0, 0).
    LineTo(31, 0);
    // The first line runs from (0, 0) and sets 32 pixels; this one redraws only its end pixel. In
    // XOR mode that pixel would go back to 0, a dashed line would leave gaps, and a thick one
    // would mark the second row.
    LineTo(31, 0);
    EXPECT_EQ(ScreenRows(0, 0, 31, 1), (Picture{std::string(32, 'F'), std::string(32, '.')}));
    // Fill colour 15.
    Bar(0, 5, 1, 5);
    EXPECT_EQ(GetPixel(1, 5), 15);
}

TEST_F(GraphicsScreenTest, InitGraphFailsWhenTheFrontEndCannotShowGraphics) {
    // The fixture has already started graphics. Closing it first makes the inactive state below
    // the outcome of the refused start.
    CloseGraph();
    SetGraphicsAvailable(false);
    EXPECT_FALSE(InitGraph());
    EXPECT_FALSE(GraphicsActive());
    SetGraphicsAvailable(true);
    EXPECT_TRUE(InitGraph());
}

// At namespace scope so that the hook, a lambda without captures, can reach it. It keeps its value
// between runs, so the test sets it to 0 before counting.
int modeChanges = 0;

TEST_F(GraphicsScreenTest, ModeChangesAreAnnouncedToTheFrontEnd) {
    Backend counting{};
    counting.modeChanged = [] { ++modeChanges; };
    InstallBackend(counting);
    modeChanges = 0;
    // Graphics is still active from the fixture here, and starting it again must still be
    // announced exactly once.
    ASSERT_TRUE(InitGraph());
    EXPECT_EQ(modeChanges, 1);
    CloseGraph();
    EXPECT_EQ(modeChanges, 2);
    EXPECT_FALSE(GraphicsActive());
    // The counting backend is replaced and graphics started again, so that TearDown closes an
    // active screen as it does after the other tests.
    InstallKeyQueueBackend();
    ASSERT_TRUE(InitGraph());
}

TEST_F(GraphicsScreenTest, ImpossibleViewPortsAreIgnored) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // The valid corners end at (639, 479), so 640 and 480 are the first values too large. 20 to 19
    // is a reversed range. With INT_MIN or INT_MAX, a width computed before the range check would
    // overflow an int.
    const Case cases[] = {{-1, 0, 10, 10}, {0, -1, 10, 10}, {0, 0, 640, 10},    {0, 0, 10, 480},
                          {20, 0, 19, 10}, {0, 20, 10, 19}, {INT_MIN, 0, 5, 5}, {0, 0, INT_MAX, 5}};
    for (const Case& c : cases) {
        SetViewPort(100, 100, 200, 150, 1);
        MoveTo(7, 3);
        SetViewPort(c.x1, c.y1, c.x2, c.y2, 0);
        ExpectViewPort(100, 100, 200, 150, 1);
        // The current position stayed where it was.
        ASSERT_TRUE(InitGraph());
        SetViewPort(100, 100, 200, 150, 1);
        MoveTo(7, 3);
        SetViewPort(c.x1, c.y1, c.x2, c.y2, 0);
        // A line from the position to itself sets one pixel. Had the ignored call homed the
        // position to (0, 0), the line would start there and the count below would exceed 1.
        LineTo(7, 3);
        EXPECT_EQ(GetPixel(7, 3), 15) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
        EXPECT_EQ(CountSetPixels(), 1);
        ASSERT_TRUE(InitGraph());
    }
}

TEST_F(GraphicsScreenTest, SettingAViewPortMovesTheCurrentPositionToItsOrigin) {
    MoveTo(300, 300);
    SetViewPort(20, 30, 639, 479, 0);
    ExpectViewPort(20, 30, 639, 479, 0);
    // Drawn from the new origin, this covers screen columns 20 to 22 of row 30. From the old
    // position (300, 300) it would set far more than three pixels.
    LineTo(2, 0);
    EXPECT_EQ(ScreenRows(19, 30, 23, 30), Picture{".FFF."});
    EXPECT_EQ(CountSetPixels(), 3);
}

TEST_F(GraphicsScreenTest, DrawingIsRelativeToTheViewPortOrigin) {
    SetViewPort(100, 50, 199, 99, 1);
    PutPixel(0, 0, 9);
    Line(1, 1, 3, 1);
    SetFillStyle(1, 4);
    Bar(5, 5, 6, 6);
    EXPECT_EQ(GetPixel(0, 0), 9);  // read back relative too
    const Picture expected = {"9......", ".FFF...", ".......", ".......",
                              ".......", ".....44", ".....44"};
    // The picture starts at the viewport's corner, so its columns and rows equal the drawing
    // coordinates: the bar at (5, 5) lands on screen pixel (105, 55).
    EXPECT_EQ(ScreenRows(100, 50, 106, 56), expected);
}

TEST_F(GraphicsScreenTest, ClearViewPortZeroesExactlyTheViewPortAndHomesThePosition) {
    for (const int clip : {1, 0}) {
        ASSERT_TRUE(InitGraph());
        SetFillStyle(1, 7);
        // A screen full of 7 makes the cleared area visible and shows a clear that reaches too
        // far.
        Bar(0, 0, 639, 479);
        SetViewPort(10, 10, 19, 14, clip);
        MoveTo(5, 5);
        SetWriteMode(XorPut);                   // ignored
        SetLineStyle(DottedLn, 0, ThickWidth);  // ignored
        ClearViewPort();
        // Both settings go back to plain before the next line, which has to show only where the
        // position is.
        SetWriteMode(CopyPut);
        SetLineStyle(SolidLn, 0, NormWidth);
        SetColor(15);
        LineTo(3, 0);
        const Picture expected = {"777777777777", "7FFFF......7", "7..........7", "7..........7",
                                  "7..........7", "7..........7", "777777777777"};
        // The picture takes in one pixel on each side of the 10 by 5 viewport. The four F pixels
        // begin at its corner, which they would not if the position were still (5, 5).
        EXPECT_EQ(ScreenRows(9, 9, 20, 15), expected) << "clip " << clip;
    }
}

TEST_F(GraphicsScreenTest, BarFillsInclusiveCornersInTheFillColourOnly) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // The same 4 by 4 square, named by different pairs of opposite corners and in either order.
    const Case cases[] = {{230, 5, 233, 8}, {233, 8, 230, 5}, {230, 8, 233, 5}};
    const Picture expected = {"......", ".CCCC.", ".CCCC.", ".CCCC.", ".CCCC.", "......"};
    for (const Case& c : cases) {
        ASSERT_TRUE(InitGraph());
        SetColor(3);
        SetLineStyle(DashedLn, 0, ThickWidth);
        SetWriteMode(XorPut);
        SetFillStyle(1, 12);
        Bar(c.x1, c.y1, c.x2, c.y2);
        Bar(c.x1, c.y1, c.x2, c.y2);  // XOR does not apply: still filled
        EXPECT_EQ(ScreenRows(229, 4, 234, 9), expected) << c.x1 << "," << c.y1;
        // The count catches stray pixels outside the compared picture: 4 * 4 = 16.
        EXPECT_EQ(CountSetPixels(), 16);
    }
}

TEST_F(GraphicsScreenTest, BarIsClippedToTheViewPortAndTheScreen) {
    SetViewPort(10, 10, 13, 12, 1);
    SetFillStyle(1, 2);
    // Columns -5 to 2 are cut to 0 to 2, and rows -5 to 100 to 0 to 2, which leaves screen pixels
    // 10 to 12 both ways.
    Bar(-5, -5, 2, 100);
    EXPECT_EQ(ScreenRows(9, 9, 14, 13),
              (Picture{"......", ".222..", ".222..", ".222..", "......"}));
    ASSERT_TRUE(InitGraph());
    SetViewPort(630, 470, 639, 479, 0);
    SetFillStyle(1, 2);
    // With the origin added, the bar starts at (635, 475) and keeps 5 * 5 = 25 pixels up to the
    // screen edge. INT_MAX plus the origin does not fit an int, so the sum must not be formed
    // unguarded.
    Bar(5, 5, INT_MAX, INT_MAX);
    EXPECT_EQ(CountSetPixels(), 25);
    ASSERT_TRUE(InitGraph());
    SetFillStyle(1, 5);
    Bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(CountSetPixels(), 640 * 480);
}

// The expected picture of one glyph: ink where its bits are set, ground elsewhere.
Picture GlyphPicture(std::uint8_t ch, char ink, char ground) {
    Picture rows;
    for (const std::uint8_t bits : kFont8x8[ch]) {
        std::string row;
        for (int column = 0; column < 8; ++column) {
            // The highest bit is the leftmost pixel: a row byte of 0x81 inks columns 0 and 7.
            row += ((bits >> (7 - column)) & 1) != 0 ? ink : ground;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(GraphicsScreenTest, TextDrawsOnlyTheGlyphPixelsCellByCell) {
    SetFillStyle(1, 1);
    // Text over a coloured ground shows that the unset glyph bits leave the pixels beneath them
    // alone.
    Bar(230, 0, 270, 9);
    SetColor(14);
    // The text is five bytes long in UTF-8 but must become one byte per character, since each byte
    // selects one glyph.
    const std::string text = cp437::FromUtf8("Aä°");
    ASSERT_EQ(text.size(), 3u);
    OutTextXY(240, 1, text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int left = 240 + 8 * static_cast<int>(i);
        EXPECT_EQ(ScreenRows(left, 1, left + 7, 8),
                  GlyphPicture(static_cast<std::uint8_t>(text[i]), 'E', '1'))
            << "character " << i;
    }
    EXPECT_EQ(ScreenRows(230, 0, 270, 0), Picture{std::string(41, '1')});
    EXPECT_EQ(ScreenRows(230, 9, 270, 9), Picture{std::string(41, '1')});
    // The third cell ends at column 263, so the ground from 264 on must be whole.
    EXPECT_EQ(ScreenRows(264, 1, 270, 8), Picture(8, std::string(7, '1')));
}

TEST_F(GraphicsScreenTest, TextIgnoresWriteModeAndLineStyleAndKeepsThePosition) {
    SetWriteMode(XorPut);
    SetLineStyle(DottedLn, 0, ThickWidth);
    SetColor(10);
    MoveTo(3, 3);
    OutTextXY(100, 100, "M");
    OutTextXY(100, 100, "M");  // copy: still there
    EXPECT_EQ(ScreenRows(100, 100, 107, 107), GlyphPicture('M', 'A', '.'));
    SetWriteMode(CopyPut);
    SetLineStyle(SolidLn, 0, NormWidth);
    // Starting from the kept position (3, 3), this sets rows 3 to 6. A position moved by the text
    // would give another line.
    LineTo(3, 6);
    EXPECT_EQ(ScreenRows(3, 2, 3, 7), (Picture{".", "A", "A", "A", "A", "."}));
}

TEST_F(GraphicsScreenTest, TextIsClippedPixelByPixelAtTheViewPort) {
    SetViewPort(100, 100, 103, 107, 1);
    OutTextXY(0, 0, "MM");
    Picture expected;
    for (const std::string& row : GlyphPicture('M', 'F', '.')) {
        // Two letters need 16 columns and the viewport has 4, so half of the first glyph remains
        // and the second vanishes.
        expected.push_back(row.substr(0, 4) + std::string(12, '.'));
    }
    EXPECT_EQ(ScreenRows(100, 100, 115, 107), expected);
    ASSERT_TRUE(InitGraph());
    OutTextXY(636, 476, "MM");  // cut at the screen edge
    OutTextXY(INT_MAX, INT_MIN, "MM");
    // This text covers only the top rows of the screen and runs far past its right edge. It must
    // end without disturbing the corner checked below.
    OutTextXY(-4, -4, std::string(100000, 'M'));
    Picture corner;
    for (std::size_t row = 0; row < 4; ++row) {
        corner.push_back(GlyphPicture('M', 'F', '.')[row].substr(0, 4));
    }
    EXPECT_EQ(ScreenRows(636, 476, 639, 479), corner);
}

TEST_F(GraphicsScreenTest, PutPixelCopiesAndIsClipped) {
    SetWriteMode(XorPut);
    PutPixel(5, 5, 6);
    PutPixel(5, 5, 6);
    EXPECT_EQ(GetPixel(5, 5), 6);
    // 0x1B is 27, and its low four bits give 11.
    PutPixel(6, 5, 0x1B);  // only the colour number 0..15 is kept
    EXPECT_EQ(GetPixel(6, 5), 11);
    SetViewPort(10, 10, 20, 20, 1);
    PutPixel(-1, 0, 9);
    // The viewport is 11 pixels wide, columns 0 to 10, so 11 is the first one clipped although it
    // exists on the screen. The count stays at the two pixels set earlier.
    PutPixel(11, 0, 9);
    PutPixel(-20, -20, 9);
    PutPixel(INT_MAX, INT_MAX, 9);
    EXPECT_EQ(CountSetPixels(), 2);
}

TEST_F(GraphicsScreenTest, GetPixelReadsRelativeToTheViewPortWithoutClipping) {
    PutPixel(150, 150, 12);
    PutPixel(0, 0, 4);
    PutPixel(639, 479, 5);
    SetViewPort(100, 100, 109, 109, 1);
    EXPECT_EQ(GetPixel(50, 50), 12);     // outside the viewport, on the screen
    EXPECT_EQ(GetPixel(-100, -100), 4);  // the screen's top-left corner
    EXPECT_EQ(GetPixel(539, 379), 5);
    struct Case {
        int x, y;
    };
    // With the origin at 100, -101 becomes -1, 540 becomes 640 and 380 becomes 480, each just off
    // the screen. Such reads give 0.
    const Case offScreen[] = {{-101, 0}, {0, -101},    {540, 0},
                              {0, 380},  {INT_MAX, 0}, {INT_MIN, INT_MIN}};
    for (const Case& c : offScreen) {
        EXPECT_EQ(GetPixel(c.x, c.y), 0) << c.x << "," << c.y;
    }
}

TEST_F(GraphicsScreenTest, BackgroundColourChangesNoStoredPixel) {
    SetColor(15);
    Line(0, 0, 9, 0);
    // The background colour is kept apart from the pixels, so the whole buffer must compare equal
    // after the change.
    const std::vector<std::uint8_t> before = WholeScreen();
    SetBkColor(1);
    EXPECT_EQ(GetBkColor(), 1);
    EXPECT_EQ(WholeScreen(), before);
    EXPECT_EQ(GetPixel(0, 1), 0);
    ClearViewPort();
    EXPECT_EQ(CountSetPixels(), 0);  // cleared to value 0, not to 1
    EXPECT_EQ(GetBkColor(), 1);
}

TEST_F(GraphicsScreenTest, OnlyRealChangesCountAsActivity) {
    struct Step {
        const char* name;
        void (*action)();
        bool changes;
    };
    // The steps share one screen and depend on their order: a repeat changes nothing only because
    // the step before it drew the same pixels.
    const Step steps[] = {
        {"new pixel", [] { PutPixel(1, 1, 3); }, true},
        {"same pixel again", [] { PutPixel(1, 1, 3); }, false},
        {"line", [] { Line(0, 5, 20, 5); }, true},
        {"same line again", [] { Line(0, 5, 20, 5); }, false},
        {"bar", [] { Bar(0, 10, 3, 12); }, true},
        {"same bar", [] { Bar(0, 10, 3, 12); }, false},
        {"text", [] { OutTextXY(0, 20, "x"); }, true},
        {"same text", [] { OutTextXY(0, 20, "x"); }, false},
        {"xor line",
         [] {
             SetWriteMode(XorPut);
             Line(0, 30, 5, 30);
             SetWriteMode(CopyPut);
         },
         true},
        {"background colour", [] { SetBkColor(2); }, true},
        {"same background colour", [] { SetBkColor(2); }, false},
        {"drawing state",
         [] {
             SetColor(4);
             SetLineStyle(DashedLn, 0, ThickWidth);
             // From here on the origin is (5, 5). The viewport still holds part of the line at row
             // 5, so the first clear changes pixels and the second finds none left.
             SetViewPort(5, 5, 50, 50, 1);
             MoveTo(3, 3);
         },
         false},
        {"clear", [] { ClearViewPort(); }, true},
        {"clear again", [] { ClearViewPort(); }, false},
        {"line off the screen", [] { Line(-100, -100, -10, -10); }, false},
    };
    for (const Step& step : steps) {
        const std::uint64_t before = Activity();
        step.action();
        EXPECT_EQ(Activity() != before, step.changes) << step.name;
    }
}

}  // namespace
}  // namespace platform
