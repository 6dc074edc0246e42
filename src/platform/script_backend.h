// The scripted run: keys from a key script, snapshots, a virtual clock and a
// sound log; no window.
#pragma once

#include <string>

namespace platform {

struct HeadlessOptions {
    std::string scriptPath;
    std::string snapshotDir = ".";
    std::string soundLogPath;  // empty: no log
    bool noGraphics = false;
    // A file no output of the run may write over (a table); the script itself
    // is never written over either.
    bool (*isProtected)(const std::string& path) = nullptr;
};

// Reads and checks the script and the outputs of the run. On a bad script
// writes "LINE: word: reason" to errorText, on an output that may not be
// written (one that is the script or protected, a sound log that cannot be
// made) the reason, and returns false; nothing is installed then.
[[nodiscard]] bool StartHeadless(const HeadlessOptions& options, std::string& errorText);

}  // namespace platform
