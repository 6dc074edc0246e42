#include "platform/key_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace {

using platform::PressedKey;
using platform::TranslateKeyDown;
using platform::UsageOfKeyCode;

struct Mods {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

PressedKey Press(const char* code, char32_t typed, Mods mods) {
    return PressedKey{UsageOfKeyCode(code), typed, mods.ctrl, mods.alt, mods.shift};
}

// The list the window's keys are tested against too (window_keys_test), here
// as a browser names the keys.
TEST(KeyTranslation, BrowserKeysArriveAsThePcCodesTheProgramReads) {
    namespace key = platform::key;
    struct Case {
        const char* name;
        const char* code;
        char32_t typed;
        Mods mods;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"Alt-X", "KeyX", U'x', {false, true, false}, {0, key::kAltX}},
        // On a QWERTZ keyboard the key labelled Y sits where QWERTY has Z:
        // Alt goes by the position, as a PC's scan code does.
        {"Alt at Z's place", "KeyZ", U'y', {false, true, false}, {0, 44}},
        {"Alt-T", "KeyT", U't', {false, true, false}, {0, key::kAltT}},
        {"Alt-A", "KeyA", U'a', {false, true, false}, {0, key::kAltA}},
        // Ctrl goes by the letter the layout types.
        {"Ctrl-D", "KeyD", U'd', {true, false, false}, {key::kCtrlD}},
        {"Ctrl-Z on QWERTZ", "KeyY", U'z', {true, false, false}, {26}},
        {"Ctrl-^ German", "Backquote", U'^', {true, false, false}, {key::kCtrlCaret}},
        {"Ctrl-^ US", "Digit6", U'6', {true, false, true}, {key::kCtrlCaret}},
        {"F1", "F1", 0, {}, {0, key::kF1}},
        {"F10", "F10", 0, {}, {0, key::kF10}},
        {"Up", "ArrowUp", 0, {}, {0, key::kUp}},
        {"Down", "ArrowDown", 0, {}, {0, key::kDown}},
        {"Left", "ArrowLeft", 0, {}, {0, key::kLeft}},
        {"Right", "ArrowRight", 0, {}, {0, key::kRight}},
        {"Home", "Home", 0, {}, {0, key::kHome}},
        {"End", "End", 0, {}, {0, key::kEnd}},
        {"PgUp", "PageUp", 0, {}, {0, key::kPgUp}},
        {"PgDn", "PageDown", 0, {}, {0, key::kPgDn}},
        {"Ins", "Insert", 0, {}, {0, key::kIns}},
        {"Del", "Delete", 0, {}, {0, key::kDel}},
        {"Ctrl-Left", "ArrowLeft", 0, {true, false, false}, {0, key::kCtrlLeft}},
        {"Ctrl-Right", "ArrowRight", 0, {true, false, false}, {0, key::kCtrlRight}},
        {"Shift-Tab", "Tab", 0, {false, false, true}, {0, key::kShiftTab}},
        {"Tab", "Tab", 0, {}, {key::kTab}},
        {"Enter", "Enter", 0, {}, {key::kEnter}},
        {"keypad Enter", "NumpadEnter", 0, {}, {key::kEnter}},
        {"Esc", "Escape", 0, {}, {key::kEsc}},
        {"Backspace", "Backspace", 0, {}, {key::kBackspace}},
        // A plain letter types text: the text it types comes on its own.
        {"plain a", "KeyA", U'a', {}, {}},
        {"a key of no use", "ScrollLock", 0, {}, {}},
    };
    for (const Case& c : cases) {
        const platform::KeyTranslation translated =
            TranslateKeyDown(Press(c.code, c.typed, c.mods));
        EXPECT_EQ(translated.bytes, c.bytes) << c.name;
        EXPECT_FALSE(translated.toggleFullScreen) << c.name;
    }
}

TEST(KeyTranslation, BrowserNamesGiveTheUsbPlaces) {
    struct Case {
        const char* code;
        std::uint16_t usage;
    };
    // USB HID usages, the numbers SDL's scan codes have.
    const Case cases[] = {
        {"KeyA", 4},         {"KeyZ", 29},      {"Digit6", 35},    {"Enter", 40},
        {"Escape", 41},      {"Backspace", 42}, {"Tab", 43},       {"Backquote", 53},
        {"F1", 58},          {"F10", 67},       {"Insert", 73},    {"Home", 74},
        {"PageUp", 75},      {"Delete", 76},    {"End", 77},       {"PageDown", 78},
        {"ArrowRight", 79},  {"ArrowLeft", 80}, {"ArrowDown", 81}, {"ArrowUp", 82},
        {"NumpadEnter", 88}, {"Keya", 0},       {"F11", 0},        {"", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(UsageOfKeyCode(c.code), c.usage) << c.code;
    }
}

TEST(KeyTranslation, AltEnterSwitchesFullScreenAndKeysWithAltOrCtrlTypeNoText) {
    const platform::KeyTranslation altEnter =
        TranslateKeyDown(Press("Enter", 0, {false, true, false}));
    EXPECT_TRUE(altEnter.toggleFullScreen);
    EXPECT_TRUE(altEnter.bytes.empty());
    EXPECT_TRUE(TranslateKeyDown(Press("KeyX", U'x', {false, true, false})).swallowText);
    EXPECT_TRUE(TranslateKeyDown(Press("KeyD", U'd', {true, false, false})).swallowText);
    EXPECT_FALSE(TranslateKeyDown(Press("KeyA", U'a', {})).swallowText);
}

}  // namespace
