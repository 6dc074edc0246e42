// The program's outputs (pictures, CSV text, snapshots, the sound log, the
// files of a printer folder) are written so that they never destroy what the
// program did not make: the bytes go to a hidden temporary file beside the
// target, are flushed to the disk and then renamed over the target in one
// step. A target that is not a regular file (a device, a pipe, a folder) is
// refused, and on any failure the old file stays exactly as it was and no
// temporary file is left.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform {

// An output being written. Until CommitOutput the target is untouched; an
// output that is dropped uncommitted removes its temporary file.
struct OutputFile {
    std::string target;     // the file that will be replaced (links followed)
    std::string temporary;  // ".NAME.PID.N.tmp" beside it
    int fd = -1;
    bool replaces = false;  // the target exists and gets replaced
    mode_t mode = 0;        // the old file's rights, carried over
    int error = 0;          // the errno of the first failed write, 0 while all went well

    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    ~OutputFile();
};

// Starts the output for path. False with a reason (English, for messages)
// when the target is not a regular file, may not be written, or no temporary
// file can be made beside it.
[[nodiscard]] bool BeginOutput(OutputFile& output, const std::string& path, std::string& why);
// Appends bytes; a failure is kept and reported by CommitOutput.
void AppendOutput(OutputFile& output, std::string_view bytes);
// Flushes the temporary file and renames it over the target. False with a
// reason when any write, the flush or the rename failed; the target is then
// as it was.
[[nodiscard]] bool CommitOutput(OutputFile& output, std::string& why);
// Like CommitOutput, but never replaces a file: false with taken set when
// the name was made by somebody else meanwhile (or was there already).
[[nodiscard]] bool CommitNewOutput(OutputFile& output, bool& taken, std::string& why);

// The whole output in one call.
[[nodiscard]] bool WriteOutputFile(const std::string& path, std::string_view bytes,
                                   std::string& why);

// Closes and removes the temporary file of an output not committed; the
// target stays as it was.
void DiscardOutput(OutputFile& output);

}  // namespace platform
