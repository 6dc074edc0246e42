// The printer as a Windows printer, through the spooler: the table printout
// as text in a fixed-pitch font, the screen hardcopy as the picture of its
// dots, scaled to the page in the printer's proportions. "win" is the
// default printer, "win:NAME" a named one. Elsewhere there is no spooler:
// the printer is never ready (printer_spooler_posix.cpp).
#pragma once

#include <string>
#include <string_view>

#include "platform/printer.h"

namespace platform {

// False where the program has no Windows spooler.
[[nodiscard]] bool SpoolerBuiltIn();

// Ready when the printer ("" the default one) exists and can be opened.
[[nodiscard]] bool SpoolerPrinterReady(const std::string& printer);

// Prints the job as one document; false with the reason when the spooler
// did not take it.
[[nodiscard]] bool SubmitSpoolerJob(const std::string& printer, PrintJobKind kind,
                                    std::string_view bytes, std::string& errorText);

}  // namespace platform
