// The printer: whatever reaches the first printer of this machine. Both the
// sheet printout and the screen hardcopy go here, one print job each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class PrintJobKind : std::uint8_t { Text, BitImage };

// Chooses where printer bytes go ("" = no printer: never ready).
void ConfigurePrinter(const std::string& target);
void BeginPrintJob(PrintJobKind kind);
void EndPrintJob();
// Sends bytes unchanged; false when the printer did not take them (not ready).
[[nodiscard]] bool PrinterWrite(std::string_view bytes);
// Hands one byte to the printer; the result is not examined by its callers.
void PrintChar(std::uint8_t byte);

}  // namespace platform
