#include "platform/escp_decode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

using namespace std::string_literals;

// The raster as rows of '#' (a dot) and '.' (paper).
std::vector<std::string> Picture(const DotRaster& raster) {
    std::vector<std::string> rows;
    for (int y = 0; y < raster.height; ++y) {
        std::string row;
        for (int x = 0; x < raster.width; ++x) {
            row += raster.Dot(x, y) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// ESC "L" with its column count and the column bytes.
std::string Image120(const std::string& columns) {
    const auto n = columns.size();
    return "\x1BL"s + static_cast<char>(n % 256) + static_cast<char>(n / 256) + columns;
}

// The start of the screen hardcopy: 24/216-inch lines, letter quality.
const std::string kStart = "\x1B\x33\x18\x0D\x1B\x78\x31";
const std::string kMargin(9, ' ');

TEST(EscpDecode, StripesOfEightPinsTopPinInBitSeven) {
    const std::string stream = kStart + kMargin + Image120("\x80\x01\xFF\x00"s) + "\r\n" + kMargin +
                               Image120("\x00\x81\x3C\x00"s) + "\r\n";
    const DotRaster raster = DecodeBitImages(stream);
    const std::vector<std::string> expected = {
        "#.#.",  // stripe 1
        "..#.",  //
        "..#.",  //
        "..#.",  //
        "..#.",  //
        "..#.",  //
        "..#.",  //
        ".##.",  //
        ".#..",  // stripe 2, directly below: 24/216 inch is 8 pins
        "....",  //
        "..#.",  //
        "..#.",  //
        "..#.",  //
        "..#.",  //
        "....",  //
        ".#..",  //
    };
    EXPECT_EQ(Picture(raster), expected);
}

// Every byte value is image data inside ESC "L", line ends and ESC included.
TEST(EscpDecode, ControlBytesInsideAnImageAreDots) {
    const DotRaster raster = DecodeBitImages(Image120("\x0D\x0A\x1B\x0C"s));
    ASSERT_EQ(raster.width, 4);
    ASSERT_EQ(raster.height, 8);
    const std::vector<std::string> expected = {
        "....", "....", "....", "..#.", "####", "#..#", ".##.", "#.#.",
    };
    EXPECT_EQ(Picture(raster), expected);
}

TEST(EscpDecode, LineSpacingPlacesTheNextImage) {
    struct Case {
        const char* name;
        std::string between;  // after the first image line
        int secondRow;        // in 1/72 inch
    };
    const Case cases[] = {
        {"default 1/6 inch", "\r\n", 12},
        {"ESC 3 24", "\x1B\x33\x18\r\n", 8},
        {"ESC 3 36, twice", "\x1B\x33\x24\r\n\r\n", 24},
        {"ESC A 5", "\x1B\x41\x05\r\n", 5},
        {"ESC J 48 without a line end", "\x1BJ\x30\r", 16},
        {"ESC 0", "\x1B\x30\r\n", 9},
        {"ESC @ resets ESC 3", "\x1B\x33\x03\x1B@\r\n", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DotRaster raster = DecodeBitImages(Image120("\x80"s) + c.between + Image120("\x80"s));
        ASSERT_EQ(raster.height, c.secondRow + 8);
        EXPECT_TRUE(raster.Dot(0, 0));
        EXPECT_TRUE(raster.Dot(0, c.secondRow));
        int dots = 0;
        for (int y = 0; y < raster.height; ++y) {
            dots += raster.Dot(0, y) ? 1 : 0;
        }
        EXPECT_EQ(dots, 2);
    }
}

// Blanks move the head by a character (12 columns at 10 to the inch); the
// raster starts at the leftmost image column, so only differences show.
TEST(EscpDecode, BlanksBeforeAnImageShiftIt) {
    const std::string stream = "  " + Image120("\x80"s) + "\r\n" + "   " + Image120("\x80"s) +
                               "\r\n" + "\x1BM   " + Image120("\x80"s);
    const DotRaster raster = DecodeBitImages(stream);
    ASSERT_EQ(raster.width, 13);
    EXPECT_TRUE(raster.Dot(0, 0));
    EXPECT_TRUE(raster.Dot(12, 12));
    EXPECT_TRUE(raster.Dot(6, 24));  // 12 to the inch: 10 columns a blank, from 24
}

TEST(EscpDecode, ImagesOfOtherDensitiesArePassedOverButMoveTheHead) {
    // ESC K (60 dpi) with data that looks like an ESC "L" image, then ESC "*" 3
    // (240 dpi) of 4 columns: neither is drawn; the 120-dpi image after them
    // starts at column 1 + 2 * 2 + 4 / 2 = 7.
    const std::string stream = Image120("\xFF"s) + "\x1BK\x02\x00\x1BL"s +
                               "\x1B*\x03\x04\x00\x01\x02\x03\x04"s + Image120("\x01"s);
    const DotRaster raster = DecodeBitImages(stream);
    ASSERT_EQ(raster.width, 8);
    ASSERT_EQ(raster.height, 8);
    EXPECT_EQ(Picture(raster)[0], "#.......");
    EXPECT_EQ(Picture(raster)[7], "#......#");
}

TEST(EscpDecode, ModesOneAndTwoOfEscStarAreDrawnLikeEscL) {
    for (const char mode : {'\x01', '\x02'}) {
        const DotRaster raster = DecodeBitImages("\x1B*"s + mode + "\x02\x00\xF0\x0F"s);
        const std::vector<std::string> expected = {"#.", "#.", "#.", "#.", ".#", ".#", ".#", ".#"};
        EXPECT_EQ(Picture(raster), expected) << "mode " << int{mode};
    }
}

TEST(EscpDecode, WithoutABitImageTheRasterIsEmpty) {
    for (const std::string& stream : {""s, kStart, "\r\n   Tabelle\r\n"s, "\x1BL\x00\x00"s}) {
        const DotRaster raster = DecodeBitImages(stream);
        EXPECT_EQ(raster.width, 0);
        EXPECT_EQ(raster.height, 0);
        EXPECT_TRUE(raster.dots.empty());
    }
}

TEST(EscpDecode, AStreamCutShortKeepsTheColumnsThatCame) {
    const DotRaster raster = DecodeBitImages("\x1BL\x05\x00\xFF\x80"s);
    EXPECT_EQ(raster.width, 2);
    EXPECT_EQ(Picture(raster)[0], "##");
    EXPECT_EQ(Picture(raster)[1], "#.");
}

// A whole 640 x 480 hardcopy stream, built as the hardcopy builds it, gives
// back the picture it was made from.
TEST(EscpDecode, AWholeHardcopyGivesBackItsPicture) {
    const std::function<bool(int, int)> pictures[] = {
        [](int x, int y) { return (x * 7 + y * 3) % 11 == 0; },
        [](int x, int y) { return x == 0 || y == 479 || x == 639 || y == 0 || x == y; },
        [](int, int) { return false; },
    };
    for (const auto& picture : pictures) {
        std::string stream = kStart;
        for (int top = 0; top < 480; top += 8) {
            std::string columns;
            for (int x = 0; x < 640; ++x) {
                unsigned byte = 0;
                for (int i = 0; i < 8; ++i) {
                    byte |= picture(x, top + i) ? 0x80u >> i : 0u;
                }
                columns += static_cast<char>(byte);
            }
            stream += kMargin + Image120(columns) + "\r\n";
        }
        const DotRaster raster = DecodeBitImages(stream);
        ASSERT_EQ(raster.width, 640);
        ASSERT_EQ(raster.height, 480);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                ASSERT_EQ(raster.Dot(x, y), picture(x, y)) << "dot " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace platform
