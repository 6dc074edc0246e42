#include "platform/window_sdl_keys.h"

#include <SDL.h>

#include <array>

namespace platform::window {

namespace {

struct ScanRow {
    SDL_Scancode sdl;
    std::uint8_t pc;
};

// Keys that arrive as 0 and their PC scan code, whatever the modifiers.
// clang-format off
constexpr std::array<ScanRow, 20> kExtendedKeys = {{
    {SDL_SCANCODE_F1, 59},     {SDL_SCANCODE_F2, 60},   {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},     {SDL_SCANCODE_F5, 63},   {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},     {SDL_SCANCODE_F8, 66},   {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_HOME, 71},   {SDL_SCANCODE_UP, 72},   {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_LEFT, 75},   {SDL_SCANCODE_RIGHT, 77},{SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_DOWN, 80},   {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_INSERT, 82}, {SDL_SCANCODE_DELETE, 83},
}};

// The PC scan code of each letter key by its position on the keyboard, so
// that Alt+letter means the same key on every layout (Alt-X is 0 45).
constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A B C D E F G H I J K L M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N O P Q R S T U V W X Y Z
};
// clang-format on

bool IsLetter(SDL_Scancode code) {
    return code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z;
}

}  // namespace

KeyTranslation TranslateKeyDown(const SDL_KeyboardEvent& event) {
    KeyTranslation result;
    const SDL_Scancode code = event.keysym.scancode;
    const SDL_Keycode sym = event.keysym.sym;
    const Uint16 mods = event.keysym.mod;
    const bool ctrl = (mods & KMOD_CTRL) != 0;
    const bool alt = (mods & KMOD_LALT) != 0;  // AltGr types characters, it is no Alt
    const bool shift = (mods & KMOD_SHIFT) != 0;

    if (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)) {
        result.toggleFullScreen = true;
        result.swallowText = true;
        return result;
    }
    if (ctrl && code == SDL_SCANCODE_LEFT) {
        result.bytes = {0, 115};
        return result;
    }
    if (ctrl && code == SDL_SCANCODE_RIGHT) {
        result.bytes = {0, 116};
        return result;
    }
    for (const ScanRow& row : kExtendedKeys) {
        if (row.sdl == code) {
            result.bytes = {0, row.pc};
            result.swallowText = true;
            return result;
        }
    }
    if (alt && IsLetter(code)) {
        result.bytes = {0, kLetterScanCodes[static_cast<size_t>(code - SDL_SCANCODE_A)]};
        result.swallowText = true;
        return result;
    }
    if (ctrl &&
        (sym == SDLK_CARET || code == SDL_SCANCODE_GRAVE || (shift && code == SDL_SCANCODE_6))) {
        result.bytes = {30};
        result.swallowText = true;
        return result;
    }
    if (ctrl && sym >= SDLK_a && sym <= SDLK_z) {
        // Ctrl+letter by the letter the layout types: Ctrl-D prints on every keyboard.
        result.bytes = {static_cast<std::uint8_t>(sym - SDLK_a + 1)};
        result.swallowText = true;
        return result;
    }
    switch (code) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            result.bytes = {13};
            break;
        case SDL_SCANCODE_ESCAPE:
            result.bytes = {27};
            break;
        case SDL_SCANCODE_BACKSPACE:
            result.bytes = {8};
            break;
        case SDL_SCANCODE_TAB:
            if (shift) {
                result.bytes = {0, 15};
            } else {
                result.bytes = {9};
            }
            break;
        default:
            break;
    }
    result.swallowText = !result.bytes.empty() || alt || ctrl;
    return result;
}

}  // namespace platform::window
