#include "evaluation/course_mouse.h"

#include <algorithm>
#include <array>

#include "evaluation/readout_scan.h"

namespace evaluation {

namespace {

struct PanelRows {
    int top;
    int baseline;
};

// The volume, rate and Q10 panels, from the top tick to the baseline.
constexpr std::array<PanelRows, 3> kPanels{{{50, 170}, {200, 320}, {360, 440}}};

bool InPanel(int x, int y) {
    if (x < kCursorLeft || x > kCursorRight) {
        return false;
    }
    return std::any_of(kPanels.begin(), kPanels.end(), [y](const PanelRows& panel) {
        return y >= panel.top && y <= panel.baseline;
    });
}

}  // namespace

bool CourseMouseMove(const platform::MouseEvent& event, int cx, CourseDrag& drag, int& delta) {
    switch (event.action) {
        case platform::MouseAction::Click:
            drag.active = InPanel(event.x, event.y);
            if (!drag.active) {
                return false;
            }
            delta = event.x - cx;
            return true;
        case platform::MouseAction::Drag:
            // Dragged past a panel's end, the cursor stops there, as the keys do.
            if (!drag.active) {
                return false;
            }
            delta = std::clamp(event.x, kCursorLeft, kCursorRight) - cx;
            return true;
        case platform::MouseAction::Wheel:
            delta = -event.notches;
            return true;
    }
    return false;
}

}  // namespace evaluation
