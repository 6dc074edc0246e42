// The libpng write of one whole picture, shared by the snapshot PNG and the
// printed picture: the write and info structs are made and always freed, and
// an error inside libpng comes back through setjmp as false. The caller's
// steps say where the bytes go and what the picture is.
#pragma once

#include <png.h>

namespace platform {

// Sets the output, the header and any chunks, then writes the info and every
// row. libpng reports errors by longjmp out of the steps, so they, and what
// they call, hold nothing that needs a destructor: only plain pointers and
// numbers (buffers belong to the caller, reached through context).
using PngWriteSteps = void (*)(png_structp png, png_infop info, void* context);

// Runs the steps and ends the picture. False when libpng fails.
[[nodiscard]] bool WritePng(PngWriteSteps steps, void* context);

}  // namespace platform
