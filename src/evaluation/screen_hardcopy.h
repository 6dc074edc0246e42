// The screen hardcopy: the whole graphics screen as ESC/P bit-image stripes.
#pragma once

namespace evaluation {

// Prints the screen; any key ends it after the stripe in progress (one byte
// of the key is read, so an extended key's scan code is left waiting).
void ScreenHardcopy();

}  // namespace evaluation
