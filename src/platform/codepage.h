// Code page 437, the character set of the screen, the keyboard, the sheets and
// the printer, and its mapping to Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character shown for a code page 437 byte (1..31 and 127 as their
// glyphs, 0 and 255 as a blank).
[[nodiscard]] char32_t UnicodeFromCp437(std::uint8_t ch);
// The code page 437 byte for a Unicode character; false when it has none.
[[nodiscard]] bool Cp437FromUnicode(char32_t cp, std::uint8_t& out);
[[nodiscard]] std::string Utf8FromCp437(std::string_view cp437);
// Characters without a code page 437 form become '?'.
[[nodiscard]] std::string Cp437FromUtf8(std::string_view utf8);
// Strict form: false (and out unchanged) when a character has no code page 437 form
// or the text is not valid UTF-8.
[[nodiscard]] bool Cp437FromUtf8Strict(std::string_view utf8, std::string& out);

// Shorthand for the program's German texts, written in UTF-8 in the sources.
[[nodiscard]] inline std::string Cp(std::string_view utf8) { return Cp437FromUtf8(utf8); }

}  // namespace platform
