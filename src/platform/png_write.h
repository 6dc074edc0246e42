// Writing PNG files. WriteIndexedPng writes a picture of colour numbers as an
// 8-bit indexed PNG file, the form of snapshots: the index of a pixel is its
// colour number; it encodes the file itself, which is quicker than libpng.
//
// WritePng is the libpng write of one whole picture, for pictures of other
// forms: the write and info structs are made and always freed, and an error
// inside libpng comes back through setjmp as false. The caller's steps say
// where the bytes go and what the picture is.
#pragma once

#include <png.h>

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// Sets the output, the header and any chunks, then writes the info and every
// row. libpng reports errors by longjmp out of the steps, so they, and what
// they call, hold nothing that needs a destructor: only plain pointers and
// numbers (buffers belong to the caller, reached through context).
using PngWriteSteps = void (*)(png_structp png, png_infop info, void* context);

// Runs the steps and ends the picture. False when libpng fails.
[[nodiscard]] bool WritePng(PngWriteSteps steps, void* context);

// Writes width x height indices (row by row) with a palette of 16 colours
// (0xRRGGBB). Every index must be below 16. The file is replaced as a whole
// (output_file.h). False with a reason when it cannot be written; the old
// file is then as it was.
[[nodiscard]] bool WriteIndexedPng(const std::string& path, int width, int height,
                                   const std::uint8_t* indices,
                                   const std::array<std::uint32_t, 16>& palette, std::string& why);

}  // namespace platform
