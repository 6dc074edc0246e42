// The crash-safe replace on Windows: the new file is written beside the old
// one, flushed with FlushFileBuffers and put in its place with ReplaceFileW,
// which keeps the old file's attributes, ACL and streams; where the file
// system has no ReplaceFileW (FAT, some network shares), with MoveFileExW
// and MOVEFILE_WRITE_THROUGH.
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "files/handle_win32.h"
#include "files/utf16.h"
#include "sheet/atomic_replace.h"

namespace sheet {

namespace {

using files::Handle;
using files::kShareAll;

[[nodiscard]] ReplaceOutcome FailureFor(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BAD_NETPATH:
            return ReplaceOutcome::NoAccess;
        default:
            return ReplaceOutcome::WriteFailed;
    }
}

struct Target {
    std::wstring file;  // the file to replace, links followed
    std::wstring folder;
    std::wstring name;
    bool exists = false;
    BY_HANDLE_FILE_INFORMATION info{};
};

void SplitPath(Target& target) {
    const std::size_t slash = target.file.find_last_of(L"\\/");
    target.folder = slash == std::wstring::npos ? std::wstring(L".") : target.file.substr(0, slash);
    target.name = slash == std::wstring::npos ? target.file : target.file.substr(slash + 1);
}

[[nodiscard]] std::string Utf8(const std::wstring& text) {
    return files::Utf8FromUtf16(text);
}

// Opens the old file for reading and writing: that asks the system whether we
// may change it at all (a rename alone would replace even a read-only file).
[[nodiscard]] ReplaceOutcome OpenTarget(const std::wstring& path, Target& target, Handle& old,
                                        std::string& why) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            why = files::ErrorText(Utf8(path), error);
            return FailureFor(error);
        }
        target.file = path;
        SplitPath(target);
        return ReplaceOutcome::Replaced;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        why = Utf8(path) + ": a folder";
        return ReplaceOutcome::NotAFile;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        why = Utf8(path) + ": read-only";
        return ReplaceOutcome::NoAccess;
    }
    old.handle = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!old.IsOpen()) {
        const DWORD error = ::GetLastError();
        why = files::ErrorText(Utf8(path), error);
        return error == ERROR_FILE_NOT_FOUND ? ReplaceOutcome::NotAFile : FailureFor(error);
    }
    if (::GetFileType(old.handle) != FILE_TYPE_DISK ||
        ::GetFileInformationByHandle(old.handle, &target.info) == 0) {
        why = Utf8(path) + ": not a regular file";
        return ReplaceOutcome::NotAFile;
    }
    target.exists = true;
    // A name that is a link is replaced where the link leads.
    const std::wstring final =
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? files::FinalPathOf(old.handle) : L"";
    target.file = final.empty() ? path : final;
    SplitPath(target);
    return ReplaceOutcome::Replaced;
}

[[nodiscard]] bool WriteAllAt(HANDLE file, const std::uint8_t* bytes, std::size_t count,
                              std::uint64_t offset) {
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 20));
        DWORD put = 0;
        if (::WriteFile(file, bytes + done, chunk, &put, &at) == 0 || put == 0) {
            return false;
        }
        done += put;
    }
    return true;
}

// Copies what follows the first offset bytes of the old file.
[[nodiscard]] bool CopyTail(HANDLE from, HANDLE to, std::uint64_t offset, bool& readFailed) {
    std::array<std::uint8_t, 65536> buffer{};
    for (;;) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (::ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &got, &at) == 0) {
            if (::GetLastError() == ERROR_HANDLE_EOF) {
                return true;
            }
            readFailed = true;
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!WriteAllAt(to, buffer.data(), got, offset)) {
            return false;
        }
        offset += got;
    }
}

// A temporary file that is removed again unless it was moved into place.
struct TemporaryFile {
    std::wstring path;
    Handle file;
    bool keep = false;

    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { Discard(); }
    void Discard() {
        if (file.IsOpen()) {
            (void)file.Close();
        }
        if (!path.empty() && !keep) {
            ::DeleteFileW(path.c_str());
        }
        path.clear();
    }
};

