// Reading a printed picture back for the printer tests: the pixels as
// black or white, and the resolution its pHYs chunk gives.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace printer_test {

struct PrintedPicture {
    bool read = false;
    int width = 0, height = 0;
    int bitDepth = 0, colorType = -1;
    std::uint32_t pixelsPerMetreX = 0, pixelsPerMetreY = 0;  // 0: no pHYs
    std::vector<std::uint8_t> black;                         // 1 where a pixel is black
    [[nodiscard]] bool Black(int x, int y) const {
        return black[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)] != 0;
    }
};

inline std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// Decodes a PNG held in memory; read is false when it is not one.
inline PrintedPicture ReadPrintedPicture(const std::string& png) {
    PrintedPicture picture;
    if (png.size() < 33) {
        return picture;
    }
    picture.bitDepth = static_cast<std::uint8_t>(png[24]);
    picture.colorType = static_cast<std::uint8_t>(png[25]);
    // The chunks before the image data, for pHYs.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = BigEndian(png, at);
        const std::string type = png.substr(at + 4, 4);
        if (type == "pHYs" && length == 9 && at + 17 <= png.size()) {
            picture.pixelsPerMetreX = BigEndian(png, at + 8);
            picture.pixelsPerMetreY = BigEndian(png, at + 12);
        }
        if (type == "IDAT") {
            break;
        }
        at += 12 + length;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
        return picture;
    }
    image.format = PNG_FORMAT_GRAY;
    std::vector<std::uint8_t> grey(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.black.resize(grey.size());
    for (std::size_t i = 0; i < grey.size(); ++i) {
        picture.black[i] = grey[i] < 128 ? 1 : 0;
    }
    picture.read = true;
    return picture;
}

}  // namespace printer_test
