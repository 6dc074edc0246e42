// UTF-8 and UTF-16 texts turned into each other, for the Windows calls that
// take names and texts as UTF-16. Invalid sequences become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace files {

[[nodiscard]] std::wstring Utf16FromUtf8(std::string_view utf8);
[[nodiscard]] std::string Utf8FromUtf16(std::wstring_view utf16);

}  // namespace files
