// How a key pressed on a real keyboard becomes the bytes the program reads:
// a plain key its code page 437 character, an extended key 0 and its PC scan
// code. One table for every front end: a key is named by its place on the
// keyboard as a USB keyboard reports it (the usage, which SDL's scan codes
// are) and by the name a browser gives that place (KeyboardEvent.code).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// A key going down, as the front end saw it.
struct PressedKey {
    std::uint16_t usage = 0;  // the key's place: USB HID usage (keyboard page)
    char32_t typed = 0;       // what the layout types on it, unshifted and lower case ('z', '^')
    bool ctrl = false;
    bool alt = false;  // the left Alt only: AltGr types characters, it is no Alt
    bool shift = false;
};

struct KeyTranslation {
    std::vector<std::uint8_t> bytes;  // empty: the key types text (or nothing)
    bool swallowText = false;         // drop the text this key may also type
    bool toggleFullScreen = false;    // Alt-Enter
};

[[nodiscard]] KeyTranslation TranslateKeyDown(const PressedKey& key);

// The usage of the key a browser names so (KeyboardEvent.code), 0 for a key
// the program has no use for.
[[nodiscard]] std::uint16_t UsageOfKeyCode(std::string_view code);

}  // namespace platform
