// The frame brought up to date by what changed: after any change of text,
// colours, cursor, mode or picture it holds what a frame composed afresh
// holds, and the rectangles it gives cover every pixel that changed.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/graphics.h"
#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"

namespace platform {
namespace {

bool Covered(const std::vector<FrameRect>& rects, int x, int y) {
    for (const FrameRect& rect : rects) {
        if (x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h) {
            return true;
        }
    }
    return false;
}

class FrameUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        InstallKeyQueueBackend();
        TextMode(kMode50);
        ComposeFrame(frame, true);
    }
    void TearDown() override { CloseGraph(); }

    // Updates the frame after change and checks it against a fresh one;
    // returns the rectangles given.
    std::vector<FrameRect> Check(const std::function<void()>& change, bool cursorVisible = true) {
        const IndexedFrame before = frame;
        change();
        std::vector<FrameRect> rects;
        UpdateFrame(frame, cursorVisible, rects);
        IndexedFrame fresh;
        ComposeFrame(fresh, cursorVisible);
        EXPECT_EQ(frame.width, fresh.width);
        EXPECT_EQ(frame.height, fresh.height);
        EXPECT_EQ(frame.backgroundColor, fresh.backgroundColor);
        EXPECT_TRUE(frame.pixels == fresh.pixels);
        if (before.width == fresh.width && before.height == fresh.height &&
            before.backgroundColor == fresh.backgroundColor) {
            for (int y = 0; y < fresh.height; ++y) {
                for (int x = 0; x < fresh.width; ++x) {
                    const auto index = static_cast<std::size_t>(y * fresh.width + x);
                    // Every changed pixel must lie in a rectangle; the first
                    // one outside is reported.
                    if (before.pixels[index] != fresh.pixels[index] && !Covered(rects, x, y)) {
                        ADD_FAILURE() << "changed pixel " << x << ", " << y << " not covered";
                        return rects;
                    }
                }
            }
        }
        return rects;
    }

    IndexedFrame frame;
};

TEST_F(FrameUpdate, TextChangesGiveTheChangedCellsOnly) {
    const std::vector<FrameRect> none = Check([] {});
    EXPECT_TRUE(none.empty());
    // A word written: the cells it changed and the cursor's old and new cell.
    const std::vector<FrameRect> word = Check([] {
        GotoXY(10, 5);
        TextColor(14);
        TextBackground(1);
        Write("Hefe");
    });
    ASSERT_FALSE(word.empty());
    int pixels = 0;
    for (const FrameRect& rect : word) {
        pixels += rect.w * rect.h;
    }
    EXPECT_LT(pixels, 80 * 8 * 8 * 2);
    Check([] { GotoXY(40, 30); });
    Check([] {}, false);  // the cursor blinked off
    Check([] {}, true);
    Check([] {
        Window(5, 5, 60, 40);
        TextBackground(4);
        ClrScr();
    });
    Check([] {
        GotoXY(1, 1);
        for (int i = 0; i < 30; ++i) {
            Write("abc ");
            GotoXY(1 + 3 * i % 50, 1 + 7 * i % 35);
        }
    });
}

TEST_F(FrameUpdate, ModeChangesAndGraphicsComeRightToo) {
    const std::vector<FrameRect> whole = Check([] { TextMode(kMode25); });
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].w * whole[0].h, 640 * 200);
    Check([] { ASSERT_TRUE(InitGraph()); });
    Check([] {
        SetColor(12);
        Line(10, 10, 600, 300);
        Line(60, 50, 60, 168);
    });
    // The cursor's XOR line at both ends of the screen and a bar far away:
    // small rectangles, not the picture.
    const std::vector<FrameRect> small = Check([] {
        SetWriteMode(XorPut);
        SetLineStyle(DashedLn, 0, NormWidth);
        SetColor(1);
        Line(61, 438, 61, 50);
        SetWriteMode(CopyPut);
        SetFillStyle(1, 3);
        Bar(587, 144, 623, 154);
    });
    int pixels = 0;
    for (const FrameRect& rect : small) {
        pixels += rect.w * rect.h;
    }
    EXPECT_LT(pixels, 640 * 480 / 20);
    Check([] { SetBkColor(1); });
    Check([] {
        for (int i = 0; i < 200; ++i) {
            PutPixel(7 * i % 640, 13 * i % 480, i % 16);
        }
    });
    Check([] { CloseGraph(); });
}

}  // namespace
}  // namespace platform
