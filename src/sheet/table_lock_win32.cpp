// The editor's advisory table lock on Windows: a byte-range lock (LockFileEx)
// far beyond the end of the file, so that it keeps nobody from reading or
// writing the table itself, and SMB shares hand it on to the other machines.
// The file is opened sharing everything, so that our own save (a replace of
// the file) and those of other copies still work while the lock is held.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "files/handle_win32.h"
#include "files/utf16.h"
#include "sheet/table_lock.h"

namespace sheet {

namespace {

// Far past any table's end; one byte is enough to hold.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

[[nodiscard]] LockOutcome TryLock(const std::string& path, FileDescriptor& file) {
    const std::wstring widePath = files::Utf16FromUtf8(path);
    HANDLE handle = ::CreateFileW(widePath.c_str(), GENERIC_READ | GENERIC_WRITE, files::kShareAll,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        handle = ::CreateFileW(widePath.c_str(), GENERIC_READ, files::kShareAll, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        return LockOutcome::NotLocked;
    }
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        return LockOutcome::NotLocked;
    }
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) ==
        0) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING
                   ? LockOutcome::HeldElsewhere
                   : LockOutcome::NotLocked;
    }
    // Kept as a C runtime descriptor, so that the lock's record is the same on
    // every system; closing it closes the handle and so releases the lock.
    file.fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
    if (!file.IsOpen()) {
        ::CloseHandle(handle);
        return LockOutcome::NotLocked;
    }
    return LockOutcome::Locked;
}

}  // namespace

LockOutcome LockTable(const std::string& path, TableLock& lock) {
    FileDescriptor file;
    const LockOutcome outcome = TryLock(path, file);
    if (outcome == LockOutcome::Locked) {
        if (lock.file.IsOpen()) {
            (void)lock.file.Close();
        }
        lock.file.fd = file.fd;
        file.fd = -1;
    }
    return outcome;
}

bool TableIsLocked(const std::string& path) {
    FileDescriptor file;
    return TryLock(path, file) == LockOutcome::HeldElsewhere;
}

}  // namespace sheet
