// An arbitrary file opened as a sheet: the same bytes as a fermentation table
// and as an xy table, each edited, printed, evaluated both ways and
// hard-copied through the whole program. Besides the sanitizers' checks, what
// the run leaves on disk is checked: a file too short to be a sheet is never
// changed, and of a longer one only the first record may change.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kRecord = 16800;

// Key bytes: an extended key is 0 and its scan code.
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kTab = "\t";
constexpr std::string_view kCtrlD = "\x04";
constexpr std::string_view kBackspace = "\b";
constexpr std::string_view kAltT{"\0\x14", 2};
constexpr std::string_view kAltA{"\0\x1e", 2};
constexpr std::string_view kUp{"\0\x48", 2};
constexpr std::string_view kDown{"\0\x50", 2};
constexpr std::string_view kLeft{"\0\x4b", 2};
constexpr std::string_view kRight{"\0\x4d", 2};
constexpr std::string_view kHome{"\0\x47", 2};
constexpr std::string_view kEnd{"\0\x4f", 2};
constexpr std::string_view kPgUp{"\0\x49", 2};
constexpr std::string_view kPgDn{"\0\x51", 2};
constexpr std::string_view kDel{"\0\x53", 2};
constexpr std::string_view kShiftTab{"\0\x0f", 2};
constexpr std::string_view kF1{"\0\x3b", 2};

std::vector<platform::ScriptWord> Script() {
    using fuzz::Keys;
    using fuzz::Wait;
    auto keys = [](std::initializer_list<std::string_view> parts) {
        std::string bytes;
        for (const std::string_view part : parts) {
            bytes.append(part);
        }
        return Keys(bytes);
    };
    return {
        // The fermentation table from the list; Home is harmless in the editor
        // and closes the message a damaged file brings instead.
        keys({kAltT, kEnter, kDown, kEnter}),
        Wait(),
        keys({kHome}),
        keys({kDown, kDown, kRight, "7", ".", "5", kTab, "1", "2", kShiftTab, kLeft, kDel,
              kBackspace, kEnd, kHome, kCtrlD}),
        Wait(),
        keys({kF1}),
        Wait(),
        keys({kUp, kCtrlD}),
        Wait(),
        keys({kEsc}),
        // The fermentation course, its cursor and a whole hardcopy; then the xy
        // plot, whose hardcopy the next key stops after one stripe.
        keys({kAltA, kEnter}),
        Wait(),
        keys({kRight, kRight, kRight, kPgUp, kPgDn, kLeft, kCtrlD}),
        Wait(),
        keys({kRight, kEsc, kAltA, kDown, kEnter}),
        Wait(),
        keys({kCtrlD, kEsc}),
        // From the course straight to the editor with "t".
        keys({kAltA, kUp, kEnter}),
        Wait(),
        keys({"t"}),
        Wait(),
        keys({kHome, kEsc}),
        // The same bytes as an xy table.
        keys({kAltT, kDown, kEnter, kDown, kEnter}),
        Wait(),
        keys({kHome}),
        keys({kRight, kDown, "3", kTab, "4", kPgDn, kCtrlD}),
        Wait(),
        keys({kEsc}),
        keys({kAltA, kDown, kEnter}),
        Wait(),
        keys({kCtrlD, kEsc}),
        keys({kAltA, kUp, kEnter}),
        Wait(),
        keys({kCtrlD, kEsc}),
    };
}

std::string FileBytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CheckLeftAlone(const char* name, const std::string& old) {
    const std::string now = FileBytes(name);
    const bool fine = old.size() < kRecord
                          ? now == old
                          : now.size() == old.size() &&
                                now.compare(kRecord, std::string::npos, old, kRecord) == 0;
    if (!fine) {
        std::fprintf(stderr, "%s: %s (%zu bytes before, %zu after)\n", name,
                     old.size() < kRecord ? "a file too short to be a sheet was changed"
                                          : "more than the first record was changed",
                     old.size(), now.size());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::PrepareSandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzz::ResetWorkFolder({{"fuzz.hfe", bytes}, {"fuzz.tb1", bytes}});
    // Now and then a printer that is not ready, for the printer message.
    (void)fuzz::RunWholeProgram(Script(), size % 4 != 3);
    CheckLeftAlone("fuzz.hfe", bytes);
    CheckLeftAlone("fuzz.tb1", bytes);
    return 0;
}
