// An open POSIX file descriptor that closes itself, for the sheet files'
// careful opening, writing and replacing.
#pragma once

#include <unistd.h>

namespace sheet {

// Closed when it goes out of scope unless Close() already did (and reported
// how it went: a failed close can mean that written data never arrived).
struct FileDescriptor {
    int fd = -1;

    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    [[nodiscard]] bool IsOpen() const { return fd >= 0; }
    [[nodiscard]] bool Close() {
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }
};

}  // namespace sheet
