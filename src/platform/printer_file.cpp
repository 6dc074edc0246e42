#include "platform/printer_file.h"

namespace platform {

namespace {

std::FILE* OpenPrinterFile(PrinterFile& printer) {
    if (!printer.file && !printer.path.empty()) {
        printer.file.reset(std::fopen(printer.path.c_str(), "ab"));
    }
    return printer.file.get();
}

}  // namespace

bool AppendToPrinterFile(PrinterFile& printer, std::string_view bytes) {
    std::FILE* file = OpenPrinterFile(printer);
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fflush(file) == 0 && written;
}

void PutToPrinterFile(PrinterFile& printer, std::uint8_t byte) {
    std::FILE* file = OpenPrinterFile(printer);
    if (file != nullptr) {
        std::fputc(byte, file);
    }
}

void PutBytesToPrinterFile(PrinterFile& printer, std::string_view bytes) {
    std::FILE* file = OpenPrinterFile(printer);
    if (file != nullptr) {
        static_cast<void>(std::fwrite(bytes.data(), 1, bytes.size(), file));
    }
}

bool FlushPrinterFile(PrinterFile& printer) {
    return !printer.file || std::fflush(printer.file.get()) == 0;
}

}  // namespace platform
