#include "sheet/atomic_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"
#include "i18n/messages.h"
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

// Copies the bytes [from, end) of one file to the same place in the other.
// False with readFailed telling which side failed.
[[nodiscard]] bool CopyRange(int from, int to, off_t offset, off_t end, bool& readFailed) {
    std::array<std::uint8_t, 65536> buffer{};
    while (offset < end) {
        const auto want = static_cast<std::size_t>(
            std::min<off_t>(static_cast<off_t>(buffer.size()), end - offset));
        const ssize_t got = ::pread(from, buffer.data(), want, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            readFailed = true;
            return false;
        }
        if (got == 0) {
            return true;  // the file was shortened meanwhile
        }
        if (!WriteAllAt(to, buffer.data(), static_cast<std::size_t>(got), offset)) {
            readFailed = false;
            return false;
        }
        offset += got;
    }
    return true;
}

// Copies everything of the file from after its first start bytes to the
// same place in the file to. Only the parts that hold data are copied, so a
// sparse file keeps its holes (and a 4 GB file of holes costs nothing); a
// file system that cannot tell holes gets everything copied.
[[nodiscard]] bool CopyTail(int from, int to, off_t start, off_t size, bool& readFailed) {
    off_t offset = start;
    while (offset < size) {
#if defined(SEEK_DATA) && defined(SEEK_HOLE)
        off_t data = ::lseek(from, offset, SEEK_DATA);
#else
        off_t data = -1;  // a C library that cannot tell holes (WebAssembly's): all is copied
        errno = EINVAL;
#endif
        off_t hole = size;
        if (data < 0 && errno == ENXIO) {
            break;  // only a hole is left
        }
        if (data < 0) {
            data = offset;
        } else {
#if defined(SEEK_DATA) && defined(SEEK_HOLE)
            hole = ::lseek(from, data, SEEK_HOLE);
#endif
            if (hole < 0 || hole > size) {
                hole = size;
            }
        }
        if (!CopyRange(from, to, data, hole, readFailed)) {
            return false;
        }
        offset = hole;
    }
    // The last hole, if any, is made by the length alone.
    if (::ftruncate(to, size) != 0) {
        readFailed = false;
        return false;
    }
    return true;
}

// The names of the file's extended attributes (ACLs among them), each ending
// in a NUL; false when they cannot be listed (none on this file system is
// true with an empty list).
[[nodiscard]] bool AttributeNames(int fd, std::vector<char>& names) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            names.clear();
            return errno == ENOTSUP;
        }
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = size == 0 ? 0 : ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
    return false;
}

[[nodiscard]] bool ListHas(const std::vector<char>& names, std::string_view name) {
    for (std::size_t at = 0; at < names.size();) {
        const std::string_view entry(names.data() + at);
        if (entry == name) {
            return true;
        }
        at += entry.size() + 1;
    }
    return false;
}

