/*
 * Follows a browser key press to the PC key bytes, the full-screen request or the swallowed text
 * it leads to. UsageOfKeyCode first turns the browser's key name into a number, and
 * TranslateKeyDown then decides from that number, the typed character and the modifiers. A shared
 * list of keys runs through both steps, and a second table checks the first step alone.
 */
#include "platform/key_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_cases.h"

namespace {

using platform::PressedKey;
using platform::TranslateKeyDown;
using platform::UsageOfKeyCode;

// The braces fill PressedKey by position, so the three flags must stay in the order Ctrl, Alt,
// Shift.
PressedKey Press(const char* code, char32_t typed, platform::test::KeyMods mods) {
    return PressedKey{UsageOfKeyCode(code), typed, mods.ctrl, mods.alt, mods.shift};
}

// The list the window's keys are tested against too (window_keys_test), here
// as a browser names the keys.
TEST(KeyTranslation, BrowserKeysArriveAsThePcCodesTheProgramReads) {
    for (const platform::test::KeyCase& c : platform::test::kKeyCases) {
        const platform::KeyTranslation translated =
            TranslateKeyDown(Press(c.code, c.typed, c.mods));
        EXPECT_EQ(translated.bytes, c.bytes) << c.name;
        // The list holds no Alt with Enter, so none of its keys may switch the screen.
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
    // Names must match exactly: "Keya" gives 0 though "KeyA" gives 4.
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
    // A plain letter yields no bytes, so swallowing its text would lose the key.
    EXPECT_FALSE(TranslateKeyDown(Press("KeyA", U'a', {})).swallowText);
}

}  // namespace
