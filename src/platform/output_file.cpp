// What outputs do alike on every system; the writing itself is in
// output_file_posix.cpp and output_file_win32.cpp.
#include "platform/output_file.h"

#include <utility>

namespace platform {

// The descriptor and temporary name are taken out of other, leaving -1 and an empty string, so its
// destructor has nothing to close or unlink.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : target(std::move(other.target)),
      temporary(std::exchange(other.temporary, std::string())),
      fd(std::exchange(other.fd, -1)),
      replaces(other.replaces),
      mode(other.mode),
      error(other.error) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        // Drops the output held so far, which would otherwise leak its descriptor and leave its
        // temporary file behind.
        DiscardOutput(*this);
        target = std::move(other.target);
        temporary = std::exchange(other.temporary, std::string());
        fd = std::exchange(other.fd, -1);
        replaces = other.replaces;
        mode = other.mode;
        error = other.error;
    }
    return *this;
}

OutputFile::~OutputFile() {
    DiscardOutput(*this);
}

bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& why) {
    OutputFile output;
    if (!BeginOutput(output, path, why)) {
        return false;
    }
    AppendOutput(output, bytes);
    // Success or failure, the destructor that follows finds nothing left to remove after a commit.
    return CommitOutput(output, why);
}

}  // namespace platform
