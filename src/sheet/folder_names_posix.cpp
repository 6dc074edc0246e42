/*
 * Lists a folder with std::filesystem, where an iteration error ends the walk through ec instead
 * of throwing.
 */
#include <filesystem>
#include <system_error>

#include "files/files.h"
#include "sheet/folder_names.h"

namespace sheet {

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(files::PathFromUtf8(folder), ec);
    const std::filesystem::directory_iterator end;
    while (!ec && it != end) {
        names.push_back(files::Utf8FromPath(it->path().filename()));
        // A failure here keeps the names already read.
        it.increment(ec);
    }
    return names;
}

}  // namespace sheet
