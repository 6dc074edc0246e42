// The program's outputs on Windows: the temporary file is a C runtime file
// (so that the record of an output stays the same on every system), made by
// its UTF-16 name, flushed with _commit (FlushFileBuffers) and put in the
// target's place with ReplaceFileW, which keeps the old file's ACL and
// attributes, or MoveFileExW with MOVEFILE_WRITE_THROUGH.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "files/files.h"
#include "files/handle_win32.h"
#include "files/utf16.h"
#include "platform/output_file.h"

namespace platform {

namespace {

std::string Reason(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

std::wstring Wide(const std::string& text) {
    return files::Utf16FromUtf8(text);
}

std::string FolderOf(const std::string& file) {
    const std::size_t slash = file.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

std::string NameOf(const std::string& file) {
    const std::size_t slash = file.find_last_of("\\/");
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// ".NAME.PID.N.tmp", the form of the sheet saves' temporary files.
std::string TemporaryName(const std::string& target, unsigned attempt) {
    static constexpr std::size_t kKeptNameBytes = 64;
    return FolderOf(target) + "\\." + NameOf(target).substr(0, kKeptNameBytes) + "." +
           std::to_string(::GetCurrentProcessId()) + "." +
           std::to_string((::GetTickCount64() + attempt * 7919ULL) % 1000000007ULL) + ".tmp";
}

// Checks that an existing target is a regular file we may write; a missing
// file stays named as given.
bool ResolveTarget(OutputFile& output, const std::string& path, std::string& why) {
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            why = files::ErrorText(path, error);
            return false;
        }
        output.target = path;
        output.replaces = false;
        return true;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        why = path + ": not a regular file";
        return false;
    }
    // A replace would put a new file even over one that may not be written.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        why = path + ": read-only";
        return false;
    }
    const files::Handle file(::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, files::kShareAll,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
        why = files::ErrorText(path, ::GetLastError());
        return false;
    }
    if (::GetFileType(file.handle) != FILE_TYPE_DISK) {
        why = path + ": not a regular file";
        return false;
    }
    output.target = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? files::RealPath(path) : path;
    output.replaces = true;
    return true;
}

bool CreateTemporary(OutputFile& output, std::string& why) {
    static constexpr unsigned kAttempts = 100;
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = TemporaryName(output.target, attempt);
        const int fd =
            ::_wopen(Wide(name).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            output.temporary = name;
            output.fd = fd;
            return true;
        }
        if (errno != EEXIST) {
            why = Reason("cannot make a temporary file in " + FolderOf(output.target), errno);
            return false;
        }
    }
    why = "no free temporary name in " + FolderOf(output.target);
    return false;
}

// Everything before the move: no failed write, the bytes on the disk, the
// file closed.
bool Finish(OutputFile& output, std::string& why) {
    if (output.fd < 0) {
        why = output.target + ": the output was never begun";
        return false;
    }
    if (output.error != 0) {
        why = Reason("writing " + output.target, output.error);
        DiscardOutput(output);
        return false;
    }
    if (::_commit(output.fd) != 0) {
        why = Reason("flushing " + output.target, errno);
        DiscardOutput(output);
        return false;
    }
    const int fd = std::exchange(output.fd, -1);
    if (::_close(fd) != 0) {
        why = Reason("closing " + output.target, errno);
        DiscardOutput(output);
        return false;
    }
    return true;
}

bool MoveOver(const OutputFile& output) {
    const std::wstring temporary = Wide(output.temporary);
    const std::wstring target = Wide(output.target);
    if (output.replaces &&
        ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                       REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                       nullptr) != 0) {
        return true;
    }
    // No ReplaceFileW on this file system (FAT, some shares), or no old file.
    return ::MoveFileExW(temporary.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

void DiscardOutput(OutputFile& output) {
    if (output.fd >= 0) {
        ::_close(output.fd);
        output.fd = -1;
    }
    if (!output.temporary.empty()) {
        ::DeleteFileW(Wide(output.temporary).c_str());
        output.temporary.clear();
    }
}

bool BeginOutput(OutputFile& output, const std::string& path, std::string& why) {
    DiscardOutput(output);
    output = OutputFile{};
    why.clear();
    if (path.empty() || path.find('\0') != std::string::npos) {
        why = "unusable file name";
        return false;
    }
    // Absolute, so that the temporary file and the move name one folder
    // whatever the current folder (ReplaceFileW refuses some relative names).
    std::error_code error;
    const std::filesystem::path absolute =
        std::filesystem::absolute(files::PathFromUtf8(path), error);
    return ResolveTarget(output, error ? path : files::Utf8FromPath(absolute), why) &&
           CreateTemporary(output, why);
}

void AppendOutput(OutputFile& output, std::string_view bytes) {
    if (output.fd < 0 || output.error != 0) {
        return;
    }
    while (!bytes.empty()) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 20));
        const int put = ::_write(output.fd, bytes.data(), chunk);
        if (put <= 0) {
            output.error = put == 0 ? ENOSPC : errno;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

bool CommitOutput(OutputFile& output, std::string& why) {
    if (!Finish(output, why)) {
        return false;
    }
    if (!MoveOver(output)) {
        why = files::ErrorText("renaming to " + output.target, ::GetLastError());
        DiscardOutput(output);
        return false;
    }
    output.temporary.clear();
    return true;
}

bool CommitNewOutput(OutputFile& output, bool& taken, std::string& why) {
    taken = false;
    if (!Finish(output, why)) {
        return false;
    }
    // Without MOVEFILE_REPLACE_EXISTING the move fails on a taken name.
    if (::MoveFileExW(Wide(output.temporary).c_str(), Wide(output.target).c_str(),
                      MOVEFILE_WRITE_THROUGH) == 0) {
        const DWORD error = ::GetLastError();
        taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
        why = taken ? output.target + ": the name is taken"
                    : files::ErrorText("renaming to " + output.target, error);
        DiscardOutput(output);
        return false;
    }
    output.temporary.clear();
    return true;
}

}  // namespace platform
