#include "platform/printer_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/printer_document.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJobPrefix = "druck-";
constexpr int kClaimAttempts = 1000;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The number of a job file "druck-0012.prn" (12), or 0 for any other name.
int JobNumber(const std::string& name) {
    if (!name.starts_with(kJobPrefix)) {
        return 0;
    }
    int number = 0;
    std::size_t i = kJobPrefix.size();
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && number < 100000000; ++i) {
        number = number * 10 + (name[i] - '0');
    }
    return i < name.size() && name[i] == '.' ? number : 0;
}

int HighestJobNumber(const fs::path& folder) {
    int highest = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        highest = std::max(highest, JobNumber(it->path().filename().string()));
    }
    return highest;
}

fs::path JobFile(const fs::path& folder, int number, std::string_view extension) {
    char name[32];
    std::snprintf(name, sizeof name, "%.*s%04d", static_cast<int>(kJobPrefix.size()),
                  kJobPrefix.data(), number);
    return folder / (std::string(name) + std::string(extension));
}

// Writes the whole file; "wbx" when it must be new (the claim of a number).
// On failure errorNumber is the errno of the step that failed.
bool WriteWholeFile(const fs::path& path, std::string_view bytes, bool mustBeNew, int& errorNumber,
                    std::string& errorText) {
    FilePtr file(std::fopen(path.c_str(), mustBeNew ? "wbx" : "wb"));
    if (!file) {
        errorNumber = errno;
        errorText = path.string() + ": " + std::strerror(errorNumber);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        errorNumber = errno;
        errorText = path.string() + ": " + std::strerror(errorNumber);
        std::remove(path.c_str());
        return false;
    }
    return true;
}

// Makes druck-N.prn for the next free N; false when none could be made.
bool ClaimNextJob(const fs::path& folder, std::string_view bytes, int& number,
                  std::string& errorText) {
    number = HighestJobNumber(folder);
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        ++number;
        int errorNumber = 0;
        if (WriteWholeFile(JobFile(folder, number, ".prn"), bytes, true, errorNumber, errorText)) {
            return true;
        }
        if (errorNumber != EEXIST) {
            return false;
        }
    }
    return false;
}

}  // namespace

bool PrintFolderReady(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool WritePrintFolderJob(const std::string& folder, PrintJobKind kind, std::string_view bytes,
                         std::string& errorText) {
    int number = 0;
    if (!ClaimNextJob(folder, bytes, number, errorText)) {
        return false;
    }
    PrintDocument document;
    if (!DocumentFromPrintJob(kind, bytes, document)) {
        // A hardcopy without a bit image: the raw bytes are all there is.
        return true;
    }
    int errorNumber = 0;
    return WriteWholeFile(JobFile(folder, number, document.extension), document.bytes, false,
                          errorNumber, errorText);
}

}  // namespace platform
