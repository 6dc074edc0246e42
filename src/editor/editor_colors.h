// The colour numbers the editor's screens use (text 0..15, background 0..7).
#pragma once

namespace editor {

// clang-format off
inline constexpr int kBlack     = 0;
inline constexpr int kBlue      = 1;
inline constexpr int kCyan      = 3;
inline constexpr int kRed       = 4;
inline constexpr int kMagenta   = 5;
inline constexpr int kLightGray = 7;
inline constexpr int kYellow    = 14;
// clang-format on

}  // namespace editor
