// The key script of a scripted run, turned into words: runs of key bytes for
// the keyboard queue, snapshots and waits. Parsing is separate from running so
// that a bad script is refused before anything is shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ScriptWordKind : std::uint8_t { Keys, Snap, Wait };

struct ScriptWord {
    ScriptWordKind kind = ScriptWordKind::Keys;
    std::string keys;  // Keys: the bytes, in order (an extended key is 0 and its scan code)
    std::string name;  // Snap: the snapshot name
    int line = 0;      // where the word stands, 1-based
};

struct ScriptError {
    int line = 0;
    std::string word;    // the word at fault, as written
    std::string reason;  // what is wrong with it
};

// Parses a whole script (UTF-8). On a bad word fills error and returns false;
// words is then left in an unspecified state. A text "" puts no word in.
[[nodiscard]] bool ParseScript(std::string_view script, std::vector<ScriptWord>& words,
                               ScriptError& error);

// The bytes of one key name ("Enter", "alt-x", "F10"; letter case does not
// matter); false when the name is no key.
[[nodiscard]] bool KeyFromName(std::string_view name, std::string& keys);

}  // namespace platform
