#include "platform/picture_fit.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PictureFitTest, LargestFactorThatFitsWholeOrNot) {
    struct Case {
        int windowWidth, windowHeight, frameWidth, frameHeight;
        PictureFit fit;
    };
    // clang-format off
    const Case cases[] = {
        // whole factors that fill the window one way: drawn as they are
        {640, 480, 640, 480,     {0, 0, 640, 480, 1, true}},
        {1280, 960, 640, 480,    {0, 0, 1280, 960, 2, true}},
        {1280, 960, 640, 400,    {0, 80, 1280, 800, 2, true}},
        {1281, 961, 640, 480,    {0, 0, 1280, 960, 2, true}},       // two pixels more: no filter
        {1920, 1200, 640, 400,   {0, 0, 1920, 1200, 3, true}},
        // fractions: up by the next whole factor, then filtered down
        {1366, 768, 640, 480,    {171, 0, 1024, 768, 2, false}},    // 1.6
        {1366, 768, 640, 400,    {68, 0, 1229, 768, 2, false}},     // 1.92
        {1920, 1080, 640, 400,   {96, 0, 1728, 1080, 3, false}},    // 2.7
        {1920, 1080, 640, 480,   {240, 0, 1440, 1080, 3, false}},   // 2.25
        {1300, 1000, 640, 480,   {0, 12, 1300, 975, 3, false}},     // 2.03 by the width
        // smaller than the picture: filtered down from the picture itself
        {320, 240, 640, 480,     {0, 0, 320, 240, 1, false}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const PictureFit fit =
            FitPicture(c.windowWidth, c.windowHeight, c.frameWidth, c.frameHeight);
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight) +
                     " for " + std::to_string(c.frameWidth) + "x" + std::to_string(c.frameHeight));
        EXPECT_EQ(fit.x, c.fit.x);
        EXPECT_EQ(fit.y, c.fit.y);
        EXPECT_EQ(fit.width, c.fit.width);
        EXPECT_EQ(fit.height, c.fit.height);
        EXPECT_EQ(fit.upFactor, c.fit.upFactor);
        EXPECT_EQ(fit.exact, c.fit.exact);
    }
}

TEST(PictureFitTest, WindowPointsBecomeFramePixels) {
    const PictureFit fit = FitPicture(1366, 768, 640, 480);  // 1024 x 768 from x 171
    struct Case {
        int wx, wy;
        bool clamp;
        bool inside;
        int x, y;
    };
    const Case cases[] = {
        {171, 0, false, true, 0, 0},
        {1194, 767, false, true, 639, 479},
        {171 + 512, 384, false, true, 320, 240},
        {172, 1, false, true, 0, 0},  // 1.6 window pixels a frame pixel
        {173, 2, false, true, 1, 1},
        {170, 100, false, false, 0, 0},   // the bar on the left
        {1195, 100, false, false, 0, 0},  // and on the right
        {170, 100, true, true, 0, 62},    // a drag goes on at the edge
        {1365, -5, true, true, 639, 0},
    };
    for (const Case& c : cases) {
        int x = -1;
        int y = -1;
        SCOPED_TRACE(std::to_string(c.wx) + ", " + std::to_string(c.wy));
        ASSERT_EQ(FramePixelAt(fit, 640, 480, c.wx, c.wy, c.clamp, x, y), c.inside);
        if (c.inside) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

}  // namespace
}  // namespace platform
