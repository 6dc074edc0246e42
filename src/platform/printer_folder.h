// The printer as a folder: each print job becomes numbered files in it,
// druck-0001.prn with the raw bytes as a printer would get them, and beside
// it what a person can open, druck-0001.txt (a sheet printout) or
// druck-0001.png (a screen hardcopy).
#pragma once

#include <string>
#include <string_view>

#include "platform/printer.h"

namespace platform {

// Ready when the folder is there, or can be made (with its parents), and
// files can be written into it.
[[nodiscard]] bool PrintFolderReady(const std::string& folder);

// Writes the job under the next free number after the highest one in the
// folder, so that jobs of earlier runs stay. False with the reason when a
// file could not be written; a file written in part is removed.
[[nodiscard]] bool WritePrintFolderJob(const std::string& folder, PrintJobKind kind,
                                       std::string_view bytes, std::string& errorText);

}  // namespace platform
