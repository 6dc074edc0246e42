// The screen hardcopy as the printer gets it: the ESC/P start, then per
// stripe of eight rows the margin, the bit-image header, one byte per column
// with the top row in bit 7, and CR LF; a key ends it after the stripe in
// progress.
#include "evaluation/screen_hardcopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/hardcopy_stripe.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/testing/key_queue_backend.h"
#include "support/key_names.h"

namespace evaluation {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

constexpr std::size_t kStartBytes = 7;
constexpr std::size_t kStripeBytes = 9 + 4 + 640 + 2;

// The stream for the first `stripes` stripes of the screen as it is now,
// built from the pixel buffer.
std::string StreamOfScreen(int stripes) {
    const std::uint8_t* pixels = platform::GraphPixels();
    std::string stream = "\x1b\x33\x18\x0d\x1b\x78\x31"s;
    for (int s = 0; s < stripes; ++s) {
        stream += "         \x1b\x4c\x80\x02"s;
        for (int x = 0; x < 640; ++x) {
            int byte = 0;
            for (int row = 0; row < 8; ++row) {
                if (pixels[(8 * s + row) * 640 + x] != 0) {
                    byte |= 1 << (7 - row);
                }
            }
            stream += static_cast<char>(byte);
        }
        stream += "\r\n";
    }
    return stream;
}

class Hardcopy : public ::testing::Test {
protected:
    void SetUp() override {
        platform::InstallKeyQueueBackend();
        ASSERT_TRUE(platform::InitGraph());
        path = ::testing::TempDir() + "hardcopy_test_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
        std::remove(path.c_str());
        platform::ConfigurePrinter(path);
    }
    void TearDown() override {
        platform::ConfigurePrinter("");
        std::remove(path.c_str());
    }
    std::string Printed() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string path;
};

TEST(HardcopyBytes, StartMarginHeaderAndEnd) {
    EXPECT_EQ(kHardcopyStart, "\x1b\x33\x18\x0d\x1b\x78\x31"sv);
    EXPECT_EQ(kStripeMargin, std::string(9, ' '));
    EXPECT_EQ(kStripeEnd, "\r\n"sv);
    EXPECT_EQ(BitImageHeader(640), "\x1b\x4c\x80\x02"s);
    EXPECT_EQ(BitImageHeader(1), "\x1b\x4c\x01\x00"s);
    EXPECT_EQ(BitImageHeader(256), "\x1b\x4c\x00\x01"s);
}

int TwoPixels(int, int y) {
    return y == 16 || y == 23 ? 9 : 0;
}
int EveryPixel(int, int) {
    return 1;
}

TEST(HardcopyBytes, TopRowIsBitSevenAndRowsBelowTheScreenAreBlank) {
    EXPECT_EQ(ColumnByte(5, 16, 479, TwoPixels), 0x81);
    EXPECT_EQ(ColumnByte(5, 8, 479, TwoPixels), 0x00);
    EXPECT_EQ(ColumnByte(5, 472, 479, EveryPixel), 0xFF);
    // A screen of 477 rows: the last stripe has five of them.
    EXPECT_EQ(ColumnByte(5, 472, 476, EveryPixel), 0xF8);
}

// The word-wide stripe gives the bytes ColumnByte gives one by one, for every
// byte value a pixel may hold, short last stripes and a width that is no
// multiple of eight.
TEST(HardcopyBytes, WholeStripeMatchesColumnByColumn) {
    constexpr int kWidth = 37;
    constexpr int kHeight = 21;
    std::vector<std::uint8_t> screen(kWidth * kHeight);
    unsigned seed = 12345;
    for (std::uint8_t& pixel : screen) {
        seed = seed * 1103515245u + 12345u;
        const unsigned value = (seed >> 16) & 0xFFu;
        pixel = static_cast<std::uint8_t>(value % 3 == 0 ? 0 : value);
    }
    const auto pixel = [&](int x, int y) {
        return screen[static_cast<std::size_t>(y * kWidth + x)];
    };
    struct Case {
        int top, maxY, columns;
    };
    for (const Case c :
         {Case{0, 20, 37}, Case{8, 20, 32}, Case{16, 20, 37}, Case{13, 15, 9}, Case{0, 20, 5}}) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.columns), 0xAA);
        StripeColumnBytes(screen.data(), kWidth, c.top, c.maxY, c.columns, bytes.data());
        for (int x = 0; x < c.columns; ++x) {
            EXPECT_EQ(bytes[static_cast<std::size_t>(x)], ColumnByte(x, c.top, c.maxY, pixel))
                << "top " << c.top << " maxY " << c.maxY << " column " << x;
        }
    }
}

