// How a key pressed in the window becomes the bytes the program reads: a plain
// key its code page 437 character, an extended key 0 and its PC scan code.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform::window {

struct KeyTranslation {
    std::vector<std::uint8_t> bytes;  // empty: the key types text (or nothing)
    bool swallowText = false;         // drop the text event this key may also send
    bool toggleFullScreen = false;    // Alt-Enter
};

[[nodiscard]] KeyTranslation TranslateKeyDown(const SDL_KeyboardEvent& event);

}  // namespace platform::window
