/*
 * Answers the same questions through the wide Windows calls, turning each UTF-8 name into UTF-16
 * on the way in and results back on the way out. Questions about what a name leads to open it with
 * OpenForQuery and ask the handle, which Handle closes on return. ErrorText words a system error
 * code for messages.
 */
#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/files.h"
#include "files/handle_win32.h"
#include "files/utf16.h"

namespace files {

namespace {

// Opened without asking for any access, links followed, folders too.
HANDLE OpenForQuery(const std::string& utf8Path) {
    // Windows opens a folder only with the backup flag. Asking for no access lets the query work
    // on files that may not be read.
    return ::CreateFileW(Utf16FromUtf8(utf8Path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(Utf16FromUtf8(utf8));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    return Utf8FromUtf16(path.native());
}

bool RemoveFile(const std::string& utf8Path) {
    return ::DeleteFileW(Utf16FromUtf8(utf8Path).c_str()) != 0;
}

bool IsRegularFile(const std::string& utf8Path) {
    // Opened (links followed) and asked: a device or pipe is no disk file.
    const Handle file(OpenForQuery(utf8Path));
    BY_HANDLE_FILE_INFORMATION info{};
    // The order matters: the handle is asked only when it is open, and info is read only after the
    // call has filled it.
    return file.IsOpen() && ::GetFileType(file.handle) == FILE_TYPE_DISK &&
           ::GetFileInformationByHandle(file.handle, &info) != 0 &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool NameTaken(const std::string& utf8Path) {
    // This call does not follow a symbolic link, so one that leads nowhere still counts as taken.
    return ::GetFileAttributesW(Utf16FromUtf8(utf8Path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring FinalPathOf(HANDLE file) {
    std::vector<wchar_t> path(32768);
    const DWORD length =
        ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
    // On success the length leaves out the closing null; when the buffer is too small it is the
    // size needed, so a value of path.size() or more means that nothing usable was written.
    if (length == 0 || length >= path.size()) {
        return {};
    }
    std::wstring text(path.data(), length);
    // "\\?\C:\..." to "C:\...": the long-path prefix only where it is needed.
    if (text.rfind(L"\\\\?\\", 0) == 0 && text.size() < MAX_PATH + 4 && text.size() > 6 &&
        text[5] == L':') {
        // Only drive paths are shortened: the colon at index 5 follows the four prefix characters
        // and the drive letter. A network name, \\?\UNC\..., has an N there and keeps its prefix,
        // without which it would mean something else.
        text.erase(0, 4);
    }
    return text;
}

std::string RealPath(const std::string& utf8Path) {
    const Handle file(OpenForQuery(utf8Path));
    return file.IsOpen() ? Utf8FromUtf16(FinalPathOf(file.handle)) : std::string();
}

bool SameFile(const std::string& first, const std::string& second) {
    const Handle a(OpenForQuery(first));
    const Handle b(OpenForQuery(second));
    BY_HANDLE_FILE_INFORMATION infoA{};
    BY_HANDLE_FILE_INFORMATION infoB{};
    // Both handles stay open during the comparison, so neither file's index can pass to another
    // file meanwhile. Volume and both index halves must agree.
    return a.IsOpen() && b.IsOpen() && ::GetFileInformationByHandle(a.handle, &infoA) != 0 &&
           ::GetFileInformationByHandle(b.handle, &infoB) != 0 &&
           infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
           infoA.nFileIndexHigh == infoB.nFileIndexHigh &&
           infoA.nFileIndexLow == infoB.nFileIndexLow;
}

bool ModifiedTime(const std::string& utf8Path, std::int64_t& nanoseconds) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(Utf16FromUtf8(utf8Path).c_str(), GetFileExInfoStandard, &data) ==
        0) {
        return false;
    }
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime;
    // 100 ns ticks since 1601; counted from 1970 first, as the nanoseconds
    // since 1601 no longer fit 64 bits.
    constexpr std::uint64_t kTicksFrom1601To1970 = 116444736000000000ULL;
    // One tick after the start of 1970 gives 100. An earlier time wraps in the unsigned
    // subtraction and turns negative in the cast.
    nanoseconds = static_cast<std::int64_t>(ticks - kTicksFrom1601To1970) * 100;
    return true;
}

bool MakePrivateFolder(const std::string& utf8Path) {
    // Beneath the user's own profile, whose rights the folder inherits.
    std::error_code ec;
    std::filesystem::create_directories(PathFromUtf8(utf8Path), ec);
    return !ec && std::filesystem::is_directory(PathFromUtf8(utf8Path), ec);
}

std::string UserStateFolder() {
    const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
    // An empty variable counts as unset, so no state folder is made up from it.
    return local != nullptr && *local != 0 ? Utf8FromUtf16(local) : std::string();
}

bool FolderWritable(const std::string& utf8Path) {
    // Windows has no access() that knows the folder's ACL: a file that can be
    // made and removed again is the honest answer.
    const std::wstring folder = Utf16FromUtf8(utf8Path.empty() ? "." : utf8Path);
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return false;
    }
    // The process number keeps two running copies of the program from colliding on one probe name.
    std::wstring probe = folder + L"\\.ferment-probe-" + std::to_wstring(::GetCurrentProcessId());
    // CREATE_NEW fails rather than touch an existing file, and delete-on-close lets the system
    // remove the probe when the handle is closed.
    const HANDLE handle = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(handle);
    return true;
}

std::string ErrorText(const std::string& what, DWORD error) {
    wchar_t* message = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in message, hence
    // the cast; the text has to be released with LocalFree once copied. IGNORE_INSERTS leaves
    // placeholders such as %1 as they are, since no arguments are passed for them.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::wstring text = length > 0 ? std::wstring(message, length) : std::wstring();
    if (message != nullptr) {
        ::LocalFree(message);
    }
    // System messages usually end in a full stop and a line break, which would split the line:
    // "Access is denied." for code 5 becomes "what: Access is denied (error 5)".
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) {
        text.pop_back();
    }
    return what + ": " + Utf8FromUtf16(text) + " (error " + std::to_string(error) + ")";
}

}  // namespace files
