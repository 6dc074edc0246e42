#include "platform/printer_file.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

#include "platform/backend.h"

namespace platform {

namespace {

// A printer that takes no byte for this long is not ready; waits are cut in
// slices so that the window's close is seen while one lasts.
constexpr auto kStallLimit = std::chrono::seconds(3);
constexpr int kWaitSliceMs = 50;
// Put bytes are written once this many have gathered.
constexpr std::size_t kPendingLimit = 65536;

// O_NONBLOCK: a pipe with no reader fails to open (ENXIO) instead of waiting
// for one forever, and a full pipe or a busy device says so instead of
// blocking the program.
bool OpenPrinterFile(PrinterFile& printer) {
    if (printer.fd >= 0) {
        return true;
    }
    if (printer.path.empty()) {
        return false;
    }
    // A reader that goes away must make a write fail, not end the program.
    static const bool ignoringBrokenPipes = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    static_cast<void>(ignoringBrokenPipes);
    do {
        printer.fd =
            ::open(printer.path.c_str(),
                   O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    } while (printer.fd < 0 && errno == EINTR);
    return printer.fd >= 0;
}

// Writes all bytes, waiting while the file takes none, but never longer than
// the stall limit without progress, and not at all once the window is being
// closed. A failed file is closed, to be opened afresh at the next write.
bool WriteAll(PrinterFile& printer, std::string_view bytes) {
    auto lastProgress = std::chrono::steady_clock::now();
    while (!bytes.empty()) {
        const ssize_t put = ::write(printer.fd, bytes.data(), bytes.size());
        if (put > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(put));
            lastProgress = std::chrono::steady_clock::now();
            continue;
        }
        if (put < 0 && errno == EINTR) {
            continue;
        }
        const bool mustWait = put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        if (!mustWait || CloseRequested() ||
            std::chrono::steady_clock::now() - lastProgress > kStallLimit) {
            ::close(printer.fd);
            printer.fd = -1;
            return false;
        }
        pollfd wait{printer.fd, POLLOUT, 0};
        static_cast<void>(::poll(&wait, 1, kWaitSliceMs));
    }
    return true;
}

// Writes what was put; the bytes are gone either way.
bool WritePending(PrinterFile& printer) {
    if (printer.pending.empty()) {
        return true;
    }
    const bool written = OpenPrinterFile(printer) && WriteAll(printer, printer.pending);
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
    if (printer.fd >= 0) {
        ::close(printer.fd);
        printer.fd = -1;
    }
}

bool AppendToPrinterFile(PrinterFile& printer, std::string_view bytes) {
    if (!WritePending(printer)) {
        return false;
    }
    return OpenPrinterFile(printer) && WriteAll(printer, bytes);
}

void PutToPrinterFile(PrinterFile& printer, std::uint8_t byte) {
    PutBytesToPrinterFile(printer, std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

void PutBytesToPrinterFile(PrinterFile& printer, std::string_view bytes) {
    // Once a byte of the job was lost the rest is of no use to the printer.
    if (printer.dropped) {
        return;
    }
    if (printer.pending.empty() && !OpenPrinterFile(printer)) {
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
