// The steps the back ends that play key-script words share: the scripted run
// and the fuzz back end. A snap or wait word holds the words after it back
// until the program settled, and the program settled when it asks for a key
// twice in a row with nothing on the screen, the printer or the speaker
// changed in between.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/frame.h"
#include "platform/script_parser.h"

namespace platform {

// Does this word hold the words after it back until the program settled?
[[nodiscard]] constexpr bool HoldsKeysBack(const ScriptWord& word) {
    return word.kind == ScriptWordKind::Snap || word.kind == ScriptWordKind::Wait;
}

// Tells, at each question for a key, whether the program settled since the
// question before.
struct SettleWatch {
    bool askedBefore = false;
    std::uint64_t activityAtLastQuestion = 0;

    [[nodiscard]] bool SettledNow() {
        const std::uint64_t activity = CurrentScreen().activity;
        const bool settled = askedBefore && activity == activityAtLastQuestion;
        askedBefore = true;
        activityAtLastQuestion = activity;
        return settled;
    }
};

// The next byte of a keys word, of which keysRead were read before; true in
// wordDone when it was the word's last.
[[nodiscard]] inline std::uint8_t NextKeyByte(const ScriptWord& word, std::size_t& keysRead,
                                              bool& wordDone) {
    const auto key = static_cast<std::uint8_t>(word.keys[keysRead]);
    wordDone = ++keysRead >= word.keys.size();
    return key;
}

}  // namespace platform
