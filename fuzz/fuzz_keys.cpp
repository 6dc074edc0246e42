// An arbitrary key stream driven into the whole program from its start, in a
// folder with a few sheet files (a fermentation and an xy table, a file too
// short to be a sheet, one with a second record, and a folder named like a
// sheet). The closing keys then end it. Besides the sanitizers' checks: the
// program must end normally, and the files' bytes after the first record and
// the short file must be as they were.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kRecord = 16800;

std::string FileBytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "fuzz_keys: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::PrepareSandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string tail = "a second record that no save may touch";
    const std::string shortFile = fuzz::XyRecord().substr(0, 5000);
    fuzz::ResetWorkFolder({{"gaerung.hfe", fuzz::FermentationRecord()},
                           {"lang.hfe", fuzz::FermentationRecord() + tail},
                           {"werte.tb1", fuzz::XyRecord()},
                           {"kurz.tb1", shortFile}});
    std::error_code ec;
    std::filesystem::create_directory("ordner.hfe", ec);

    const std::string_view keys(reinterpret_cast<const char*>(data), size);
    if (fuzz::RunWholeProgram(keys, size % 5 != 4) != 0) {
        Fault("the program did not end with exit code 0");
    }
    const std::string lang = FileBytes("lang.hfe");
    if (lang.size() != kRecord + tail.size() || lang.substr(kRecord) != tail) {
        Fault("lang.hfe: the bytes after the first record changed");
    }
    if (FileBytes("kurz.tb1") != shortFile) {
        Fault("kurz.tb1: a file too short to be a sheet was changed");
    }
    return 0;
}
