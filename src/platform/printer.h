// The printer: whatever reaches the first printer of this machine. Both the
// sheet printout and the screen hardcopy go here, one print job each. The
// printer is a file or device that gets every byte at once, a folder of
// numbered job files, or a CUPS queue; the last two take a job's bytes when
// it ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class PrintJobKind : std::uint8_t { Text, BitImage };

// Chooses where printer bytes go: "" no printer (never ready), FILE, DIR/,
// "cups" or "cups:QUEUE" (see printer_target.h). A job still open is ended
// first. Asking for CUPS in a build without it says so on standard error.
void ConfigurePrinter(const std::string& target);
// The printer of the window when none is named: the default CUPS queue,
// ready when there is one as a printout starts.
void ConfigureDefaultPrinter();

void BeginPrintJob(PrintJobKind kind);
// A folder or CUPS printer hands the job on here. False when the job did not
// reach the printer (also told on standard error), so a printout that the
// user was told nothing about never looks printed.
[[nodiscard]] bool EndPrintJob();
// Sends bytes unchanged; false when the printer did not take them (not
// ready). The first write of a job tests the printer, later writes of the
// same job to a folder or queue only collect.
[[nodiscard]] bool PrinterWrite(std::string_view bytes);
// Whether the printer takes whole documents (a CUPS queue): a PDF is then
// printed as it is.
[[nodiscard]] bool PrinterTakesDocuments();
// Prints a PDF document as one job of its own, titled title; false with the
// reason when the printer takes no documents or did not take this one.
[[nodiscard]] bool PrintPdfDocument(std::string_view pdf, const std::string& title,
                                    std::string& why);
// Hands one byte to the printer; the result is not examined by its callers.
void PrintChar(std::uint8_t byte);
// Hands bytes to the printer as PrintChar hands each of them.
void PrintBytes(std::string_view bytes);

}  // namespace platform
