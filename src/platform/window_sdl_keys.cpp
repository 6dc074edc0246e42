#include "platform/window_sdl_keys.h"

#include <SDL.h>

#include <array>

#include "platform/keys.h"

namespace platform::window {

namespace {

struct ScanRow {
    SDL_Scancode sdl;
    std::uint8_t pc;
};

// Keys that arrive as 0 and their PC scan code, whatever the modifiers.
// clang-format off
constexpr std::array<ScanRow, 20> kExtendedKeys = {{
    {SDL_SCANCODE_F1, key::kF1},         {SDL_SCANCODE_F2, key::kF2},
    {SDL_SCANCODE_F3, key::kF3},         {SDL_SCANCODE_F4, key::kF4},
    {SDL_SCANCODE_F5, key::kF5},         {SDL_SCANCODE_F6, key::kF6},
    {SDL_SCANCODE_F7, key::kF7},         {SDL_SCANCODE_F8, key::kF8},
    {SDL_SCANCODE_F9, key::kF9},         {SDL_SCANCODE_F10, key::kF10},
    {SDL_SCANCODE_HOME, key::kHome},     {SDL_SCANCODE_UP, key::kUp},
    {SDL_SCANCODE_PAGEUP, key::kPgUp},   {SDL_SCANCODE_LEFT, key::kLeft},
    {SDL_SCANCODE_RIGHT, key::kRight},   {SDL_SCANCODE_END, key::kEnd},
    {SDL_SCANCODE_DOWN, key::kDown},     {SDL_SCANCODE_PAGEDOWN, key::kPgDn},
    {SDL_SCANCODE_INSERT, key::kIns},    {SDL_SCANCODE_DELETE, key::kDel},
}};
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
        result.bytes = {0, key::kCtrlLeft};
        return result;
    }
    if (ctrl && code == SDL_SCANCODE_RIGHT) {
        result.bytes = {0, key::kCtrlRight};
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
        // By the letter key's place on the keyboard, so that Alt+letter means
        // the same key on every layout (Alt-X is 0 45).
        result.bytes = {0, key::kLetterScanCodes[static_cast<size_t>(code - SDL_SCANCODE_A)]};
        result.swallowText = true;
        return result;
    }
    if (ctrl &&
        (sym == SDLK_CARET || code == SDL_SCANCODE_GRAVE || (shift && code == SDL_SCANCODE_6))) {
        result.bytes = {key::kCtrlCaret};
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
            result.bytes = {key::kEnter};
            break;
        case SDL_SCANCODE_ESCAPE:
            result.bytes = {key::kEsc};
            break;
        case SDL_SCANCODE_BACKSPACE:
            result.bytes = {key::kBackspace};
            break;
        case SDL_SCANCODE_TAB:
            if (shift) {
                result.bytes = {0, key::kShiftTab};
            } else {
                result.bytes = {key::kTab};
            }
            break;
        default:
            break;
    }
    result.swallowText = !result.bytes.empty() || alt || ctrl;
    return result;
}

}  // namespace platform::window
