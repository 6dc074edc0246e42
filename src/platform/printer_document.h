// What a person can open of a print job: the sheet printout as UTF-8 text,
// the screen hardcopy as a PNG of its dots. The folder and CUPS printers
// hand these on instead of the raw ESC/P bytes, which only a dot-matrix
// printer understands.
#pragma once

#include <string>
#include <string_view>

#include "platform/printer.h"

namespace platform {

struct PrintDocument {
    std::string bytes;
    const char* mimeType = "";   // "text/plain" or "image/png"
    const char* extension = "";  // ".txt" or ".png"
};

// The document of a job of this kind. False when there is none: a hardcopy
// whose bytes hold no bit image.
[[nodiscard]] bool DocumentFromPrintJob(PrintJobKind kind, std::string_view bytes,
                                        PrintDocument& document);

}  // namespace platform