TEST_F(Hardcopy, BackgroundOnlyGivesSixtyBlankStripes) {
    ScreenHardcopy();
    const std::string printed = Printed();
    ASSERT_EQ(printed.size(), kStartBytes + 60 * kStripeBytes);
    EXPECT_EQ(printed, StreamOfScreen(60));
    EXPECT_EQ(printed.substr(kStartBytes, 13), "         \x1b\x4c\x80\x02"s);
    EXPECT_EQ(printed.substr(printed.size() - 2), "\r\n");
}

TEST_F(Hardcopy, EveryColourPrintsAsADot) {
    platform::PutPixel(0, 0, 1);
    platform::PutPixel(1, 9, 14);      // stripe 1, row 1: bit 6
    platform::PutPixel(639, 479, 15);  // last stripe, last row: bit 0
    platform::SetBkColor(3);           // shown colour of 0 only: still no dot
    platform::SetColor(12);
    platform::SetWriteMode(platform::XorPut);
    platform::Line(100, 7, 100, 8);  // an XOR line across two stripes
    ScreenHardcopy();
    const std::string printed = Printed();
    ASSERT_EQ(printed, StreamOfScreen(60));
    const auto byteAt = [&](int stripe, int x) {
        return static_cast<std::uint8_t>(
            printed[kStartBytes + static_cast<std::size_t>(stripe) * kStripeBytes + 13 +
                    static_cast<std::size_t>(x)]);
    };
    EXPECT_EQ(byteAt(0, 0), 0x80);
    EXPECT_EQ(byteAt(1, 1), 0x40);
    EXPECT_EQ(byteAt(59, 639), 0x01);
    EXPECT_EQ(byteAt(0, 100), 0x01);
    EXPECT_EQ(byteAt(1, 100), 0x80);
    EXPECT_EQ(byteAt(0, 2), 0x00);
}

TEST_F(Hardcopy, AKeyEndsItAfterTheFirstStripeAndTheScanCodeStays) {
    platform::PutPixel(3, 2, 7);
    platform::PushKeys(test_keys::Key("Right"));  // waiting before the hardcopy starts
    ScreenHardcopy();
    const std::string printed = Printed();
    EXPECT_EQ(printed, StreamOfScreen(1));
    ASSERT_EQ(platform::PendingKeys(), 1u);
    EXPECT_EQ(platform::ReadKey(), 'M');
}

TEST_F(Hardcopy, ScreenCoordinatesWhateverTheViewportAndTheViewportComesBack) {
    platform::SetViewPort(10, 20, 300, 200, 0);
    platform::PutPixel(0, 0, 5);  // screen (10, 20): stripe 2, row 4
    ScreenHardcopy();
    const std::string printed = Printed();
    EXPECT_EQ(printed, StreamOfScreen(60));
    EXPECT_EQ(static_cast<std::uint8_t>(printed[kStartBytes + 2 * kStripeBytes + 13 + 10]), 0x08);
    platform::ViewPortType view;
    platform::GetViewSettings(view);
    EXPECT_EQ(view.x1, 10);
    EXPECT_EQ(view.y1, 20);
    EXPECT_EQ(view.x2, 300);
    EXPECT_EQ(view.y2, 200);
    EXPECT_EQ(view.clip, 0);
}

TEST_F(Hardcopy, ScreenAndDrawingStateAreUntouched) {
    platform::SetColor(9);
    platform::Bar(5, 5, 50, 60);
    const std::vector<std::uint8_t> before(platform::GraphPixels(),
                                           platform::GraphPixels() + 640 * 480);
    ScreenHardcopy();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::GraphPixels()));
    EXPECT_EQ(platform::GetColor(), 9);
}

}  // namespace
}  // namespace evaluation
