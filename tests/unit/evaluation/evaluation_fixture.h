// What the unit tests of the evaluation share: the two colour modes, a
// fermentation sheet built from its readings, and the screen pixel reader
// that the glyph reader takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "sheet/sheet.h"

namespace evaluation {

// The colour mode bytes: Color and Mono.
inline constexpr std::uint8_t kColor = 1;
inline constexpr std::uint8_t kMono = 0;

// A new fermentation sheet with the given texts from row 3 down in columns 2
// (25 °C) and 3 (35 °C).
inline sheet::Sheet FermentationSheet(const std::vector<std::string>& v25,
                                      const std::vector<std::string>& v35) {
    sheet::Sheet s;
    sheet::InitSheet(s, sheet::SheetKind::Fermentation);
    for (std::size_t i = 0; i < v25.size(); ++i) {
        sheet::SetCell(s, 2, 3 + static_cast<int>(i), v25[i]);
    }
    for (std::size_t i = 0; i < v35.size(); ++i) {
        sheet::SetCell(s, 3, 3 + static_cast<int>(i), v35[i]);
    }
    return s;
}

// The colour of the screen pixel at (x, y).
inline int Pixel(int x, int y) {
    return platform::GetPixel(x, y);
}

}  // namespace evaluation
