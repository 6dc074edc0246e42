// Code page 437, the character set of the screen, the keyboard, the sheets and
// the printer, and its mapping to Unicode. It stands below every other part of
// the program, so that the sheet library has no screen behind it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

// The Unicode character shown for a code page 437 byte (1..31 and 127 as their
// glyphs, 0 and 255 as a blank).
[[nodiscard]] char32_t ToUnicode(std::uint8_t ch);
// The code page 437 byte for a Unicode character; false when it has none.
[[nodiscard]] bool FromUnicode(char32_t cp, std::uint8_t& out);
[[nodiscard]] std::string ToUtf8(std::string_view bytes);
// The code page 437 bytes of a UTF-8 text, such as the program's German texts
// written in the sources; characters without a code page 437 form become '?'.
[[nodiscard]] std::string FromUtf8(std::string_view utf8);
// Strict form: false (and out unchanged) when a character has no code page 437 form
// or the text is not valid UTF-8.
[[nodiscard]] bool FromUtf8Strict(std::string_view utf8, std::string& out);

}  // namespace cp437
