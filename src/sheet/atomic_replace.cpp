#include "sheet/atomic_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "sheet/file_descriptor.h"

namespace sheet {

namespace {

// A temporary file that is removed again unless it was renamed into place.
struct TemporaryFile {
    std::string path;
    FileDescriptor file;
    bool keep = false;

    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { Discard(); }
    // Closes and removes the file now (nothing once it was renamed).
    void Discard() {
        if (file.IsOpen()) {
            (void)file.Close();
        }
        if (!path.empty() && !keep) {
            ::unlink(path.c_str());
        }
        path.clear();
    }
};

struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};

// O_NONBLOCK so that a pipe put under the name cannot hold the program up; it
// is of no effect on regular files.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

[[nodiscard]] int OpenRetrying(const std::string& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

[[nodiscard]] std::string Reason(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

[[nodiscard]] bool IsRefusal(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

[[nodiscard]] ReplaceOutcome FailureFor(int error) {
    return IsRefusal(error) ? ReplaceOutcome::NoAccess : ReplaceOutcome::WriteFailed;
}

// Writes all count bytes at offset; false with errno set when it cannot.
[[nodiscard]] bool WriteAllAt(int fd, const std::uint8_t* bytes, std::size_t count, off_t offset) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put =
            ::pwrite(fd, bytes + done, count - done, offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            if (put == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Copies everything of the file from after its first start bytes to the
// same place in the file to. False with readFailed telling which side failed.
[[nodiscard]] bool CopyTail(int from, int to, off_t start, bool& readFailed) {
    std::array<std::uint8_t, 65536> buffer{};
    off_t offset = start;
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            readFailed = true;
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!WriteAllAt(to, buffer.data(), static_cast<std::size_t>(got), offset)) {
            readFailed = false;
            return false;
        }
        offset += got;
    }
}

// Where the bytes go: the resolved file and its folder, and what the old
// file is (exists false when there is none).
struct Target {
    std::string file;
    std::string folder;
    std::string name;
    bool exists = false;
    struct stat info {};
};

void SplitPath(Target& target) {
    const std::size_t slash = target.file.rfind('/');
    target.folder = slash == 0 ? std::string("/") : target.file.substr(0, slash);
    target.name = target.file.substr(slash + 1);
}

[[nodiscard]] std::string RealPath(const std::string& path) {
    std::unique_ptr<char, FreeDeleter> resolved(::realpath(path.c_str(), nullptr));
    return resolved ? std::string(resolved.get()) : std::string();
}

// Follows links to the file that is really to be replaced; a missing file is
// named inside its (resolved) folder.
[[nodiscard]] ReplaceOutcome FindTarget(const std::string& path, Target& target, std::string& why) {
    struct stat linkInfo {};
    if (::lstat(path.c_str(), &linkInfo) == 0) {
        target.file = RealPath(path);
        if (target.file.empty()) {
            const int error = errno;
            why = Reason(S_ISLNK(linkInfo.st_mode) ? "link leads nowhere: " + path : path, error);
            return error == ENOENT ? ReplaceOutcome::NotAFile : FailureFor(error);
        }
        if (::stat(target.file.c_str(), &target.info) != 0) {
            const int error = errno;
            why = Reason(target.file, error);
            return FailureFor(error);
        }
        if (!S_ISREG(target.info.st_mode)) {
            why = target.file + ": not a regular file";
            return ReplaceOutcome::NotAFile;
        }
        target.exists = true;
        SplitPath(target);
        return ReplaceOutcome::Replaced;
    }
    if (const int error = errno; error != ENOENT) {
        why = Reason(path, error);
        return error == ENOTDIR ? ReplaceOutcome::NotAFile : FailureFor(error);
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string resolvedFolder = RealPath(folder);
    if (resolvedFolder.empty()) {
        why = Reason("folder " + folder, errno);
        return ReplaceOutcome::NoAccess;
    }
    target.file = resolvedFolder == "/" ? "/" + name : resolvedFolder + "/" + name;
    SplitPath(target);
    return ReplaceOutcome::Replaced;
}

// A name no other file has: hidden, and ending in ".tmp" so that no file list
// of sheets shows a left-over one.
[[nodiscard]] std::string TemporaryName(const Target& target, unsigned attempt) {
    static constexpr std::size_t kKeptNameBytes = 64;
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    return target.folder + (target.folder == "/" ? "" : "/") + "." +
           target.name.substr(0, kKeptNameBytes) + "." + std::to_string(::getpid()) + "." +
           std::to_string((ticks + attempt * 7919ULL) % 1000000007ULL) + ".tmp";
}

[[nodiscard]] ReplaceOutcome CreateTemporary(const Target& target, TemporaryFile& temporary,
                                             std::string& why) {
    static constexpr unsigned kAttempts = 100;
    // A new file takes the usual rights; a replacement gets the old file's
    // rights once it is written (fchmod, so that the umask cannot narrow them).
    const mode_t mode = target.exists ? 0600 : 0666;
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = TemporaryName(target, attempt);
        const int fd = OpenRetrying(name, O_WRONLY | O_CREAT | O_EXCL | kOpenFlags, mode);
        if (fd >= 0) {
            temporary.path = name;
            temporary.file.fd = fd;
            return ReplaceOutcome::Replaced;
        }
        const int error = errno;
        if (error != EEXIST) {
            why = Reason("cannot create a temporary file in " + target.folder, error);
            return FailureFor(error);
        }
    }
    why = "no free temporary name in " + target.folder;
    return ReplaceOutcome::WriteFailed;
}

// Gives the temporary file the old file's owner and group; false when that
// is not allowed (the old file belongs to somebody else).
[[nodiscard]] bool TakeOverOwner(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) {
        return false;
    }
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) {
        return true;
    }
    return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// The fallback for files a rename would change in more than their content.
[[nodiscard]] ReplaceOutcome WriteInPlace(int fd, const Target& target, const std::uint8_t* bytes,
                                          std::size_t count, std::string& why) {
    // Reserve the room first, so that a full disk is found before a byte of
    // the old content is overwritten.
    const off_t oldSize = target.info.st_size;
    if (static_cast<off_t>(count) > oldSize) {
        const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(count));
        if (error == ENOSPC || error == EDQUOT || error == EFBIG) {
            (void)::ftruncate(fd, oldSize);
            why = Reason(target.file + ": no room to write in place", error);
            return ReplaceOutcome::WriteFailed;
        }
    }
    if (!WriteAllAt(fd, bytes, count, 0)) {
        const int error = errno;
        why = Reason(target.file + ": writing in place failed", error);
        return ReplaceOutcome::WriteFailed;
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        why = Reason(target.file + ": flushing failed", error);
        return ReplaceOutcome::WriteFailed;
    }
    return ReplaceOutcome::Replaced;
}

// Flushes the folder so that the rename itself is on the disk.
void FlushFolder(const std::string& folder) {
    FileDescriptor dir(OpenRetrying(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen()) {
        // The rename has happened; a folder that cannot be flushed (some file
        // systems refuse) changes nothing about what the file now holds.
        (void)::fsync(dir.fd);
    }
}

}  // namespace

ReplaceOutcome ReplaceFirstBytes(const std::string& path, const std::uint8_t* bytes,
                                 std::size_t count, std::string& why) {
    why.clear();
    if (path.empty() || path.find('\0') != std::string::npos || path.size() >= PATH_MAX) {
        why = "unusable file name";
        return ReplaceOutcome::NoAccess;
    }
    Target target;
    if (const ReplaceOutcome found = FindTarget(path, target, why);
        found != ReplaceOutcome::Replaced) {
        return found;
    }

    // Opening the old file for writing asks the system whether we may change
    // it at all; a rename alone would replace even a read-only file.
    FileDescriptor old;
    if (target.exists) {
        old.fd = OpenRetrying(target.file, O_RDWR | kOpenFlags);
        if (!old.IsOpen()) {
            const int error = errno;
            why = Reason(target.file, error);
            return error == EISDIR ? ReplaceOutcome::NotAFile : FailureFor(error);
        }
        if (::fstat(old.fd, &target.info) != 0 || !S_ISREG(target.info.st_mode)) {
            why = target.file + ": not a regular file";
            return ReplaceOutcome::NotAFile;
        }
        if (target.info.st_nlink > 1) {
            return WriteInPlace(old.fd, target, bytes, count, why);
        }
    }

    TemporaryFile temporary;
    if (const ReplaceOutcome created = CreateTemporary(target, temporary, why);
        created != ReplaceOutcome::Replaced) {
        return created;
    }
    const int fd = temporary.file.fd;
    if (target.exists && !TakeOverOwner(fd, target.info)) {
        // Keeping the file its owner's matters more than the rename.
        temporary.Discard();
        return WriteInPlace(old.fd, target, bytes, count, why);
    }
    if (!WriteAllAt(fd, bytes, count, 0)) {
        const int error = errno;
        why = Reason("writing " + temporary.path, error);
        return FailureFor(error);
    }
    if (target.exists && target.info.st_size > static_cast<off_t>(count)) {
        bool readFailed = false;
        if (!CopyTail(old.fd, fd, static_cast<off_t>(count), readFailed)) {
            const int error = errno;
            why =
                Reason(readFailed ? "reading " + target.file : "writing " + temporary.path, error);
            return readFailed ? ReplaceOutcome::WriteFailed : FailureFor(error);
        }
    }
    if (target.exists && ::fchmod(fd, target.info.st_mode & 07777) != 0) {
        const int error = errno;
        why = Reason("setting the rights of " + temporary.path, error);
        return ReplaceOutcome::WriteFailed;
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        why = Reason("flushing " + temporary.path, error);
        return ReplaceOutcome::WriteFailed;
    }
    if (!temporary.file.Close()) {
        const int error = errno;
        why = Reason("closing " + temporary.path, error);
        return ReplaceOutcome::WriteFailed;
    }
    if (::rename(temporary.path.c_str(), target.file.c_str()) != 0) {
        const int error = errno;
        why = Reason("renaming " + temporary.path + " to " + target.file, error);
        return FailureFor(error);
    }
    temporary.keep = true;
    FlushFolder(target.folder);
    return ReplaceOutcome::Replaced;
}

}  // namespace sheet
