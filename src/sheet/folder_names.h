// The names in a folder, read the way each system reads folders fastest
// (folder_names_posix.cpp, folder_names_win32.cpp).
#pragma once

#include <string>
#include <vector>

namespace sheet {

// Every name in the folder (UTF-8, without "." and ".."), in the order the
// system gives them; empty when the folder cannot be read.
[[nodiscard]] std::vector<std::string> FolderNames(const std::string& folder);

}  // namespace sheet