// ".NAME.PID.N.tmp": no file list of sheets shows a left-over one.
[[nodiscard]] ReplaceOutcome CreateTemporary(const Target& target, TemporaryFile& temporary,
                                             std::string& why) {
    static constexpr unsigned kAttempts = 100;
    static constexpr std::size_t kKeptNameChars = 64;
    const DWORD ticks = ::GetTickCount();
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        const std::wstring name = target.folder + L"\\." + target.name.substr(0, kKeptNameChars) +
                                  L"." + std::to_wstring(::GetCurrentProcessId()) + L"." +
                                  std::to_wstring(ticks + attempt * 7919u) + L".tmp";
        HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            temporary.path = name;
            temporary.file.handle = file;
            return ReplaceOutcome::Replaced;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            why =
                files::ErrorText("cannot create a temporary file in " + Utf8(target.folder), error);
            return FailureFor(error);
        }
    }
    why = "no free temporary name in " + Utf8(target.folder);
    return ReplaceOutcome::WriteFailed;
}

// The fallback for a file with several hard links, which a replace would
// split: written in place and flushed.
[[nodiscard]] ReplaceOutcome WriteInPlace(HANDLE file, const Target& target,
                                          const std::uint8_t* bytes, std::size_t count,
                                          std::string& why) {
    if (!WriteAllAt(file, bytes, count, 0)) {
        why = files::ErrorText(Utf8(target.file) + ": writing in place failed", ::GetLastError());
        return ReplaceOutcome::WriteFailed;
    }
    if (::FlushFileBuffers(file) == 0) {
        why = files::ErrorText(Utf8(target.file) + ": flushing failed", ::GetLastError());
        return ReplaceOutcome::WriteFailed;
    }
    return ReplaceOutcome::Replaced;
}

