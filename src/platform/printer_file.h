// The printer as a file or device (an ESC/P printer's /dev/usb/lp0): every
// byte appended unchanged, at once, as a printer port would take it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct PrinterFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Opened for appending at the first byte and then kept open, like the
// printer port of the old machine; while it cannot be opened the printer is
// not ready, and each write tries afresh.
struct PrinterFile {
    std::string path;
    std::unique_ptr<std::FILE, PrinterFileCloser> file;
};

// Writes and flushes; false when the file cannot be opened or written.
[[nodiscard]] bool AppendToPrinterFile(PrinterFile& printer, std::string_view bytes);
// One byte, buffered until FlushPrinterFile; dropped when the file cannot be opened.
void PutToPrinterFile(PrinterFile& printer, std::uint8_t byte);
// Bytes, buffered as PutToPrinterFile buffers one.
void PutBytesToPrinterFile(PrinterFile& printer, std::string_view bytes);
// False when the buffered bytes could not be written.
[[nodiscard]] bool FlushPrinterFile(PrinterFile& printer);

}  // namespace platform
