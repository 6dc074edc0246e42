// The printer as a file or device (an ESC/P printer's /dev/usb/lp0, or a
// pipe to a print filter): every byte appended unchanged, at once, as a
// printer port would take it. Nothing here ever waits without bound: a pipe
// with no reader, or a device that takes nothing for a few seconds, is a
// printer that is not ready.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Opened for appending at the first byte and then kept open as a printer
// channel is, so that every job follows the last; while it cannot be opened
// the printer is not ready, and each write tries afresh.
struct PrinterFile {
    std::string path;
    int fd = -1;
    std::string pending;   // bytes put, not written yet
    bool dropped = false;  // bytes were lost since the last flush

    PrinterFile() = default;
    PrinterFile(const PrinterFile&) = delete;
    PrinterFile& operator=(const PrinterFile&) = delete;
    ~PrinterFile();
};

// Forgets the bytes not yet written and closes the file.
void ClosePrinterFile(PrinterFile& printer);
// Writes at once; false when the file cannot be opened or does not take the
// bytes within a few seconds.
[[nodiscard]] bool AppendToPrinterFile(PrinterFile& printer, std::string_view bytes);
// One byte, buffered until FlushPrinterFile; dropped when the file cannot be opened.
void PutToPrinterFile(PrinterFile& printer, std::uint8_t byte);
// Bytes, buffered as PutToPrinterFile buffers one.
void PutBytesToPrinterFile(PrinterFile& printer, std::string_view bytes);
// Writes the buffered bytes; false when any of them, or of those put since
// the last flush, did not reach the file.
[[nodiscard]] bool FlushPrinterFile(PrinterFile& printer);

}  // namespace platform
