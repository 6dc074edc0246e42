/*
 * Answers the file layer's questions with POSIX calls, handing the UTF-8 bytes on unchanged.
 * Failures come back as false or an empty string, and no state is kept between calls.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "files/files.h"

namespace files {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(utf8);
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    return path.string();
}

bool RemoveFile(const std::string& utf8Path) {
    // unlink removes a symbolic link itself, not the file it leads to.
    return ::unlink(utf8Path.c_str()) == 0;
}

bool IsRegularFile(const std::string& utf8Path) {
    struct stat info {};
    return ::stat(utf8Path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool NameTaken(const std::string& utf8Path) {
    struct stat info {};
    // lstat looks at the link itself, so a link that leads nowhere still counts as taken; stat
    // would miss it.
    return ::lstat(utf8Path.c_str(), &info) == 0;
}

std::string RealPath(const std::string& utf8Path) {
    // Given a null buffer, realpath allocates the result, which has to be freed here after
    // copying.
    char* resolved = ::realpath(utf8Path.c_str(), nullptr);
    if (resolved == nullptr) {
        return {};  // errno as realpath left it, for the caller's message
    }
    std::string path(resolved);
    std::free(resolved);
    return path;
}

bool SameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    // An inode number is unique only within its device, so both must agree.
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool ModifiedTime(const std::string& utf8Path, std::int64_t& nanoseconds) {
    struct stat info {};
    if (::stat(utf8Path.c_str(), &info) != 0) {
        return false;
    }
    // Widened to 64 bits before multiplying: 3 s and 5 ns give 3000000005.
    nanoseconds =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

bool MakePrivateFolder(const std::string& utf8Path) {
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(utf8Path, ec);
    if (ec) {
        return false;
    }
    (void)::chmod(utf8Path.c_str(), 0700);
    return std::filesystem::is_directory(utf8Path, ec);
}

std::string UserStateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // Only an absolute path counts; an unset, empty or relative value falls through to HOME.
    if (state != nullptr && state[0] == '/') {
        return state;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/state";
    }
    return {};
}

bool FolderWritable(const std::string& utf8Path) {
    // Making a file in a folder needs the right to search it as well as to write it.
    return ::access(utf8Path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace files
