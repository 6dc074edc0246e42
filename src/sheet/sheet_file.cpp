#include "sheet/sheet_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <memory>

#include "sheet/atomic_replace.h"
#include "sheet/file_descriptor.h"

namespace sheet {

namespace {

// A name with a NUL inside would open a different, shorter name.
[[nodiscard]] bool UsableName(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

// O_NONBLOCK so that a named pipe cannot hold the program up; it is of no
// effect on regular files.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

[[nodiscard]] int OpenFile(const std::string& path, int flags) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | kOpenFlags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

[[nodiscard]] bool IsRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// Reads up to one record from the start of the file; the number of bytes
// read, or -1 on a read error.
[[nodiscard]] long ReadFirstRecord(int fd, Sheet& into) {
    std::size_t done = 0;
    while (done < into.Bytes.size()) {
        const ssize_t got = ::pread(fd, into.Bytes.data() + done, into.Bytes.size() - done,
                                    static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long>(done);
}

// Writes the sheet over the first record and waits until it is on the disk.
[[nodiscard]] bool WriteFirstRecord(int fd, const Sheet& sheet) {
    std::size_t done = 0;
    while (done < sheet.Bytes.size()) {
        const ssize_t put = ::pwrite(fd, sheet.Bytes.data() + done, sheet.Bytes.size() - done,
                                     static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return ::fsync(fd) == 0;
}

[[nodiscard]] LoadOutcome CreateSheetFile(const Sheet& sheet, const std::string& path) {
    // O_EXCL: only a file this call makes is written, so removing it after a
    // failure can never remove somebody else's file.
    FileDescriptor file(OpenFile(path, O_RDWR | O_CREAT | O_EXCL));
    if (!file.IsOpen()) {
        return LoadOutcome::CannotCreate;
    }
    const bool written = WriteFirstRecord(file.fd, sheet);
    if (!file.Close() || !written) {
        ::unlink(path.c_str());
        return LoadOutcome::CannotCreate;
    }
    return LoadOutcome::Created;
}

// Errors of opening for reading and writing that say the file is there but
// may not be written; it may still be read.
[[nodiscard]] bool IsWriteRefusal(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

// Errors that say the name itself cannot name a file here.
[[nodiscard]] bool IsBadName(int error) {
    return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == EINVAL ||
           error == EILSEQ;
}

// A save writes the new file beside the old one and renames it over it
// (atomic_replace.h), so it needs a folder that takes new files; a file with
// several links is written in place and needs only its own rights.
[[nodiscard]] bool SaveCanReplace(int fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_nlink > 1) {
        return true;
    }
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) {
        return true;  // the save will tell
    }
    std::string folder(real.get());
    const std::size_t slash = folder.rfind('/');
    folder = slash == 0 ? std::string("/") : folder.substr(0, slash);
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

LoadOutcome LoadOrCreateSheet(Sheet& sheet, const std::string& path) {
    if (!UsableName(path)) {
        return LoadOutcome::CannotCreate;
    }
    bool readOnly = false;
    FileDescriptor file(OpenFile(path, O_RDWR));
    if (!file.IsOpen()) {
        const int error = errno;
        if (error == ENOENT) {
            return CreateSheetFile(sheet, path);
        }
        if (error == EISDIR) {
            return LoadOutcome::NotAFile;
        }
        if (!IsWriteRefusal(error)) {
            return IsBadName(error) ? LoadOutcome::CannotCreate : LoadOutcome::CannotRead;
        }
        file.fd = OpenFile(path, O_RDONLY);
        if (!file.IsOpen()) {
            return LoadOutcome::CannotRead;
        }
        readOnly = true;
    }
    if (!IsRegularFile(file.fd)) {
        return LoadOutcome::NotAFile;
    }
    // Read aside first: a short or unreadable file leaves the sheet as it was.
    Sheet record = sheet;
    const long got = ReadFirstRecord(file.fd, record);
    if (got < 0) {
        return LoadOutcome::CannotRead;
    }
    if (got < kSheetBytes) {
        return LoadOutcome::TooShort;
    }
    sheet = record;
    if (!readOnly && !SaveCanReplace(file.fd, path)) {
        readOnly = true;  // a read-only folder: the file may be written, but not replaced
    }
    return readOnly ? LoadOutcome::LoadedReadOnly : LoadOutcome::Loaded;
}

SaveOutcome SaveSheet(const Sheet& sheet, const std::string& path) {
    if (!UsableName(path)) {
        return SaveOutcome::CannotOpen;
    }
    // Written beside the old file and renamed over it: a crash or a full disk
    // leaves the old file or the new one, whole, never a torn one.
    std::string why;
    switch (ReplaceFirstBytes(path, sheet.Bytes.data(), sheet.Bytes.size(), why)) {
        case ReplaceOutcome::Replaced:
            return SaveOutcome::Saved;
        case ReplaceOutcome::NotAFile:
            return SaveOutcome::NotAFile;
        case ReplaceOutcome::NoAccess:
            return SaveOutcome::CannotOpen;
        case ReplaceOutcome::WriteFailed:
            break;
    }
    return SaveOutcome::WriteFailed;
}

}  // namespace sheet
