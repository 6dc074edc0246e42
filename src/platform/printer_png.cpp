/*
 * Turns a dot raster into a PNG held in memory. EncodeDotRasterPng hands WritePng one context
 * pointer, through which WriteRasterSteps reaches the raster, a reusable row buffer and the output
 * string. The steps must keep libpng's order: write function, header, resolution, then the rows
 * from top to bottom. The caller's string is replaced only after the whole picture succeeded.
 */
#include "platform/printer_png.h"

#include <png.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/png_write.h"

namespace platform {

namespace {

constexpr double kMetresPerInch = 0.0254;

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// One row of pixels for dot row y, packed eight pixels a byte, the first in
// the high bit; a set bit is white paper.
void PackRow(const DotRaster& raster, int y, std::vector<png_byte>& row) {
    // The buffer still holds the previous dot row, and the loop only sets bits, so it must start
    // as all black.
    std::fill(row.begin(), row.end(), png_byte{0});
    const int pixels = raster.width * kPngPixelsPerDotAcross;
    for (int px = 0; px < pixels; ++px) {
        if (!raster.Dot(px / kPngPixelsPerDotAcross, y)) {
            // Pixel 10 belongs to byte 1 and there to bit 0x80 >> 2 = 0x20.
            row[static_cast<std::size_t>(px / 8)] |= static_cast<png_byte>(0x80 >> (px % 8));
        }
    }
}

// The raster, the caller's row buffer and the bytes written, for the write
// steps.
struct RasterPicture {
    const DotRaster* raster;
    std::vector<png_byte>* row;
    std::string* out;
};

void WriteRasterSteps(png_structp png, png_infop info, void* context) {
    const RasterPicture& picture = *static_cast<const RasterPicture*>(context);
    const DotRaster& raster = *picture.raster;
    png_set_write_fn(png, picture.out, AppendToString, NoFlush);
    const auto width = static_cast<png_uint_32>(raster.width * kPngPixelsPerDotAcross);
    const auto height = static_cast<png_uint_32>(raster.height * kPngPixelsPerDotDown);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // pHYs takes whole pixels per metre: 360 / 0.0254 is 14173.2, rounded to 14173.
    const auto perMetre = static_cast<png_uint_32>(kPngPixelsPerInch / kMetresPerInch + 0.5);
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < raster.height; ++y) {
        PackRow(raster, y, *picture.row);
        for (int repeat = 0; repeat < kPngPixelsPerDotDown; ++repeat) {
            png_write_row(png, picture.row->data());
        }
    }
}

}  // namespace

bool EncodeDotRasterPng(const DotRaster& raster, std::string& png) {
    if (raster.width <= 0 || raster.height <= 0) {
        return false;
    }
    // Rounded up to whole bytes: 3 dots are 9 pixels and need (9 + 7) / 8 = 2 bytes.
    std::vector<png_byte> row(
        static_cast<std::size_t>((raster.width * kPngPixelsPerDotAcross + 7) / 8));
    std::string out;
    RasterPicture picture{&raster, &row, &out};
    if (!WritePng(WriteRasterSteps, &picture)) {
        return false;
    }
    png = std::move(out);
    return true;
}

}  // namespace platform
