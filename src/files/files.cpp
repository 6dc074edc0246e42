// The path arithmetic that is alike on every system.
#include "files/files.h"

#include <string_view>

namespace files {

bool EndsWithSeparator(std::string_view path) {
    // The empty test must come first, as back() on an empty view is undefined.
    return !path.empty() &&
           std::string_view(kPathSeparators).find(path.back()) != std::string_view::npos;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return EndsWithSeparator(folder) ? folder + name : folder + "/" + name;
}

std::string FileNameOf(std::string_view utf8Path) {
    // The path class splits by the system's own separators; a path ending in one gives an empty
    // name.
    return Utf8FromPath(PathFromUtf8(utf8Path).filename());
}

}  // namespace files
