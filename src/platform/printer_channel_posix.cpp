#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

#include "platform/backend.h"
#include "platform/printer_channel.h"

namespace platform {

namespace {

// A printer that takes no byte for this long is not ready; waits are cut in
// slices so that the window's close is seen while one lasts.
constexpr auto kStallLimit = std::chrono::seconds(3);
constexpr int kWaitSliceMs = 50;

}  // namespace

// O_NONBLOCK: a pipe with no reader fails to open (ENXIO) instead of waiting
// for one forever, and a full pipe or a busy device says so instead of
// blocking the program.
bool OpenPrinterChannel(const std::string& path, int& fd) {
    if (fd >= 0) {
        return true;
    }
    if (path.empty()) {
        return false;
    }
    // A reader that goes away must make a write fail, not end the program.
    static const bool ignoringBrokenPipes = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    static_cast<void>(ignoringBrokenPipes);
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                    0666);
    } while (fd < 0 && errno == EINTR);
    return fd >= 0;
}

// Writes all bytes, waiting while the file takes none, but never longer than
// the stall limit without progress, and not at all once the window is being
// closed. A failed file is closed, to be opened afresh at the next write.
bool WriteToPrinterChannel(int& fd, std::string_view bytes) {
    auto lastProgress = std::chrono::steady_clock::now();
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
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
            ::close(fd);
            fd = -1;
            return false;
        }
        pollfd wait{fd, POLLOUT, 0};
        static_cast<void>(::poll(&wait, 1, kWaitSliceMs));
    }
    return true;
}

void ClosePrinterChannel(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace platform
