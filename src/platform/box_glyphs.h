// The code page 437 characters that frames, grids, shadows and the printed
// table are drawn with, and the arrows of the editor's help window.
#pragma once

#include <cstdint>

namespace platform::glyph {

// clang-format off
//   ╔═══════╗      ─ grid rule     │ grid column separator
//   ║       ║      ░ status line
//   ╚═══════╝
inline constexpr std::uint8_t kTopLeft         = 201;  // ╔
inline constexpr std::uint8_t kTopRight        = 187;  // ╗
inline constexpr std::uint8_t kBottomLeft      = 200;  // ╚
inline constexpr std::uint8_t kBottomRight     = 188;  // ╝
inline constexpr std::uint8_t kDoubleHorizontal = 205; // ═
inline constexpr std::uint8_t kDoubleVertical  = 186;  // ║
inline constexpr std::uint8_t kSingleHorizontal = 196; // ─
inline constexpr std::uint8_t kSingleVertical  = 179;  // │
inline constexpr std::uint8_t kLightShade      = 176;  // ░
inline constexpr std::uint8_t kDarkShade       = 178;  // ▓
inline constexpr std::uint8_t kFullBlock       = 219;  // █

inline constexpr std::uint8_t kArrowUp    = 24;  // ↑
inline constexpr std::uint8_t kArrowDown  = 25;  // ↓
inline constexpr std::uint8_t kArrowRight = 26;  // →
inline constexpr std::uint8_t kArrowLeft  = 27;  // ←
// clang-format on

}  // namespace platform::glyph
