// The hardcopy as a picture: the dots of its bit images, black on white, as
// a PNG that keeps the printer's aspect. A dot of a 9-pin printer at 120 dpi
// is 1/120 inch wide and 1/72 inch tall; the picture gives each dot 3 x 5
// square pixels of 1/360 inch (and says 360 dpi in its pHYs chunk), so that
// any viewer shows it as the paper would and a spooler prints it at the
// printer's size: 640 dots across are 1920 pixels, 5 1/3 inches.
#pragma once

#include <string>

#include "platform/escp_decode.h"

namespace platform {

inline constexpr int kPngPixelsPerDotAcross = 3;
inline constexpr int kPngPixelsPerDotDown = 5;
inline constexpr int kPngPixelsPerInch = 360;

// A 1-bit greyscale PNG of the raster (0 black, 1 white) into png. False for an
// empty raster or when libpng fails.
[[nodiscard]] bool EncodeDotRasterPng(const DotRaster& raster, std::string& png);

}  // namespace platform
