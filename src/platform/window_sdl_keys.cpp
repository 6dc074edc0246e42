/*
 * Reduces an SDL key event to a PressedKey and passes that to the shared translation.
 */
#include "platform/window_sdl_keys.h"

#include <SDL.h>

namespace platform::window {

PressedKey PressedKeyOf(const SDL_KeyboardEvent& event) {
    PressedKey key;
    key.usage = static_cast<std::uint16_t>(event.keysym.scancode);
    // SDL's key codes of the characters are the characters themselves.
    const SDL_Keycode sym = event.keysym.sym;
    // Keys without an ASCII character give 0: SDL's code for F1 lies far above 0x80.
    key.typed = sym > 0 && sym < 0x80 ? static_cast<char32_t>(sym) : 0;
    const Uint16 mods = event.keysym.mod;
    key.ctrl = (mods & KMOD_CTRL) != 0;
    // AltGr, the right Alt on many layouts, does not count.
    key.alt = (mods & KMOD_LALT) != 0;
    key.shift = (mods & KMOD_SHIFT) != 0;
    return key;
}

KeyTranslation TranslateKeyDown(const SDL_KeyboardEvent& event) {
    return platform::TranslateKeyDown(PressedKeyOf(event));
}

}  // namespace platform::window
