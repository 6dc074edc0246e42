#include "platform/printer_png.h"

#include <gtest/gtest.h>

#include <string>

#include "printer_test_png.h"

namespace platform {
namespace {

DotRaster RasterOf(const std::vector<std::string>& rows) {
    DotRaster raster;
    raster.height = static_cast<int>(rows.size());
    raster.width = static_cast<int>(rows.front().size());
    for (const std::string& row : rows) {
        for (const char c : row) {
            raster.dots.push_back(c == '#' ? 1 : 0);
        }
    }
    return raster;
}

// Each dot is a block of 3 x 5 black pixels; the picture says 360 dpi, so
// that a dot is 1/120 inch wide and 1/72 inch tall, as on the printer.
TEST(PrinterPng, EachDotIsThreeByFivePixelsAt360Dpi) {
    const std::vector<std::string> rows = {
        "#..#.....#",  // 10 dots: 30 pixels, more than a byte a row
        ".##......#",
        "..........",
    };
    std::string png;
    ASSERT_TRUE(EncodeDotRasterPng(RasterOf(rows), png));
    const printer_test::PrintedPicture picture = printer_test::ReadPrintedPicture(png);
    ASSERT_TRUE(picture.read);
    EXPECT_EQ(picture.bitDepth, 1);
    EXPECT_EQ(picture.colorType, 0);             // greyscale
    EXPECT_EQ(picture.pixelsPerMetreX, 14173u);  // 360 / 0.0254
    EXPECT_EQ(picture.pixelsPerMetreY, 14173u);
    ASSERT_EQ(picture.width, 30);
    ASSERT_EQ(picture.height, 15);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 30; ++x) {
            EXPECT_EQ(picture.Black(x, y),
                      rows[static_cast<std::size_t>(y / 5)][static_cast<std::size_t>(x / 3)] == '#')
                << "pixel " << x << "," << y;
        }
    }
}

TEST(PrinterPng, AnEmptyRasterMakesNoPicture) {
    std::string png = "untouched";
    EXPECT_FALSE(EncodeDotRasterPng(DotRaster{}, png));
    EXPECT_EQ(png, "untouched");
}

}  // namespace
}  // namespace platform
