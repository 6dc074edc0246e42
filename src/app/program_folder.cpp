/*
 * Derives the folder from Linux's /proc/self/exe link, so the current directory does not matter.
 */
#include "app/program_folder.h"

#include <unistd.h>

#include <array>

namespace app {

std::string ProgramFolder() {
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    // readlink adds no terminating null, so length bounds the string.
    const std::string self =
        length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : "";
    const std::size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string(".") : self.substr(0, slash);
}

}  // namespace app
