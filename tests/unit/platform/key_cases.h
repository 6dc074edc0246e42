// The keys every front end's key translation is tested against: the browser
// page's (key_translation_test, by the browser's names of the keys) and the
// window's (window_keys_test, as SDL events of the same keys).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/keys.h"

namespace platform::test {

struct KeyMods {
    bool ctrl = false;
    bool alt = false;  // the left Alt
    bool shift = false;
};

struct KeyCase {
    const char* name;
    const char* code;  // the browser's name of the key's place (KeyboardEvent.code)
    char32_t typed;    // what the layout types on it, unshifted
    KeyMods mods;
    std::vector<std::uint8_t> bytes;
};

// clang-format off
inline const std::vector<KeyCase> kKeyCases = {
    {"Alt-X", "KeyX", U'x', {false, true, false}, {0, platform::key::kAltX}},
    // On a QWERTZ keyboard the key labelled Y sits where QWERTY has Z:
    // Alt goes by the position, as a PC's scan code does.
    {"Alt at Z's place", "KeyZ", U'y', {false, true, false}, {0, 44}},
    {"Alt-T", "KeyT", U't', {false, true, false}, {0, platform::key::kAltT}},
    {"Alt-A", "KeyA", U'a', {false, true, false}, {0, platform::key::kAltA}},
    // Ctrl goes by the letter the layout types.
    {"Ctrl-D", "KeyD", U'd', {true, false, false}, {platform::key::kCtrlD}},
    {"Ctrl-Z on QWERTZ", "KeyY", U'z', {true, false, false}, {26}},
    {"Ctrl-^ German", "Backquote", U'^', {true, false, false}, {platform::key::kCtrlCaret}},
    {"Ctrl-^ US", "Digit6", U'6', {true, false, true}, {platform::key::kCtrlCaret}},
    {"F1", "F1", 0, {}, {0, platform::key::kF1}},
    {"F10", "F10", 0, {}, {0, platform::key::kF10}},
    {"Up", "ArrowUp", 0, {}, {0, platform::key::kUp}},
    {"Down", "ArrowDown", 0, {}, {0, platform::key::kDown}},
    {"Left", "ArrowLeft", 0, {}, {0, platform::key::kLeft}},
    {"Right", "ArrowRight", 0, {}, {0, platform::key::kRight}},
    {"Home", "Home", 0, {}, {0, platform::key::kHome}},
    {"End", "End", 0, {}, {0, platform::key::kEnd}},
    {"PgUp", "PageUp", 0, {}, {0, platform::key::kPgUp}},
    {"PgDn", "PageDown", 0, {}, {0, platform::key::kPgDn}},
    {"Ins", "Insert", 0, {}, {0, platform::key::kIns}},
    {"Del", "Delete", 0, {}, {0, platform::key::kDel}},
    {"Ctrl-Left", "ArrowLeft", 0, {true, false, false}, {0, platform::key::kCtrlLeft}},
    {"Ctrl-Right", "ArrowRight", 0, {true, false, false}, {0, platform::key::kCtrlRight}},
    {"Shift-Tab", "Tab", 0, {false, false, true}, {0, platform::key::kShiftTab}},
    {"Tab", "Tab", 0, {}, {platform::key::kTab}},
    {"Enter", "Enter", 0, {}, {platform::key::kEnter}},
    {"keypad Enter", "NumpadEnter", 0, {}, {platform::key::kEnter}},
    {"Esc", "Escape", 0, {}, {platform::key::kEsc}},
    {"Backspace", "Backspace", 0, {}, {platform::key::kBackspace}},
    // A plain letter types text: the text it types comes on its own.
    {"plain a", "KeyA", U'a', {}, {}},
    {"a key of no use", "ScrollLock", 0, {}, {}},
};

// clang-format on

}  // namespace platform::test
