// Windows file handles that close themselves, and the system's own text for
// an error code, for the Windows halves of the file layer.
#pragma once

#include <windows.h>

#include <string>

namespace files {

struct Handle {
    HANDLE handle = INVALID_HANDLE_VALUE;

    Handle() = default;
    explicit Handle(HANDLE h) : handle(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (IsOpen()) {
            ::CloseHandle(handle);
        }
    }
    [[nodiscard]] bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }
    // Closes now and tells whether the system took it (a failed close can
    // mean that written data never arrived).
    [[nodiscard]] bool Close() {
        const BOOL closed = ::CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
        return closed != 0;
    }
};

// The name the open file is really at (links followed), without the "\\?\"
// prefix where the name is short enough for none; empty when the system
// cannot tell.
[[nodiscard]] std::wstring FinalPathOf(HANDLE file);

// "text: the system's message (error N)" for GetLastError's code.
[[nodiscard]] std::string ErrorText(const std::string& what, DWORD error);

// The sharing of every file the program opens: others may read, write,
// rename and delete it meanwhile. A save on another machine of a class's
// shared folder then replaces the file instead of failing on it, and the
// check before our own save sees that it was replaced.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace files
