#include "sheet/table_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace sheet {

namespace {

// O_NONBLOCK so that a pipe under the name cannot hold the program up.
[[nodiscard]] int OpenForLock(const std::string& path, int flags) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// An exclusive lock needs a file open for writing on the shares where flock
// is done with byte-range locks; a read-only file gets a shared one.
[[nodiscard]] int TryLock(const std::string& path, FileDescriptor& file) {
    int kind = LOCK_EX;
    file.fd = OpenForLock(path, O_RDWR);
    if (!file.IsOpen()) {
        file.fd = OpenForLock(path, O_RDONLY);
        kind = LOCK_SH;
    }
    if (!file.IsOpen()) {
        return ENOENT;
    }
    int result = 0;
    do {
        result = ::flock(file.fd, kind | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

}  // namespace

LockOutcome LockTable(const std::string& path, TableLock& lock) {
    FileDescriptor file;
    const int error = TryLock(path, file);
    if (error == 0) {
        if (lock.file.IsOpen()) {
            (void)lock.file.Close();
        }
        lock.file.fd = file.fd;
        file.fd = -1;
        return LockOutcome::Locked;
    }
    return error == EWOULDBLOCK ? LockOutcome::HeldElsewhere : LockOutcome::NotLocked;
}

bool TableIsLocked(const std::string& path) {
    FileDescriptor file;
    return TryLock(path, file) == EWOULDBLOCK;
}

}  // namespace sheet
