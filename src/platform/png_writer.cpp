/*
 * Writes a 16-colour picture as an indexed PNG through libpng into a C stdio file. WriteIndexedPng
 * prepares the palette and the open file, then passes WritePng a callback and a plain record of
 * pointers and sizes. The callback sends header, palette and rows; WritePng ends the stream, and
 * the file is closed afterwards by its owner, outside the reach of libpng's longjmp.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstddef>
#include <cstdio>
#include <memory>

#include "platform/png_write.h"

namespace platform {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The picture and where it goes, for the write steps.
struct IndexedPicture {
    std::FILE* file;
    int width;
    int height;
    const std::uint8_t* indices;
    const png_color* colors;
};

void WriteIndexedSteps(png_structp png, png_infop info, void* context) {
    const IndexedPicture& picture = *static_cast<const IndexedPicture*>(context);
    png_init_io(png, picture.file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, picture.colors, 16);
    // The fastest deflate level: a snapshot takes less than half the time, and
    // these pictures of long runs of few colours grow only a little.
    png_set_compression_level(png, 1);
    // Writes out the header and palette set above, so both must be set before it, and the rows can
    // only follow.
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        // Widened before multiplying, so the offset of a late row does not overflow int.
        png_write_row(png, picture.indices + static_cast<std::ptrdiff_t>(y) * picture.width);
    }
}

}  // namespace

bool WriteIndexedPng(const std::string& path, int width, int height, const std::uint8_t* indices,
                     const std::array<std::uint32_t, 16>& palette) {
    if (width <= 0 || height <= 0 || indices == nullptr) {
        return false;
    }
    std::array<png_color, 16> colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        colors[i].red = static_cast<png_byte>((palette[i] >> 16) & 0xFF);
        colors[i].green = static_cast<png_byte>((palette[i] >> 8) & 0xFF);
        colors[i].blue = static_cast<png_byte>(palette[i] & 0xFF);
    }
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    IndexedPicture picture{file.get(), width, height, indices, colors.data()};
    const bool written = WritePng(WriteIndexedSteps, &picture);
    // release() keeps FileCloser from closing the file twice. fclose flushes the last buffered
    // bytes, so a full disk may show only in its result.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
