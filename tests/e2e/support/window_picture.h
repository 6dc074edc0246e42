// Screenshots of the real window compared with the scripted run's snapshot of
// the same screen: where the picture stands in the window, and how many of its
// pixels show the snapshot's colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/window_fixture.h"

namespace e2e {

// A screenshot as 8-bit RGB, row by row.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    [[nodiscard]] std::uint32_t At(int x, int y) const {
        const auto at = static_cast<std::size_t>((y * width + x) * 3);
        return (std::uint32_t{rgb[at]} << 16) | (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
    }
};

inline Screenshot ReadScreenshot(const std::filesystem::path& png) {
    Screenshot shot;
    const std::filesystem::path raw = png.string() + ".rgb";
    const std::filesystem::path size = png.string() + ".size";
    Shell("identify -format '%w %h' '" + png.string() + "' > '" + size.string() + "'");
    std::ifstream sizes(size);
    sizes >> shot.width >> shot.height;
    Shell("convert '" + png.string() + "' -depth 8 rgb:'" + raw.string() + "'");
    const std::string bytes = ReadFile(raw);
    shot.rgb.assign(bytes.begin(), bytes.end());
    return shot;
}

// Where a picture of frameWidth x frameHeight stands in a window of this size:
// the largest factor that fits, whole or not, centred.
struct PicturePlace {
    int x = 0, y = 0, width = 0, height = 0;
};

inline PicturePlace PlaceOfPicture(int windowWidth, int windowHeight, int frameWidth,
                                   int frameHeight) {
    const double factor = std::min(static_cast<double>(windowWidth) / frameWidth,
                                   static_cast<double>(windowHeight) / frameHeight);
    PicturePlace place;
    place.width = static_cast<int>(std::lround(frameWidth * factor));
    place.height = static_cast<int>(std::lround(frameHeight * factor));
    place.x = (windowWidth - place.width) / 2;
    place.y = (windowHeight - place.height) / 2;
    return place;
}

struct PictureMatch {
    int compared = 0;
    int matching = 0;
    std::string first;  // the first pixel that differs
    [[nodiscard]] double Share() const {
        return compared == 0 ? 0.0 : static_cast<double>(matching) / compared;
    }
};

// Each snapshot pixel against the screenshot pixel at its centre in the
// picture at place; the text cursor's cell (column, row; 0 for none) is left
// out, as the snapshot never shows the blinking cursor.
inline PictureMatch ComparePicture(const Screenshot& shot, const IndexedImage& snap,
                                   const PicturePlace& place, int cursorColumn = 0,
                                   int cursorRow = 0) {
    PictureMatch match;
    const double scaleX = static_cast<double>(place.width) / snap.width;
    const double scaleY = static_cast<double>(place.height) / snap.height;
    for (int y = 0; y < snap.height; ++y) {
        for (int x = 0; x < snap.width; ++x) {
            if (x / 8 + 1 == cursorColumn && y / 8 + 1 == cursorRow) {
                continue;
            }
            const int sx = place.x + static_cast<int>((x + 0.5) * scaleX);
            const int sy = place.y + static_cast<int>((y + 0.5) * scaleY);
            const std::uint32_t want = snap.palette[static_cast<std::size_t>(snap.At(x, y))];
            const std::uint32_t got = shot.At(sx, sy);
            ++match.compared;
            if (got == want) {
                ++match.matching;
            } else if (match.first.empty()) {
                char buffer[120];
                std::snprintf(buffer, sizeof buffer,
                              "first at snapshot pixel (%d, %d): %06X, want %06X", x, y, got, want);
                match.first = buffer;
            }
        }
    }
    return match;
}

// Whether the window's bars around the picture are black.
inline bool BarsAreBlack(const Screenshot& shot, const PicturePlace& place) {
    for (int y = 0; y < shot.height; y += 7) {
        for (int x = 0; x < shot.width; x += 7) {
            const bool inside = x >= place.x && x < place.x + place.width && y >= place.y &&
                                y < place.y + place.height;
            if (!inside && shot.At(x, y) != 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace e2e
