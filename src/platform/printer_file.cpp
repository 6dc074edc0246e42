#include "platform/printer_file.h"

#include "platform/printer_channel.h"

namespace platform {

namespace {

// Put bytes are written once this many have gathered.
constexpr std::size_t kPendingLimit = 65536;

// Writes what was put; the bytes are gone either way.
bool WritePending(PrinterFile& printer) {
    if (printer.pending.empty()) {
        return true;
    }
    const bool written = OpenPrinterChannel(printer.path, printer.fd) &&
                         WriteToPrinterChannel(printer.fd, printer.pending);
    printer.pending.clear();
    if (!written) {
        printer.dropped = true;
    }
    return written;
}

}  // namespace

PrinterFile::~PrinterFile() {
    ClosePrinterFile(*this);
}

void ClosePrinterFile(PrinterFile& printer) {
    printer.pending.clear();
    printer.dropped = false;
    ClosePrinterChannel(printer.fd);
}

bool AppendToPrinterFile(PrinterFile& printer, std::string_view bytes) {
    if (!WritePending(printer)) {
        return false;
    }
    return OpenPrinterChannel(printer.path, printer.fd) && WriteToPrinterChannel(printer.fd, bytes);
}

void PutToPrinterFile(PrinterFile& printer, std::uint8_t byte) {
    PutBytesToPrinterFile(printer, std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

void PutBytesToPrinterFile(PrinterFile& printer, std::string_view bytes) {
    // Once a byte of the job was lost the rest is of no use to the printer.
    if (printer.dropped) {
        return;
    }
    if (printer.pending.empty() && !OpenPrinterChannel(printer.path, printer.fd)) {
        printer.dropped = true;
        return;
    }
    printer.pending.append(bytes);
    if (printer.pending.size() >= kPendingLimit) {
        static_cast<void>(WritePending(printer));
    }
}

bool FlushPrinterFile(PrinterFile& printer) {
    const bool written = WritePending(printer) && !printer.dropped;
    printer.dropped = false;
    return written;
}

}  // namespace platform
