#include "evaluation/course_mouse.h"

#include <gtest/gtest.h>

namespace evaluation {
namespace {

using platform::MouseAction;
using platform::MouseEvent;

TEST(CourseMouseTest, ClicksInAPanelDragsFromThereAndTheWheelMoveTheCursor) {
    struct Step {
        MouseEvent event;
        int cx;
        bool moves;
        int delta;
    };
    // One sequence, in order: whether a drag goes on depends on the click before.
    const Step steps[] = {
        {{MouseAction::Drag, 300, 100, 0}, 60, false, 0},      // no click yet
        {{MouseAction::Click, 300, 100, 0}, 60, true, 240},    // volume panel
        {{MouseAction::Drag, 310, 5, 0}, 300, true, 10},       // anywhere once dragging
        {{MouseAction::Drag, 639, 5, 0}, 310, true, 275},      // held at 585
        {{MouseAction::Drag, 0, 5, 0}, 585, true, -525},       // held at 60
        {{MouseAction::Click, 60, 200, 0}, 60, true, 0},       // rate panel, top row
        {{MouseAction::Click, 585, 320, 0}, 60, true, 525},    // rate panel, baseline
        {{MouseAction::Click, 100, 440, 0}, 585, true, -485},  // Q10 panel baseline
        {{MouseAction::Click, 100, 441, 0}, 100, false, 0},    // below it
        {{MouseAction::Drag, 200, 100, 0}, 100, false, 0},     // no drag from there
        {{MouseAction::Click, 59, 100, 0}, 100, false, 0},     // left of the axis
        {{MouseAction::Click, 586, 100, 0}, 100, false, 0},    // the value boxes
        {{MouseAction::Click, 300, 185, 0}, 100, false, 0},    // between two panels
        {{MouseAction::Click, 300, 49, 0}, 100, false, 0},     // above the volume panel
        {{MouseAction::Wheel, 0, 0, -3}, 100, true, 3},        // down: right
        {{MouseAction::Wheel, 0, 0, 1}, 103, true, -1},        // up: left
    };
    CourseDrag drag;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        int delta = 0;
        EXPECT_EQ(CourseMouseMove(step.event, step.cx, drag, delta), step.moves) << "step " << i;
        if (step.moves) {
            EXPECT_EQ(delta, step.delta) << "step " << i;
        }
    }
}

}  // namespace
}  // namespace evaluation
