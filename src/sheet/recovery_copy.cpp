#include "sheet/recovery_copy.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files/files.h"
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
#ifdef _WIN32
        } else if (ch == '\\') {
            name += "%5C";
        } else if (ch == ':') {
            name += "%3A";
#endif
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

}  // namespace

std::string RecoveryFolder() {
    const std::string state = files::UserStateFolder();
    return state.empty() ? state : state + "/fermentalyskopie";
}

std::string RecoveryPathFor(const std::string& tablePath) {
    const std::string folder = RecoveryFolder();
    if (folder.empty() || tablePath.empty()) {
        return {};
    }
    std::error_code ec;
    std::filesystem::path absolute =
        std::filesystem::weakly_canonical(files::PathFromUtf8(tablePath), ec);
    if (ec) {
        absolute = std::filesystem::absolute(files::PathFromUtf8(tablePath), ec);
    }
    if (ec) {
        return {};
    }
    return folder + "/" + EscapedName(files::Utf8FromPath(absolute));
}

bool WriteRecoveryCopy(const Sheet& sheet, const std::string& tablePath, std::string& where) {
    where = RecoveryPathFor(tablePath);
    if (where.empty() || !files::MakePrivateFolder(RecoveryFolder())) {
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
    std::int64_t copyTime = 0;
    if (where.empty() || !files::ModifiedTime(where, copyTime)) {
        return false;
    }
    std::int64_t tableTime = 0;
    if (files::ModifiedTime(tablePath, tableTime) && copyTime <= tableTime) {
        return false;
    }
    return ReadSheetFile(sheet, where) == LoadOutcome::Loaded;
}

void RemoveRecoveryCopy(const std::string& tablePath) {
    const std::string where = RecoveryPathFor(tablePath);
    if (!where.empty()) {
        (void)files::RemoveFile(where);
    }
}

}  // namespace sheet
