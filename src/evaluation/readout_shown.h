// What the read-out last drew into one of its fields or boxes, so that a
// value that comes out the same is not cleared and drawn again: the drawing
// is skipped only while the screen under it is still exactly as it left it,
// so every pixel stays what the full redraw would make of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace evaluation {

// Screen pixels x1 ... x2, y1 ... y2.
struct ShownArea {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};

struct ShownValue {
    // The last value and its text, so that the same value is not formatted again.
    bool valueKnown = false;
    double value = 0.0;
    std::string valueText;
    // The last drawing: its text and every pixel it may change, as it left them.
    bool known = false;
    std::string text;
    ShownArea area;
    std::vector<std::uint8_t> pixels;
};

// Whether drawing text over area would leave the screen as it is: the same
// text was drawn there last and nothing has changed those pixels since.
[[nodiscard]] bool StillShown(const ShownValue& shown, const std::string& text,
                              const ShownArea& area);

// Keeps what was just drawn: the text and the pixels of its area.
void RememberShown(ShownValue& shown, const std::string& text, const ShownArea& area);

}  // namespace evaluation
