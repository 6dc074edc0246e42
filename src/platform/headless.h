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
};

// Reads and checks the script. On a bad script writes "LINE: word: reason" to
// errorText and returns false; nothing is installed then.
[[nodiscard]] bool StartHeadless(const HeadlessOptions& options, std::string& errorText);

// Writes NAME.png (and NAME.txt in text mode) into the snapshot folder.
void WriteSnapshot(const std::string& dir, const std::string& name);

}  // namespace platform
