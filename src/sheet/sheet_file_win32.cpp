// Opening and reading sheet files on Windows, by UTF-16 names, with every
// file opened in the sharing mode that lets other programs (and other
// machines on a shared folder) read, write and replace it meanwhile: the
// check before a save then finds a file replaced by another copy instead of
// that copy failing on ours.
#include <windows.h>

#include <string>

#include "files/handle_win32.h"
#include "files/utf16.h"
#include "sheet/atomic_replace.h"
#include "sheet/sheet_file.h"

namespace sheet {

namespace {

using files::Handle;

[[nodiscard]] HANDLE OpenSheetFile(const std::wstring& path, DWORD access) {
    return ::CreateFileW(path.c_str(), access, files::kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Reads up to one record from the start of the file; the number of bytes
// read, or -1 on a read error.
[[nodiscard]] long ReadFirstRecord(HANDLE file, Sheet& into) {
    std::size_t done = 0;
    while (done < into.Bytes.size()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(done);
        DWORD got = 0;
        if (::ReadFile(file, into.Bytes.data() + done, static_cast<DWORD>(into.Bytes.size() - done),
                       &got, &at) == 0) {
            if (::GetLastError() == ERROR_HANDLE_EOF) {
                break;
            }
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return static_cast<long>(done);
}

// What was loaded from the open file: the volume and file index stand for
// device and inode.
void Remember(HANDLE file, const Sheet& record, LoadedFile& loaded) {
    BY_HANDLE_FILE_INFORMATION info{};
    loaded = LoadedFile{};
    if (::GetFileInformationByHandle(file, &info) == 0) {
        return;
    }
    loaded.known = true;
    loaded.device = info.dwVolumeSerialNumber;
    loaded.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    loaded.record = record;
}

// Made beside its name and moved into place, as a save is: a crash or a
// full disk midway leaves no empty or half-written file under the name.
[[nodiscard]] LoadOutcome CreateSheetFile(const Sheet& sheet, const std::string& path,
                                          const std::wstring& widePath, LoadedFile& loaded) {
    std::string why;
    if (CreateNewFile(path, sheet.Bytes.data(), sheet.Bytes.size(), why) !=
        ReplaceOutcome::Replaced) {
        return LoadOutcome::CannotCreate;
    }
    const Handle made(OpenSheetFile(widePath, GENERIC_READ));
    if (made.IsOpen()) {
        Remember(made.handle, sheet, loaded);
    }
    return LoadOutcome::Created;
}

[[nodiscard]] bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Errors that say the name itself cannot name a file here.
[[nodiscard]] bool IsBadName(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_FILENAME_EXCED_RANGE ||
           error == ERROR_DIRECTORY || error == ERROR_BAD_NETPATH;
}

// Read-only, no rights to write, or locked against writing by another
// program: the file may still be read.
[[nodiscard]] bool IsWriteRefusal(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_LOCK_VIOLATION || error == ERROR_WRITE_PROTECT;
}

[[nodiscard]] LoadOutcome ReadOpenFile(HANDLE file, Sheet& sheet) {
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        return LoadOutcome::NotAFile;
    }
    // Read aside first: a short or unreadable file leaves the sheet as it was.
    Sheet record = sheet;
    const long got = ReadFirstRecord(file, record);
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
    const std::wstring widePath = files::Utf16FromUtf8(path);
    bool readOnly = false;
    Handle file(OpenSheetFile(widePath, GENERIC_READ | GENERIC_WRITE));
    if (!file.IsOpen()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return CreateSheetFile(sheet, path, widePath, loaded);
        }
        if (IsFolder(widePath)) {
            return LoadOutcome::NotAFile;
        }
        if (!IsWriteRefusal(error)) {
            return IsBadName(error) ? LoadOutcome::CannotCreate : LoadOutcome::CannotRead;
        }
        file.handle = OpenSheetFile(widePath, GENERIC_READ);
        if (!file.IsOpen()) {
            return LoadOutcome::CannotRead;
        }
        readOnly = true;
    }
    const LoadOutcome read = ReadOpenFile(file.handle, sheet);
    if (read != LoadOutcome::Loaded) {
        return read;
    }
    Remember(file.handle, sheet, loaded);
    // The read-only attribute asked for itself: an administrator's (or wine's
    // root's) handle opens such a file for writing all the same.
    const DWORD attributes = ::GetFileAttributesW(widePath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        readOnly = true;
    }
    return readOnly ? LoadOutcome::LoadedReadOnly : LoadOutcome::Loaded;
}

LoadOutcome ReadSheetFile(Sheet& sheet, const std::string& path) {
    if (!UsableName(path)) {
        return LoadOutcome::CannotCreate;
    }
    const std::wstring widePath = files::Utf16FromUtf8(path);
    const Handle file(OpenSheetFile(widePath, GENERIC_READ));
    if (!file.IsOpen()) {
        const DWORD error = ::GetLastError();
        if (IsFolder(widePath)) {
            return LoadOutcome::NotAFile;
        }
        return IsBadName(error) ? LoadOutcome::Missing : LoadOutcome::CannotRead;
    }
    return ReadOpenFile(file.handle, sheet);
}

}  // namespace sheet
