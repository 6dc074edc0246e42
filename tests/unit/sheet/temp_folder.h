// A fresh folder for one test, removed with everything in it at the end, and
// small helpers to put files there and read them back.
#pragma once

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>

#include "files/files.h"
#include "fresh_folder.h"

namespace sheet::testing {

struct TempFolder {
    TempFolder() : path(testing_support::FreshFolder("sheet-test")) {}
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's UTF-8 name, as the file layer takes names on every system
    // (path::string() is the ANSI code page on Windows).
    [[nodiscard]] std::string Utf8() const { return files::Utf8FromPath(path); }
    [[nodiscard]] std::string operator/(const std::string& name) const {
        return files::Utf8FromPath(path / files::PathFromUtf8(name));
    }
    std::filesystem::path path;
};

inline void PutFile(const std::string& file, const std::string& bytes) {
    std::ofstream out(files::PathFromUtf8(file), std::ios::binary);
    out << bytes;
}

inline std::string FileBytes(const std::string& file) {
    std::ifstream in(files::PathFromUtf8(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifndef _WIN32
// Runs check in a child process as the user "nobody" (uid and gid 65534), for
// tests of file rights, which root would override (a plain user runs it as
// itself). The child's exit code:
// 0 when check returned true, 1 when false, 2 when the rights could not be
// dropped.
inline int RunAsNobody(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

// Runs check in a child process whose files may not grow beyond maxBytes, as on
// a full disk. Same exit codes as RunAsNobody.
inline int RunWithFileSizeLimit(long maxBytes, const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(maxBytes), static_cast<rlim_t>(maxBytes)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(2);
        }
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

#endif

}  // namespace sheet::testing
