// The key script of a scripted run, turned into words: runs of key bytes for
// the keyboard queue, snapshots and waits. A script is checked whole before
// it runs, so that a bad one is refused before anything is shown, and then
// read word by word as the run uses it, so that a long script costs no memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mouse.h"

namespace platform {

enum class ScriptWordKind : std::uint8_t { Keys, Snap, Wait, Mouse };

struct ScriptWord {
    ScriptWordKind kind = ScriptWordKind::Keys;
    std::string keys;  // Keys: the bytes, in order (an extended key is 0 and its scan code)
    std::string name;  // Snap: the snapshot name
    // Mouse: the event. A click on a text cell keeps its cell, as its pixel
    // depends on the screen shown when the click is used (MouseEventOf).
    MouseEvent mouse;
    bool onCell = false;
    int column = 0;
    int row = 0;
    int line = 0;  // where the word stands, 1-based
};

struct ScriptError {
    int line = 0;
    std::string word;    // the word at fault, as written
    std::string reason;  // what is wrong with it
};

// Where the next word of a script is read from.
struct ScriptReader {
    explicit ScriptReader(std::unique_ptr<std::istream> source);
    std::unique_ptr<std::istream> in;
    std::string line;  // the line being read
    std::size_t pos = 0;
    int lineNumber = 0;
    bool ended = false;
    // A drag is two events, its click and its move; the move waits here.
    bool movePending = false;
    ScriptWord pendingMove;
};

// The script's next word into word; got is false when the script has ended.
// On a bad word fills error and returns false.
[[nodiscard]] bool NextScriptWord(ScriptReader& reader, ScriptWord& word, bool& got,
                                  ScriptError& error);
// Reads the script to its end; false with error at its first bad word.
[[nodiscard]] bool CheckScript(ScriptReader& reader, ScriptError& error);

// Parses a whole script (UTF-8). On a bad word fills error and returns false;
// words is then left in an unspecified state. A text "" puts no word in.
[[nodiscard]] bool ParseScript(std::string_view script, std::vector<ScriptWord>& words,
                               ScriptError& error);

// The event of a Mouse word on the screen shown now.
[[nodiscard]] MouseEvent MouseEventOf(const ScriptWord& word);

// The bytes of one key name ("Enter", "alt-x", "F10"; letter case does not
// matter); false when the name is no key.
[[nodiscard]] bool KeyFromName(std::string_view name, std::string& keys);

}  // namespace platform
