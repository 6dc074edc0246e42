// The keys of the keyboard, named once for every layer and every test.
//
// A plain key reads as its character code. An extended key reads as 0 and
// then its scan code; the screens keep only that second byte, so plain codes
// and scan codes share one space ("H" is also Up, "t" also Ctrl-Right).
#pragma once

#include <array>
#include <cstdint>

namespace platform::key {

// clang-format off
// Plain keys: the character code.
inline constexpr std::uint8_t kCtrlD     = 4;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab       = 9;
inline constexpr std::uint8_t kEnter     = 13;
inline constexpr std::uint8_t kEsc       = 27;
inline constexpr std::uint8_t kCtrlCaret = 30;  // the same code as Alt-A's scan code
inline constexpr std::uint8_t kSpace     = 32;

// Extended keys: the scan code after the 0.
inline constexpr std::uint8_t kShiftTab  = 15;
inline constexpr std::uint8_t kF1        = 59;
inline constexpr std::uint8_t kF2        = 60;
inline constexpr std::uint8_t kF3        = 61;
inline constexpr std::uint8_t kF4        = 62;
inline constexpr std::uint8_t kF5        = 63;
inline constexpr std::uint8_t kF6        = 64;
inline constexpr std::uint8_t kF7        = 65;
inline constexpr std::uint8_t kF8        = 66;
inline constexpr std::uint8_t kF9        = 67;
inline constexpr std::uint8_t kF10       = 68;
inline constexpr std::uint8_t kHome      = 71;
inline constexpr std::uint8_t kUp        = 72;
inline constexpr std::uint8_t kPgUp      = 73;
inline constexpr std::uint8_t kLeft      = 75;
inline constexpr std::uint8_t kRight     = 77;
inline constexpr std::uint8_t kEnd       = 79;
inline constexpr std::uint8_t kDown      = 80;
inline constexpr std::uint8_t kPgDn      = 81;
inline constexpr std::uint8_t kIns       = 82;
inline constexpr std::uint8_t kDel       = 83;
inline constexpr std::uint8_t kCtrlLeft  = 115;
inline constexpr std::uint8_t kCtrlRight = 116;

// The scan codes of the letter keys, which Alt-letter sends after its 0. By
// keyboard row: Q W E R T Y U I O P = 16..25, A S D F G H J K L = 30..38,
// Z X C V B N M = 44..50.
inline constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {
//  A   B   C   D   E   F   G   H   I   J   K   L   M
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
//  N   O   P   Q   R   S   T   U   V   W   X   Y   Z
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};
// clang-format on

// The scan code of Alt and a capital letter.
[[nodiscard]] constexpr std::uint8_t AltScan(char letter) {
    return kLetterScanCodes[static_cast<std::size_t>(letter - 'A')];
}
inline constexpr std::uint8_t kAltA = AltScan('A');
inline constexpr std::uint8_t kAltI = AltScan('I');
inline constexpr std::uint8_t kAltO = AltScan('O');
inline constexpr std::uint8_t kAltT = AltScan('T');
inline constexpr std::uint8_t kAltX = AltScan('X');

// The keys that leave every screen the way a user would: Esc ends the editor
// (which saves), an evaluation, a menu and a message; Esc Esc Enter cancels
// the name prompt (Esc clears the line, Enter hands in the empty line); Alt-X
// ends the main loop. Played over and over once the window was closed or a
// fuzz run's keys ran out.
inline constexpr std::array<std::uint8_t, 5> kClosingKeys = {kEsc, kEsc, kEnter, 0, kAltX};

}  // namespace platform::key
