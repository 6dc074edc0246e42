// Writing a picture of colour numbers as an 8-bit indexed PNG file, the form
// of snapshots and printed pictures: the index of a pixel is its colour number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// Writes width x height indices (row by row) with a palette of 16 colours
// (0xRRGGBB). Every index must be below 16. The file is replaced as a whole
// (output_file.h). False with a reason when it cannot be written; the old
// file is then as it was.
[[nodiscard]] bool WriteIndexedPng(const std::string& path, int width, int height,
                                   const std::uint8_t* indices,
                                   const std::array<std::uint32_t, 16>& palette, std::string& why);

}  // namespace platform
