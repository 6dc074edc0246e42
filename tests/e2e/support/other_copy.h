// Another copy of the program holding a table open, as on a class's shared
// folder: it holds the lock an editor holds (a POSIX flock, which a Windows
// program's LockFileEx does not see).
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace e2e {

struct OtherCopy {
    explicit OtherCopy(const std::filesystem::path& file) {
        fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherCopy() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;
    int fd = -1;
    bool locked = false;
};

}  // namespace e2e
