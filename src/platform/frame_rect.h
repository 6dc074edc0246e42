// A rectangle of pixels, for the parts of a frame that changed and the parts
// of a window they reach.
#pragma once

namespace platform {

// Pixels x ... x + w - 1, y ... y + h - 1.
struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
};

}  // namespace platform
