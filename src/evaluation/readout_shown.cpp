/*
 * Copies and compares framebuffer rows so that an unchanged value can be recognised. RememberShown
 * has to run right after the drawing, since the pixels it copies are what StillShown later holds
 * the screen against. Both clip the area the same way first, so the stored and the asked-for area
 * stay comparable.
 */
#include "evaluation/readout_shown.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/graphics.h"

namespace evaluation {

namespace {

// The area held within the screen.
ShownArea OnScreen(const ShownArea& area) {
    return {std::max(area.x1, 0), std::max(area.y1, 0),
            std::min(area.x2, platform::kGraphWidth - 1),
            std::min(area.y2, platform::kGraphHeight - 1)};
}

// The area must already be clipped by OnScreen, or the pointer would leave the framebuffer.
const std::uint8_t* ScreenRow(const ShownArea& area, int y) {
    return platform::GraphPixels() + static_cast<std::ptrdiff_t>(y) * platform::kGraphWidth +
           area.x1;
}

bool SameArea(const ShownArea& a, const ShownArea& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

}  // namespace

bool StillShown(const ShownValue& shown, const std::string& text, const ShownArea& area) {
    const ShownArea held = OnScreen(area);
    if (!shown.known || shown.text != text || !SameArea(shown.area, held)) {
        return false;
    }
    // Wholly off the screen there are no pixels to compare, so equal text and area decide.
    if (held.x1 > held.x2 || held.y1 > held.y2) {
        return true;
    }
    const auto width = static_cast<std::size_t>(held.x2 - held.x1 + 1);
    // The areas match, so pixels holds exactly width bytes per row, as RememberShown stored them.
    const std::uint8_t* kept = shown.pixels.data();
    for (int y = held.y1; y <= held.y2; ++y, kept += width) {
        if (std::memcmp(ScreenRow(held, y), kept, width) != 0) {
            return false;
        }
    }
    return true;
}

void RememberShown(ShownValue& shown, const std::string& text, const ShownArea& area) {
    const ShownArea held = OnScreen(area);
    shown.known = true;
    shown.text = text;
    shown.area = held;
    shown.pixels.clear();
    if (held.x1 > held.x2 || held.y1 > held.y2) {
        return;
    }
    const auto width = static_cast<std::size_t>(held.x2 - held.x1 + 1);
    for (int y = held.y1; y <= held.y2; ++y) {
        const std::uint8_t* row = ScreenRow(held, y);
        shown.pixels.insert(shown.pixels.end(), row, row + width);
    }
}

}  // namespace evaluation
