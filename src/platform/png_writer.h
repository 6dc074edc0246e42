// Writing a picture of colour numbers as an 8-bit indexed PNG file, the form
// of snapshots and printed pictures: the index of a pixel is its colour number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// Writes width x height indices (row by row) with a palette of 16 colours
// (0xRRGGBB). Every index must be below 16. False when the file cannot be
// written; a half-written file is removed.
[[nodiscard]] bool WriteIndexedPng(const std::string& path, int width, int height,
                                   const std::uint8_t* indices,
                                   const std::array<std::uint32_t, 16>& palette);

}  // namespace platform
