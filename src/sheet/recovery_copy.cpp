#include "sheet/recovery_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "sheet/atomic_replace.h"
#include "sheet/sheet_file.h"

namespace sheet {

namespace {

constexpr std::size_t kLongestName = 200;

// The table's full path as one file name: "%" and "/" escaped, so that
// different tables never share a name; a path too long for a file name is
// cut and ends in a digest of the whole.
[[nodiscard]] std::string EscapedName(const std::string& absolute) {
    std::string name;
    for (const char ch : absolute) {
        if (ch == '%') {
            name += "%25";
        } else if (ch == '/') {
            name += "%2F";
        } else {
            name += ch;
        }
    }
    if (name.size() <= kLongestName) {
        return name;
    }
    std::uint64_t digest = 14695981039346656037ULL;  // FNV-1a
    for (const char ch : absolute) {
        digest = (digest ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
    }
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    return name.substr(0, kLongestName - 17) + "-" + hex;
}

[[nodiscard]] bool MakeFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return false;
    }
    // The edits are the user's alone.
    (void)::chmod(folder.c_str(), 0700);
    return std::filesystem::is_directory(folder, ec);
}

[[nodiscard]] bool ModifiedTime(const std::string& path, timespec& when) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    when = info.st_mtim;
    return true;
}

}  // namespace

std::string RecoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return std::string(state) + "/fermentalyskopie";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/state/fermentalyskopie";
    }
    return {};
}

std::string RecoveryPathFor(const std::string& tablePath) {
    const std::string folder = RecoveryFolder();
    if (folder.empty() || tablePath.empty()) {
        return {};
    }
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::weakly_canonical(tablePath, ec);
    if (ec) {
        absolute = std::filesystem::absolute(tablePath, ec);
    }
    if (ec) {
        return {};
    }
    return folder + "/" + EscapedName(absolute.string());
}

bool WriteRecoveryCopy(const Sheet& sheet, const std::string& tablePath, std::string& where) {
    where = RecoveryPathFor(tablePath);
    if (where.empty() || !MakeFolder(RecoveryFolder())) {
        return false;
    }
    // Written after every key: a copy that a power loss may lose is no harm
    // (the table's file is still there), a flush to the disk for every key
    // would be on a network home folder.
    std::string why;
    return ReplaceOwnFile(where, sheet.Bytes.data(), sheet.Bytes.size(), why) ==
           ReplaceOutcome::Replaced;
}

bool NewerRecoveryCopy(const std::string& tablePath, Sheet& sheet) {
    const std::string where = RecoveryPathFor(tablePath);
    timespec copyTime{};
    if (where.empty() || !ModifiedTime(where, copyTime)) {
        return false;
    }
    timespec tableTime{};
    if (ModifiedTime(tablePath, tableTime) &&
        (copyTime.tv_sec < tableTime.tv_sec ||
         (copyTime.tv_sec == tableTime.tv_sec && copyTime.tv_nsec <= tableTime.tv_nsec))) {
        return false;
    }
    return ReadSheetFile(sheet, where) == LoadOutcome::Loaded;
}

void RemoveRecoveryCopy(const std::string& tablePath) {
    const std::string where = RecoveryPathFor(tablePath);
    if (!where.empty()) {
        (void)::unlink(where.c_str());
    }
}

}  // namespace sheet
