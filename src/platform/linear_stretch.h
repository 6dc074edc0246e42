// A linear filter from one size of picture to another, for the window's
// fractional fits: each destination pixel blends the two nearest source
// pixels across and the two down, by one mapping of the whole source onto the
// whole destination. So any part of the destination filtered alone comes out
// as it does in the whole, and a present can filter only what changed. Pure
// integer arithmetic on 32-bit pixels, each of their four bytes alike,
// apart from any window.
#pragma once

#include <cstdint>

#include "platform/frame_rect.h"

namespace platform {

// 32-bit pixels, row by row, stride pixels from the start of one row to the next.
struct SourcePixels {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;
};

struct TargetPixels {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;
};

// Fills area of target (clamped to it) with source filtered to target's size.
void StretchLinear(const SourcePixels& source, const TargetPixels& target, const FrameRect& area);

// The pixels of a target of targetWidth x targetHeight, filtered from a
// source of sourceWidth x sourceHeight, that can change when the source's
// pixels in changed do; a pixel more on each side, within the target.
[[nodiscard]] FrameRect StretchedRect(int sourceWidth, int sourceHeight, int targetWidth,
                                      int targetHeight, const FrameRect& changed);

}  // namespace platform