// Puts the written temporary file in the old one's place; with noReplace
// never over a file that has appeared under the name meanwhile. ReplaceFileW
// failing on the way (the old file kept under its name) is final; failing
// because the file system has no such call, MoveFileExW takes over.
[[nodiscard]] bool MoveIntoPlace(const Target& target, const TemporaryFile& temporary,
                                 bool noReplace) {
    if (!target.exists) {
        return ::MoveFileExW(temporary.path.c_str(), target.file.c_str(),
                             noReplace ? MOVEFILE_WRITE_THROUGH
                                       : MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (::ReplaceFileW(target.file.c_str(), temporary.path.c_str(), nullptr,
                       REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                       nullptr) != 0) {
        return true;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 ||
        error == ERROR_UNABLE_TO_REMOVE_REPLACED) {
        ::SetLastError(error);
        return false;
    }
    return ::MoveFileExW(temporary.path.c_str(), target.file.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// True when the open file is the one the caller read: the same volume and
// file index, beginning with the same bytes.
[[nodiscard]] bool IsExpectedFile(HANDLE file, const BY_HANDLE_FILE_INFORMATION& info,
                                  const ExpectedFile& expected) {
    const std::uint64_t index =
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    if (info.dwVolumeSerialNumber != expected.device || index != expected.inode) {
        return false;
    }
    std::vector<std::uint8_t> now(expected.count);
    std::size_t done = 0;
    while (done < now.size()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(done);
        DWORD got = 0;
        if (::ReadFile(file, now.data() + done, static_cast<DWORD>(now.size() - done), &got, &at) ==
                0 ||
            got == 0) {
            return false;
        }
        done += got;
    }
    return std::equal(now.begin(), now.end(), expected.bytes);
}

// Writes the new file beside the old one: the bytes and the old tail,
// flushed and closed.
[[nodiscard]] ReplaceOutcome WriteTemporary(const Handle& old, const Target& target,
                                            const std::uint8_t* bytes, std::size_t count,
                                            TemporaryFile& temporary, std::string& why) {
    if (const ReplaceOutcome created = CreateTemporary(target, temporary, why);
        created != ReplaceOutcome::Replaced) {
        return created;
    }
    const HANDLE file = temporary.file.handle;
    if (!WriteAllAt(file, bytes, count, 0)) {
        const DWORD error = ::GetLastError();
        why = files::ErrorText("writing " + Utf8(temporary.path), error);
        return FailureFor(error);
    }
    const std::uint64_t oldSize =
        (static_cast<std::uint64_t>(target.info.nFileSizeHigh) << 32) | target.info.nFileSizeLow;
    if (target.exists && oldSize > count) {
        bool readFailed = false;
        if (!CopyTail(old.handle, file, count, readFailed)) {
            const DWORD error = ::GetLastError();
            why = files::ErrorText(
                readFailed ? "reading " + Utf8(target.file) : "writing " + Utf8(temporary.path),
                error);
            return readFailed ? ReplaceOutcome::WriteFailed : FailureFor(error);
        }
    }
    if (::FlushFileBuffers(file) == 0) {
        why = files::ErrorText("flushing " + Utf8(temporary.path), ::GetLastError());
        return ReplaceOutcome::WriteFailed;
    }
    if (!temporary.file.Close()) {
        why = files::ErrorText("closing " + Utf8(temporary.path), ::GetLastError());
        return ReplaceOutcome::WriteFailed;
    }
    return ReplaceOutcome::Replaced;
}

// What ReplaceFirstBytes and CreateNewFile share; mustBeNew makes any file
// under the name refuse (NameTaken).
[[nodiscard]] ReplaceOutcome Replace(const std::string& path, const std::uint8_t* bytes,
                                     std::size_t count, std::string& why,
                                     const ExpectedFile* expected, bool mustBeNew) {
    why.clear();
    if (!UsableName(path)) {
        why = "unusable file name";
        return ReplaceOutcome::NoAccess;
    }
    // Absolute, so that the temporary file and the replace name one folder
    // whatever the current folder (ReplaceFileW refuses some relative names).
    std::wstring widePath = files::Utf16FromUtf8(path);
    std::array<wchar_t, 32768> full{};
    const DWORD length =
        ::GetFullPathNameW(widePath.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length > 0 && length < full.size()) {
        widePath.assign(full.data(), length);
    }
    if (mustBeNew && ::GetFileAttributesW(widePath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        why = path + ": the name is taken";
        return ReplaceOutcome::NameTaken;
    }
    Target target;
    Handle old;
    if (const ReplaceOutcome opened = OpenTarget(widePath, target, old, why);
        opened != ReplaceOutcome::Replaced) {
        return opened;
    }
    if (target.exists && expected != nullptr &&
        !IsExpectedFile(old.handle, target.info, *expected)) {
        why = Utf8(target.file) + ": not the file that was read, or changed since";
        return ReplaceOutcome::Changed;
    }
    if (target.exists && target.info.nNumberOfLinks > 1) {
        return WriteInPlace(old.handle, target, bytes, count, why);
    }

    TemporaryFile temporary;
    const ReplaceOutcome written = WriteTemporary(old, target, bytes, count, temporary, why);
    if (written == ReplaceOutcome::NoAccess && target.exists) {
        // A writable file in a folder that takes no new files is written in
        // place: the folder's rights are not the file's.
        temporary.Discard();
        why.clear();
        return WriteInPlace(old.handle, target, bytes, count, why);
    }
    if (written != ReplaceOutcome::Replaced) {
        return written;
    }
    // The old file's handle goes first: a file still open in this process
    // could not be replaced on every file system.
    (void)old.Close();
    // A file that was read and is gone since is made anew only while nobody
    // else has made one under its name.
    const bool noReplace = (expected != nullptr || mustBeNew) && !target.exists;
    if (!MoveIntoPlace(target, temporary, noReplace)) {
        const DWORD error = ::GetLastError();
        if (noReplace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
            why = Utf8(target.file) + ": the name was taken meanwhile";
            return ReplaceOutcome::NameTaken;
        }
        why = files::ErrorText("replacing " + Utf8(target.file) + " by " + Utf8(temporary.path),
                               error);
        return FailureFor(error);
    }
    temporary.keep = true;
    return ReplaceOutcome::Replaced;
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
    if (!UsableName(path)) {
        why = "unusable file name";
        return ReplaceOutcome::NoAccess;
    }
    Target target;
    target.file = files::Utf16FromUtf8(path);
    SplitPath(target);
    TemporaryFile temporary;
    if (const ReplaceOutcome created = CreateTemporary(target, temporary, why);
        created != ReplaceOutcome::Replaced) {
        return created;
    }
    if (!WriteAllAt(temporary.file.handle, bytes, count, 0) || !temporary.file.Close()) {
        const DWORD error = ::GetLastError();
        why = files::ErrorText("writing " + Utf8(temporary.path), error);
        return FailureFor(error);
    }
    // Cheap enough for every key: no flush, nothing carried over.
    if (::MoveFileExW(temporary.path.c_str(), target.file.c_str(), MOVEFILE_REPLACE_EXISTING) ==
        0) {
        const DWORD error = ::GetLastError();
        why = files::ErrorText("renaming " + Utf8(temporary.path) + " to " + path, error);
        return FailureFor(error);
    }
    temporary.keep = true;
    return ReplaceOutcome::Replaced;
}

}  // namespace sheet
