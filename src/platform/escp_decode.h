// Reading an ESC/P byte stream the way a 9-pin dot-matrix printer would put it
// on paper, as far as its bit images go: the screen hardcopy's stream becomes
// a raster of dots again, one per printed dot, for a picture a person can open
// on a machine without such a printer.
//
// Positions on paper: across in 1/120 inch (the column of a 120-dpi bit
// image), down in 1/72 inch (the distance of two pins). Text characters only
// move the print head; their letters are not drawn.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// The dots of the area that the bit images of a stream cover: from the
// leftmost to the rightmost image column printed and from the top of the
// first image line to the bottom of the last. A margin of blanks before the
// images is not part of it.
struct DotRaster {
    int width = 0;                   // columns of 1/120 inch
    int height = 0;                  // rows of 1/72 inch
    std::vector<std::uint8_t> dots;  // width * height, row by row: 1 a dot, 0 paper
    [[nodiscard]] bool Dot(int x, int y) const {
        return dots[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)] != 0;
    }
};

// Decodes the stream. Drawn are the 8-dot bit images of 120 dpi (ESC "L",
// ESC "Y", ESC "*" 1 and 2), bit 7 the top pin. Line spacing (ESC "3", "A",
// "0", "1", "2", ESC "J", ESC "@"), CR, LF, blanks and other characters move
// the print position; bit images of other densities are passed over without
// being drawn, and other control codes are ignored. A stream without a bit
// image gives an empty raster (0 x 0).
[[nodiscard]] DotRaster DecodeBitImages(std::string_view escp);

}  // namespace platform
