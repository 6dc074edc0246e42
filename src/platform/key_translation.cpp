#include "platform/key_translation.h"

#include <array>

#include "platform/keys.h"

namespace platform {

namespace {

// USB HID usages of the keyboard page (SDL's scan codes have the same numbers).
namespace usage {
inline constexpr std::uint16_t kA = 4;
inline constexpr std::uint16_t kZ = 29;
inline constexpr std::uint16_t kDigit6 = 35;
inline constexpr std::uint16_t kEnter = 40;
inline constexpr std::uint16_t kEscape = 41;
inline constexpr std::uint16_t kBackspace = 42;
inline constexpr std::uint16_t kTab = 43;
inline constexpr std::uint16_t kBackquote = 53;
inline constexpr std::uint16_t kRight = 79;
inline constexpr std::uint16_t kLeft = 80;
inline constexpr std::uint16_t kNumpadEnter = 88;
}  // namespace usage

struct KeyRow {
    std::uint16_t usage;
    std::string_view code;  // the browser's name of the place
    std::uint8_t extended;  // 0 and this scan code, whatever the modifiers (0: none)
};

// Every key the program reads apart from the letters: the extended keys, then
// those of the plain codes (Enter, Esc, Backspace, Tab) and the two that make
// Ctrl-^ on German and US keyboards.
// clang-format off
constexpr std::array<KeyRow, 27> kKeys = {{
    {58, "F1", key::kF1},           {59, "F2", key::kF2},         {60, "F3", key::kF3},
    {61, "F4", key::kF4},           {62, "F5", key::kF5},         {63, "F6", key::kF6},
    {64, "F7", key::kF7},           {65, "F8", key::kF8},         {66, "F9", key::kF9},
    {67, "F10", key::kF10},
    {73, "Insert", key::kIns},      {74, "Home", key::kHome},     {75, "PageUp", key::kPgUp},
    {76, "Delete", key::kDel},      {77, "End", key::kEnd},       {78, "PageDown", key::kPgDn},
    {79, "ArrowRight", key::kRight},{80, "ArrowLeft", key::kLeft},{81, "ArrowDown", key::kDown},
    {82, "ArrowUp", key::kUp},
    {usage::kEnter, "Enter", 0},    {usage::kNumpadEnter, "NumpadEnter", 0},
    {usage::kEscape, "Escape", 0},  {usage::kBackspace, "Backspace", 0},
    {usage::kTab, "Tab", 0},        {usage::kBackquote, "Backquote", 0},
    {usage::kDigit6, "Digit6", 0},
}};
// clang-format on

bool IsLetter(std::uint16_t place) {
    return place >= usage::kA && place <= usage::kZ;
}

}  // namespace

std::uint16_t UsageOfKeyCode(std::string_view code) {
    // The letters are "KeyA" ... "KeyZ".
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<std::uint16_t>(usage::kA + (code[3] - 'A'));
    }
    for (const KeyRow& row : kKeys) {
        if (row.code == code) {
            return row.usage;
        }
    }
    return 0;
}

KeyTranslation TranslateKeyDown(const PressedKey& key) {
    KeyTranslation result;
    const bool enter = key.usage == usage::kEnter || key.usage == usage::kNumpadEnter;
    if (key.alt && enter) {
        result.toggleFullScreen = true;
        result.swallowText = true;
        return result;
    }
    if (key.ctrl && key.usage == usage::kLeft) {
        result.bytes = {0, key::kCtrlLeft};
        return result;
    }
    if (key.ctrl && key.usage == usage::kRight) {
        result.bytes = {0, key::kCtrlRight};
        return result;
    }
    for (const KeyRow& row : kKeys) {
        if (row.usage == key.usage && row.extended != 0) {
            result.bytes = {0, row.extended};
            result.swallowText = true;
            return result;
        }
    }
    if (key.alt && IsLetter(key.usage)) {
        // By the letter key's place on the keyboard, so that Alt+letter means
        // the same key on every layout (Alt-X is 0 45).
        result.bytes = {0, key::kLetterScanCodes[static_cast<std::size_t>(key.usage - usage::kA)]};
        result.swallowText = true;
        return result;
    }
    if (key.ctrl && (key.typed == U'^' || key.usage == usage::kBackquote ||
                     (key.shift && key.usage == usage::kDigit6))) {
        result.bytes = {key::kCtrlCaret};
        result.swallowText = true;
        return result;
    }
    if (key.ctrl && key.typed >= U'a' && key.typed <= U'z') {
        // Ctrl+letter by the letter the layout types: Ctrl-D prints on every keyboard.
        result.bytes = {static_cast<std::uint8_t>(key.typed - U'a' + 1)};
        result.swallowText = true;
        return result;
    }
    if (enter) {
        result.bytes = {key::kEnter};
    } else if (key.usage == usage::kEscape) {
        result.bytes = {key::kEsc};
    } else if (key.usage == usage::kBackspace) {
        result.bytes = {key::kBackspace};
    } else if (key.usage == usage::kTab) {
        result.bytes = key.shift ? std::vector<std::uint8_t>{0, key::kShiftTab}
                                 : std::vector<std::uint8_t>{key::kTab};
    }
    result.swallowText = !result.bytes.empty() || key.alt || key.ctrl;
    return result;
}

}  // namespace platform
