#include "platform/printer.h"

#include <cstdio>
#include <memory>

#include "platform/device.h"

namespace platform {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Where printer bytes go. The file is opened for appending at the first byte
// and then kept open, like the printer port of the old machine; while it
// cannot be opened the printer is not ready, and each write tries afresh.
struct Printer {
    std::string target;  // empty: no printer
    FilePtr file;
};

Printer& ThePrinter() {
    static Printer printer;
    return printer;
}

std::FILE* OpenPrinter(Printer& printer) {
    if (!printer.file && !printer.target.empty()) {
        printer.file.reset(std::fopen(printer.target.c_str(), "ab"));
    }
    return printer.file.get();
}

}  // namespace

void ConfigurePrinter(const std::string& target) {
    Printer& printer = ThePrinter();
    printer.file.reset();
    printer.target = target;
}

void BeginPrintJob(PrintJobKind) {}

void EndPrintJob() {
    Printer& printer = ThePrinter();
    if (printer.file) {
        std::fflush(printer.file.get());
    }
}

bool PrinterWrite(std::string_view bytes) {
    // Every byte handed over counts as activity, taken or not, so that the
    // program's busy work looks the same with and without a printer.
    detail::TheDevice().activity += bytes.size();
    std::FILE* file = OpenPrinter(ThePrinter());
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fflush(file) == 0 && written;
}

void PrintChar(std::uint8_t byte) {
    ++detail::TheDevice().activity;
    // The hardcopy sends tens of thousands of bytes one at a time: buffered,
    // and flushed at the end of its job or of the program.
    std::FILE* file = OpenPrinter(ThePrinter());
    if (file != nullptr) {
        std::fputc(byte, file);
    }
}

}  // namespace platform
