// The colour names the editor's screens use (text 0..15, background 0..7).
#pragma once

#include "platform/palette.h"

namespace editor {

using platform::color::kBlack;
using platform::color::kBlue;
using platform::color::kCyan;
using platform::color::kLightGray;
using platform::color::kMagenta;
using platform::color::kRed;
using platform::color::kYellow;

}  // namespace editor
