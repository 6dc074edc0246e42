// What the mouse means on the fermentation course: a click or a drag in one
// of the three panels puts the cursor line at that x, the wheel moves it a
// step per notch (down: right, up: left, as a sideways scroll would).
#pragma once

#include "platform/mouse.h"

namespace evaluation {

// The drag goes on from a click in a panel until the next click elsewhere.
struct CourseDrag {
    bool active = false;
};

// The cursor move an event asks for, as the keys' delta from cx; false when
// it asks for none.
[[nodiscard]] bool CourseMouseMove(const platform::MouseEvent& event, int cx, CourseDrag& drag,
                                   int& delta);

}  // namespace evaluation
