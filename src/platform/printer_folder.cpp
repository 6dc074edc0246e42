#include "platform/printer_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "files/files.h"
#include "i18n/messages.h"
#include "platform/output_file.h"
#include "platform/printer_document.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJobPrefix = "druck-";
constexpr int kClaimAttempts = 1000;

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

int HighestJobNumber(const std::string& folder) {
    int highest = 0;
    std::error_code error;
    for (fs::directory_iterator it(files::PathFromUtf8(folder), error), end; !error && it != end;
         it.increment(error)) {
        highest = std::max(highest, JobNumber(files::Utf8FromPath(it->path().filename())));
    }
    return highest;
}

std::string JobFile(const std::string& folder, int number, std::string_view extension) {
    char name[32];
    std::snprintf(name, sizeof name, "%.*s%04d", static_cast<int>(kJobPrefix.size()),
                  kJobPrefix.data(), number);
    return files::JoinPath(folder, std::string(name) + std::string(extension));
}

// Makes druck-N.prn for the next free N; false when none could be made. Each
// job file is written whole beside its name and then put under it, so that a
// full disk or a crash leaves no half job, and a number another copy of the
// program took meanwhile is never written over.
bool ClaimNextJob(const std::string& folder, std::string_view bytes, int& number,
                  std::string& errorText) {
    number = HighestJobNumber(folder);
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        ++number;
        const std::string job = JobFile(folder, number, ".prn");
        if (files::NameTaken(job)) {
            continue;  // taken already, by a file or anything else
        }
        OutputFile output;
        std::string why;
        if (!BeginOutput(output, job, why)) {
            errorText = why;
            return false;
        }
        AppendOutput(output, bytes);
        bool taken = false;
        if (CommitNewOutput(output, taken, why)) {
            return true;
        }
        if (!taken) {
            errorText = why;
            return false;
        }
    }
    errorText = i18n::Format(i18n::Tr("{}: no free job number"), {folder});
    return false;
}

}  // namespace

bool PrintFolderReady(const std::string& folder) {
    std::error_code error;
    fs::create_directories(files::PathFromUtf8(folder), error);
    return fs::is_directory(files::PathFromUtf8(folder), error) && files::FolderWritable(folder);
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
    return WriteOutputFile(JobFile(folder, number, document.extension), document.bytes, errorText);
}

}  // namespace platform