[[nodiscard]] bool CopyAttribute(int from, int to, const char* name) {
    std::vector<char> value;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ssize_t size = ::fgetxattr(from, name, nullptr, 0);
        if (size < 0) {
            return false;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
        if (got >= 0) {
            return ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0) == 0;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
    return false;
}

// Gives the new file exactly the old file's extended attributes: its ACL
// (a school share's rights for a class or a teacher) and any others, and
// none it inherited from the folder that the old file lacked. False when
// one cannot be carried over; the caller then writes in place.
[[nodiscard]] bool CopyAttributes(int from, int to) {
    std::vector<char> oldNames;
    std::vector<char> newNames;
    if (!AttributeNames(from, oldNames) || !AttributeNames(to, newNames)) {
        return false;
    }
    for (std::size_t at = 0; at < newNames.size();) {
        const char* name = newNames.data() + at;
        at += std::strlen(name) + 1;
        if (!ListHas(oldNames, name) && ::fremovexattr(to, name) != 0) {
            return false;
        }
    }
    for (std::size_t at = 0; at < oldNames.size();) {
        const char* name = oldNames.data() + at;
        at += std::strlen(name) + 1;
        if (!CopyAttribute(from, to, name)) {
            return false;
        }
    }
    return true;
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

// Follows links to the file that is really to be replaced; a missing file is
// named inside its (resolved) folder.
[[nodiscard]] ReplaceOutcome FindTarget(const std::string& path, Target& target, std::string& why) {
    struct stat linkInfo {};
    if (::lstat(path.c_str(), &linkInfo) == 0) {
        target.file = files::RealPath(path);
        if (target.file.empty()) {
            const int error = errno;
            why = Reason(S_ISLNK(linkInfo.st_mode)
                             ? i18n::Format(i18n::Tr("link leads nowhere: {}"), {path})
                             : path,
                         error);
            return error == ENOENT ? ReplaceOutcome::NotAFile : FailureFor(error);
        }
        if (::stat(target.file.c_str(), &target.info) != 0) {
            const int error = errno;
            why = Reason(target.file, error);
            return FailureFor(error);
        }
        if (!S_ISREG(target.info.st_mode)) {
            why = i18n::Format(i18n::Tr("{}: not a regular file"), {target.file});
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
    const std::string resolvedFolder = files::RealPath(folder);
    if (resolvedFolder.empty()) {
        why = Reason(i18n::Format(i18n::Tr("folder {}"), {folder}), errno);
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

[[nodiscard]] bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in a name TemporaryName made (".NAME.PID.N.tmp"); 0 for
// any other name.
[[nodiscard]] long TemporaryOwner(std::string_view name) {
    static constexpr std::string_view kEnd = ".tmp";
    if (name.size() < 8 || name[0] != '.' || name.substr(name.size() - kEnd.size()) != kEnd) {
        return 0;
    }
    name.remove_suffix(kEnd.size());
    const std::size_t counterDot = name.rfind('.');
    if (counterDot == std::string_view::npos || !AllDigits(name.substr(counterDot + 1))) {
        return 0;
    }
    name = name.substr(0, counterDot);
    const std::size_t pidDot = name.rfind('.');
    if (pidDot == std::string_view::npos || pidDot == 0) {
        return 0;
    }
    const std::string_view pid = name.substr(pidDot + 1);
    if (!AllDigits(pid) || pid.size() > 9) {
        return 0;
    }
    return std::stol(std::string(pid));
}

// A save killed midway leaves its temporary file. One whose process is gone
// here is removed; only when it is also ten minutes old, as the process
// may run on another computer that shares the folder, whose save of a
// moment ago must not be cut short.
void RemoveStaleTemporaries(const std::string& folder) {
    static constexpr time_t kStaleSeconds = 600;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) {
        return;
    }
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir.get())) {
        const long pid = TemporaryOwner(entry->d_name);
        if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 ||
            errno != ESRCH) {
            continue;
        }
        struct stat info {};
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && now - info.st_mtime >= kStaleSeconds) {
            (void)::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
        }
    }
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
            why = Reason(
                i18n::Format(i18n::Tr("cannot create a temporary file in {}"), {target.folder}),
                error);
            return FailureFor(error);
        }
    }
    why = i18n::Format(i18n::Tr("no free temporary name in {}"), {target.folder});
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
    // Reserve the room first (for a longer file, and for holes of a sparse
    // one), so that a full disk is found before a byte of the old content is
    // overwritten. A file system that cannot reserve is written all the same.
    const off_t oldSize = target.info.st_size;
    if (::fallocate(fd, 0, 0, static_cast<off_t>(count)) != 0) {
        const int error = errno;
        if (error == ENOSPC || error == EDQUOT || error == EFBIG) {
            if (static_cast<off_t>(count) > oldSize) {
                (void)::ftruncate(fd, oldSize);
            }
            why = Reason(i18n::Format(i18n::Tr("{}: no room to write in place"), {target.file}),
                         error);
            return ReplaceOutcome::WriteFailed;
        }
    }
    if (!WriteAllAt(fd, bytes, count, 0)) {
        const int error = errno;
        why = Reason(i18n::Format(i18n::Tr("{}: writing in place failed"), {target.file}), error);
        return ReplaceOutcome::WriteFailed;
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        why = Reason(i18n::Format(i18n::Tr("{}: flushing failed"), {target.file}), error);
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

// True when fd is the file the caller read: the same inode, beginning with
// the same bytes.
[[nodiscard]] bool IsExpectedFile(int fd, const struct stat& info, const ExpectedFile& expected) {
    if (static_cast<std::uint64_t>(info.st_dev) != expected.device ||
        static_cast<std::uint64_t>(info.st_ino) != expected.inode) {
        return false;
    }
    std::vector<std::uint8_t> now(expected.count);
    std::size_t done = 0;
    while (done < now.size()) {
        const ssize_t got =
            ::pread(fd, now.data() + done, now.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return std::equal(now.begin(), now.end(), expected.bytes);
}

// Renames the written temporary file to the target's name. With noReplace
// never over a file that has appeared under it meanwhile (NameTaken); where
// the file system knows no such rename, a hard link does the same, and where
// it has no hard links either, a last look at the name.
[[nodiscard]] ReplaceOutcome Publish(TemporaryFile& temporary, const Target& target, bool noReplace,
                                     std::string& why) {
    const char* from = temporary.path.c_str();
    const char* to = target.file.c_str();
    int result = 0;
    if (noReplace) {
#ifdef RENAME_NOREPLACE
        result = ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
        result = -1;  // a C library without renameat2 (WebAssembly's): the ways below
        errno = ENOSYS;
#endif
        if (result != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
            result = ::link(from, to);
            if (result == 0) {
                FlushFolder(target.folder);
                return ReplaceOutcome::Replaced;  // the temporary name goes with the destructor
            }
            struct stat info {};
            if (errno != EEXIST && ::lstat(to, &info) != 0 && errno == ENOENT) {
                result = ::rename(from, to);
            } else {
                errno = EEXIST;
            }
        }
        if (result != 0 && errno == EEXIST) {
            why = i18n::Format(i18n::Tr("{}: the name was taken meanwhile"), {target.file});
            return ReplaceOutcome::NameTaken;
        }
    } else {
        result = ::rename(from, to);
    }
    if (result != 0) {
        const int error = errno;
        why = Reason(i18n::Format(i18n::Tr("renaming {} to {}"), {temporary.path, target.file}),
                     error);
        return FailureFor(error);
    }
    temporary.keep = true;
    FlushFolder(target.folder);
    return ReplaceOutcome::Replaced;
}

// Writes the new file beside the old one (old.fd open, or -1 for a new file):
// the bytes, the old tail, the owner, rights and attributes; flushed and
// closed. Sets inPlace when the old file must be written in place instead.
[[nodiscard]] ReplaceOutcome WriteTemporary(const FileDescriptor& old, const Target& target,
                                            const std::uint8_t* bytes, std::size_t count,
                                            TemporaryFile& temporary, bool& inPlace,
                                            std::string& why) {
    RemoveStaleTemporaries(target.folder);
    if (const ReplaceOutcome created = CreateTemporary(target, temporary, why);
        created != ReplaceOutcome::Replaced) {
        // A writable file in a folder that takes no new files is written in
        // place: the folder's rights are not the file's.
        inPlace = target.exists && created == ReplaceOutcome::NoAccess;
        return created;
    }
    const int fd = temporary.file.fd;
    if (target.exists && !TakeOverOwner(fd, target.info)) {
        inPlace = true;  // keeping the file its owner's matters more than the rename
        return ReplaceOutcome::NoAccess;
    }
    if (!WriteAllAt(fd, bytes, count, 0)) {
        const int error = errno;
        why = Reason(i18n::Format(i18n::Tr("writing {}"), {temporary.path}), error);
        return FailureFor(error);
    }
    if (target.exists && target.info.st_size > static_cast<off_t>(count)) {
        bool readFailed = false;
        if (!CopyTail(old.fd, fd, static_cast<off_t>(count), target.info.st_size, readFailed)) {
            const int error = errno;
            why = Reason(readFailed ? i18n::Format(i18n::Tr("reading {}"), {target.file})
                                    : i18n::Format(i18n::Tr("writing {}"), {temporary.path}),
                         error);
            return readFailed ? ReplaceOutcome::WriteFailed : FailureFor(error);
        }
    }
    if (target.exists && ::fchmod(fd, target.info.st_mode & 07777) != 0) {
        const int error = errno;
        why = Reason(i18n::Format(i18n::Tr("setting the rights of {}"), {temporary.path}), error);
        return ReplaceOutcome::WriteFailed;
    }
    if (target.exists && !CopyAttributes(old.fd, fd)) {
        inPlace = true;
        return ReplaceOutcome::NoAccess;
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        why = Reason(i18n::Format(i18n::Tr("flushing {}"), {temporary.path}), error);
        return ReplaceOutcome::WriteFailed;
    }
    if (!temporary.file.Close()) {
        const int error = errno;
        why = Reason(i18n::Format(i18n::Tr("closing {}"), {temporary.path}), error);
        return ReplaceOutcome::WriteFailed;
    }
    return ReplaceOutcome::Replaced;
}

[[nodiscard]] bool UsablePath(const std::string& path, std::string& why) {
    if (!UsableName(path) || path.size() >= PATH_MAX) {
        why = i18n::Tr("unusable file name");
        return false;
    }
    return true;
}

// What ReplaceFirstBytes and CreateNewFile share; mustBeNew makes any file
// under the name refuse (NameTaken).
[[nodiscard]] ReplaceOutcome Replace(const std::string& path, const std::uint8_t* bytes,
                                     std::size_t count, std::string& why,
                                     const ExpectedFile* expected, bool mustBeNew) {
    why.clear();
    if (!UsablePath(path, why)) {
        return ReplaceOutcome::NoAccess;
    }
    struct stat info {};
    if (mustBeNew && ::lstat(path.c_str(), &info) == 0) {
        why = i18n::Format(i18n::Tr("{}: the name is taken"), {path});
        return ReplaceOutcome::NameTaken;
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
            why = i18n::Format(i18n::Tr("{}: not a regular file"), {target.file});
            return ReplaceOutcome::NotAFile;
        }
        if (expected != nullptr && !IsExpectedFile(old.fd, target.info, *expected)) {
            why = i18n::Format(i18n::Tr("{}: not the file that was read, or changed since"),
                               {target.file});
            return ReplaceOutcome::Changed;
        }
        if (target.info.st_nlink > 1) {
            return WriteInPlace(old.fd, target, bytes, count, why);
        }
    }

    TemporaryFile temporary;
    bool inPlace = false;
    const ReplaceOutcome written =
        WriteTemporary(old, target, bytes, count, temporary, inPlace, why);
    if (inPlace) {
        temporary.Discard();
        why.clear();
        return WriteInPlace(old.fd, target, bytes, count, why);
    }
    if (written != ReplaceOutcome::Replaced) {
        return written;
    }
    // A file that was read and is gone since is made anew only while nobody
    // else has made one under its name.
    const bool noReplace = (expected != nullptr || mustBeNew) && !target.exists;
    return Publish(temporary, target, noReplace, why);
}

}  // namespace

ReplaceOutcome ReplaceFirstBytes(const std::string& path, const std::uint8_t* bytes,
                                 std::size_t count, std::string& why,
                                 const ExpectedFile* expected) {
    const ReplaceOutcome outcome = Replace(path, bytes, count, why, expected, false);
    return outcome == ReplaceOutcome::NameTaken ? ReplaceOutcome::Changed : outcome;
}

ReplaceOutcome CreateNewFile(const std::string& path, const std::uint8_t* bytes, std::size_t count,
                             std::string& why) {
    return Replace(path, bytes, count, why, nullptr, true);
}

ReplaceOutcome ReplaceOwnFile(const std::string& path, const std::uint8_t* bytes, std::size_t count,
                              std::string& why) {
    why.clear();
    if (!UsablePath(path, why)) {
        return ReplaceOutcome::NoAccess;
    }
    Target target;
    target.file = path;
    SplitPath(target);
    target.exists = true;  // private rights (0600) for the temporary file
    RemoveStaleTemporaries(target.folder);
    TemporaryFile temporary;
    if (const ReplaceOutcome created = CreateTemporary(target, temporary, why);
        created != ReplaceOutcome::Replaced) {
        return created;
    }
    if (!WriteAllAt(temporary.file.fd, bytes, count, 0) || !temporary.file.Close()) {
        const int error = errno;
        why = Reason(i18n::Format(i18n::Tr("writing {}"), {temporary.path}), error);
        return FailureFor(error);
    }
    if (::rename(temporary.path.c_str(), path.c_str()) != 0) {
        const int error = errno;
        why = Reason(i18n::Format(i18n::Tr("renaming {} to {}"), {temporary.path, path}), error);
        return FailureFor(error);
    }
    temporary.keep = true;
    return ReplaceOutcome::Replaced;
}

}  // namespace sheet
