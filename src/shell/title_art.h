// The two pictures of the main screen: the emblem above the title and the
// title picture below it, as rows of code page 437 characters.
#pragma once

#include <array>
#include <string>

namespace shell {

inline constexpr int kEmblemRows = 20;
inline constexpr int kEmblemColumns = 32;
inline constexpr int kTitleRows = 19;
inline constexpr int kTitleColumns = 74;

// The emblem, a fermentation flask with rising gas bubbles drawn in the shade
// characters; each row is kEmblemColumns characters of code page 437.
[[nodiscard]] const std::array<std::string, kEmblemRows>& EmblemLines();

// The title picture: a band of dark shade around a ground of light shade, the
// banner "FERMENT" in block letters, the notice box and the description box;
// each row is kTitleColumns characters of code page 437.
[[nodiscard]] const std::array<std::string, kTitleRows>& TitleLines();

}  // namespace shell
