// A new, empty folder under the system's temporary folder, on every system
// the tests run on (mkdtemp is POSIX only).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace testing_support {

// The new folder's path; empty when none could be made.
inline std::filesystem::path FreshFolder(const std::string& prefix) {
    std::random_device random;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = base / (prefix + "-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder, error)) {
            return folder;
        }
    }
    return {};
}

// The folder of a test whose death tests' children must see it too: on
// Windows such a child is a new run of the test program that sets the fixture
// up again, so the first run makes the folder and hands its name on in the
// environment variable; a child takes that one.
inline std::filesystem::path FreshFolderSharedWithChildren(const std::string& prefix,
                                                           const char* variable) {
    if (const char* inherited = std::getenv(variable); inherited != nullptr && *inherited != 0) {
        return inherited;
    }
    std::filesystem::path folder = FreshFolder(prefix);
#ifdef _WIN32
    (void)::_putenv_s(variable, folder.string().c_str());
#else
    (void)::setenv(variable, folder.c_str(), 1);
#endif
    return folder;
}

// Forgets the folder handed on (after the test).
inline void ForgetSharedFolder(const char* variable) {
#ifdef _WIN32
    (void)::_putenv_s(variable, "");
#else
    (void)::unsetenv(variable);
#endif
}

}  // namespace testing_support
