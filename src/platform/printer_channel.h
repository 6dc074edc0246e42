// The printer file's channel, one implementation per system
// (printer_channel_posix.cpp, printer_channel_win32.cpp): opened for
// appending, written without ever waiting without bound, closed.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Opens path for appending unless fd is open already; false while it cannot.
[[nodiscard]] bool OpenPrinterChannel(const std::string& path, int& fd);
// Writes all bytes; false (and fd closed, to be opened afresh) when the file
// fails or takes nothing for a few seconds.
[[nodiscard]] bool WriteToPrinterChannel(int& fd, std::string_view bytes);
void ClosePrinterChannel(int& fd);

}  // namespace platform
