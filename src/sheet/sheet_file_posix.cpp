#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include "sheet/atomic_replace.h"
#include "sheet/file_descriptor.h"
#include "sheet/sheet_file.h"

namespace sheet {

namespace {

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

// What was loaded from the open file.
void Remember(int fd, const Sheet& record, LoadedFile& loaded) {
    struct stat info {};
    loaded = LoadedFile{};
    if (::fstat(fd, &info) != 0) {
        return;
    }
    loaded.known = true;
    loaded.device = static_cast<std::uint64_t>(info.st_dev);
    loaded.inode = static_cast<std::uint64_t>(info.st_ino);
    loaded.record = record;
}

// A new file is written beside its name and renamed into place, as a save
// is: a crash or a full disk midway leaves no empty or half-written file
// under the name, which could then neither be opened nor made again.
[[nodiscard]] LoadOutcome CreateSheetFile(const Sheet& sheet, const std::string& path,
                                          LoadedFile& loaded) {
    std::string why;
    if (CreateNewFile(path, sheet.Bytes.data(), sheet.Bytes.size(), why) !=
        ReplaceOutcome::Replaced) {
        return LoadOutcome::CannotCreate;
    }
    FileDescriptor made(OpenFile(path, O_RDONLY));
    if (made.IsOpen()) {
        Remember(made.fd, sheet, loaded);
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

// Reads the first record of the open file into sheet; on failure the
// sheet is as it was.
[[nodiscard]] LoadOutcome ReadOpenFile(int fd, Sheet& sheet) {
    if (!IsRegularFile(fd)) {
        return LoadOutcome::NotAFile;
    }
    // Read aside first: a short or unreadable file leaves the sheet as it was.
    Sheet record = sheet;
    const long got = ReadFirstRecord(fd, record);
    if (got < 0) {
        return LoadOutcome::CannotRead;
    }
    if (got < kSheetBytes) {
        return LoadOutcome::TooShort;
    }
    sheet = record;
    return LoadOutcome::Loaded;
}

}  // namespace

LoadOutcome LoadOrCreateSheet(Sheet& sheet, const std::string& path, LoadedFile& loaded) {
    loaded = LoadedFile{};
    if (!UsableName(path)) {
        return LoadOutcome::CannotCreate;
    }
    bool readOnly = false;
    FileDescriptor file(OpenFile(path, O_RDWR));
    if (!file.IsOpen()) {
        const int error = errno;
        if (error == ENOENT) {
            return CreateSheetFile(sheet, path, loaded);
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
    const LoadOutcome read = ReadOpenFile(file.fd, sheet);
    if (read != LoadOutcome::Loaded) {
        return read;
    }
    Remember(file.fd, sheet, loaded);
    // A writable file in a folder that takes no new files is saved in place.
    return readOnly ? LoadOutcome::LoadedReadOnly : LoadOutcome::Loaded;
}

LoadOutcome ReadSheetFile(Sheet& sheet, const std::string& path) {
    if (!UsableName(path)) {
        return LoadOutcome::CannotCreate;
    }
    FileDescriptor file(OpenFile(path, O_RDONLY));
    if (!file.IsOpen()) {
        const int error = errno;
        if (error == ENOENT || IsBadName(error)) {
            return LoadOutcome::Missing;
        }
        return error == EISDIR ? LoadOutcome::NotAFile : LoadOutcome::CannotRead;
    }
    return ReadOpenFile(file.fd, sheet);
}

}  // namespace sheet
