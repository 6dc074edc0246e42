// The window's keys: an SDL key event as the key press the one translation
// of platform/key_translation.h takes.
#pragma once

#include <SDL.h>

#include "platform/key_translation.h"

namespace platform::window {

using platform::KeyTranslation;

// SDL's scan codes are the USB usages the translation names keys by.
[[nodiscard]] PressedKey PressedKeyOf(const SDL_KeyboardEvent& event);

[[nodiscard]] KeyTranslation TranslateKeyDown(const SDL_KeyboardEvent& event);

}  // namespace platform::window
