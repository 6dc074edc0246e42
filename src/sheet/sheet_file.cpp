// What saving and loading sheet files share on every system; the opening and
// reading itself is in sheet_file_posix.cpp and sheet_file_win32.cpp.
#include <string>

#include "files/files.h"
#include "sheet/atomic_replace.h"
#include "sheet/sheet_file.h"

namespace sheet {

namespace {

[[nodiscard]] SaveOutcome SaveOutcomeFor(ReplaceOutcome outcome) {
    switch (outcome) {
        case ReplaceOutcome::Replaced:
            return SaveOutcome::Saved;
        case ReplaceOutcome::NotAFile:
            return SaveOutcome::NotAFile;
        case ReplaceOutcome::NoAccess:
            return SaveOutcome::CannotOpen;
        case ReplaceOutcome::WriteFailed:
        case ReplaceOutcome::Changed:
        case ReplaceOutcome::NameTaken:
            break;
    }
    return SaveOutcome::WriteFailed;
}

// The sheet into the first free numbered name beside path.
[[nodiscard]] SaveOutcome SaveBeside(const Sheet& sheet, const std::string& path,
                                     std::string& savedAs) {
    static constexpr int kLastNumber = 999;
    std::string why;
    for (int n = 2; n <= kLastNumber; ++n) {
        const std::string name = NumberedName(path, n);
        const ReplaceOutcome made =
            CreateNewFile(name, sheet.Bytes.data(), sheet.Bytes.size(), why);
        if (made == ReplaceOutcome::Replaced) {
            savedAs = name;
            return SaveOutcome::SavedElsewhere;
        }
        if (made != ReplaceOutcome::NameTaken) {
            return SaveOutcomeFor(made);
        }
    }
    return SaveOutcome::WriteFailed;
}

}  // namespace

LoadOutcome LoadOrCreateSheet(Sheet& sheet, const std::string& path) {
    LoadedFile loaded;
    return LoadOrCreateSheet(sheet, path, loaded);
}

SaveOutcome SaveSheet(const Sheet& sheet, const std::string& path) {
    if (!UsableName(path)) {
        return SaveOutcome::CannotOpen;
    }
    // Written beside the old file and renamed over it: a crash or a full disk
    // leaves the old file or the new one, whole, never a torn one.
    std::string why;
    return SaveOutcomeFor(ReplaceFirstBytes(path, sheet.Bytes.data(), sheet.Bytes.size(), why));
}

std::string NumberedName(const std::string& path, int n) {
    const std::size_t slash = path.find_last_of(files::kPathSeparators);
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= nameStart) {
        dot = path.size();
    }
    return path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
}

SaveOutcome SaveSheet(const Sheet& sheet, const std::string& path, const LoadedFile& loaded,
                      std::string& savedAs) {
    savedAs.clear();
    if (!loaded.known) {
        return SaveSheet(sheet, path);
    }
    if (!UsableName(path)) {
        return SaveOutcome::CannotOpen;
    }
    const ExpectedFile expected{loaded.device, loaded.inode, loaded.record.Bytes.data(),
                                loaded.record.Bytes.size()};
    std::string why;
    const ReplaceOutcome replaced =
        ReplaceFirstBytes(path, sheet.Bytes.data(), sheet.Bytes.size(), why, &expected);
    // A folder, a device or a dead link under the name is no more the file
    // that was loaded than another file is.
    if (replaced != ReplaceOutcome::Changed && replaced != ReplaceOutcome::NotAFile) {
        return SaveOutcomeFor(replaced);
    }
    return SaveBeside(sheet, path, savedAs);
}

}  // namespace sheet
