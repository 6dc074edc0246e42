/*
 * Answers the program's input calls from a list of script words kept in one static record, with
 * sound and delays doing nothing. StartFuzzRun comes first: it resets the device and the record,
 * then installs the callbacks. From then on the key question, the key read and the mouse take look
 * at the current word and step past it once it is used. When the words run out, reads go on with
 * the closing keys. Counters in the record limit questions and closing keys, and Stuck aborts the
 * process when one reaches its limit.
 */
#include "platform/testing/fuzz_backend.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/device.h"
#include "platform/frame.h"
#include "platform/keys.h"
#include "platform/script_steps.h"

namespace platform {

namespace {

// The front end's own record: the words still to come and the guards.
struct FuzzRun {
    std::vector<ScriptWord> words;
    std::size_t next = 0;      // the first word not used up
    std::size_t keysRead = 0;  // bytes of words[next] already read
    std::size_t totalRead = 0;
    std::size_t closingRead = 0;
    bool graphicsAvailable = true;
    FuzzRunLimits limits;
    SettleWatch settle;
    // Cleared by a key read, a taken mouse event and ResetFuzzClosing, so it counts questions in
    // an unbroken row.
    std::uint64_t questionsWithoutRead = 0;
    std::uint64_t unsettledQuestions = 0;
    void (*keyHook)() = nullptr;
};

FuzzRun& Run() {
    static FuzzRun run;
    return run;
}

[[noreturn]] void Stuck(const char* what) {
    std::fprintf(stderr, "fuzz front end: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

bool WordsLeft(const FuzzRun& run) {
    return run.next < run.words.size();
}

bool HoldingBack(const FuzzRun& run) {
    return WordsLeft(run) && HoldsKeysBack(run.words[run.next]);
}

bool MouseNext(const FuzzRun& run) {
    return WordsLeft(run) && run.words[run.next].kind == ScriptWordKind::Mouse;
}

// Skips words that hold no key (an empty text), so that the next question
// sees the next real word.
void SkipEmptyWords(FuzzRun& run) {
    while (WordsLeft(run) && run.words[run.next].kind == ScriptWordKind::Keys &&
           run.words[run.next].keys.empty()) {
        ++run.next;
    }
}

// Passes over a whole row of wait words at once. The unsettled count starts again at 0 even when
// no wait was pending, so a later wait gets its full allowance.
void ReleaseWaits(FuzzRun& run) {
    while (HoldingBack(run)) {
        ++run.next;
        run.keysRead = 0;
    }
    run.unsettledQuestions = 0;
}

bool FuzzKeyPressed() {
    FuzzRun& run = Run();
    // Asked on each question, before the word is looked at, so the watch also follows the program
    // while no wait is pending.
    const bool settled = run.settle.SettledNow();
    if (HoldingBack(run)) {
        if (!settled) {
            if (++run.unsettledQuestions >= run.limits.unsettledQuestions) {
                Stuck("the program never settled while a wait held the keys back");
            }
            return false;
        }
        ReleaseWaits(run);
    }
    // From here on a key is always waiting: the words' own, or closing keys.
    if (++run.questionsWithoutRead >= run.limits.questionsWithoutRead) {
        Stuck("the program keeps asking for keys without reading the waiting one");
    }
    return true;
}

std::uint8_t FuzzReadKey() {
    FuzzRun& run = Run();
    if (run.keyHook != nullptr) {
        run.keyHook();
    }
    // A program that reads without asking first gives the watch no more questions to settle on, so
    // pending waits end here, settled or not.
    ReleaseWaits(run);
    run.questionsWithoutRead = 0;
    // A screen that reads keys passes over the mouse words before them.
    while (MouseNext(run)) {
        ++run.next;
        // Waits and empty texts may stand between two mouse words; clearing both lets the loop see
        // the next one. Mouse, wait, mouse, key thus gives the key.
        SkipEmptyWords(run);
        ReleaseWaits(run);
    }
    if (WordsLeft(run)) {
        bool wordDone = false;
        const std::uint8_t key = NextKeyByte(run.words[run.next], run.keysRead, wordDone);
        if (wordDone) {
            ++run.next;
            run.keysRead = 0;
            SkipEmptyWords(run);
        }
        ++run.totalRead;
        return key;
    }
    // With a limit of 5000, counts 0 to 4999 each give a key and the next read aborts. The
    // remainder below starts the list over at its end.
    if (run.closingRead >= run.limits.closingKeys) {
        Stuck("the program does not end on the closing keys Esc, Esc, Enter, Alt-X");
    }
    return key::kClosingKeys[run.closingRead++ % key::kClosingKeys.size()];
}

bool FuzzTakeMouse(MouseEvent& event) {
    FuzzRun& run = Run();
    if (!MouseNext(run)) {
        return false;
    }
    event = MouseEventOf(run.words[run.next]);
    ++run.next;
    SkipEmptyWords(run);
    run.questionsWithoutRead = 0;
    return true;
}

void FuzzWaitInput() {
    ReleaseWaits(Run());
}

void FuzzSound(int) {}
void FuzzNoSound() {}
void FuzzDelay(int) {}

bool FuzzCanStartGraphics() {
    return Run().graphicsAvailable;
}

void ResetDevice() {
    detail::Device& device = detail::TheDevice();
    device.text = detail::TextDevice{};
    device.graph = detail::GraphDevice{};
    device.activity = 0;
}

}  // namespace

void StartFuzzRun(std::vector<ScriptWord> words, bool graphicsAvailable,
                  const FuzzRunLimits& limits) {
    ResetDevice();
    FuzzRun& run = Run();
    // The assignment below clears the whole record, so the hook is carried across it and stays set
    // from run to run.
    void (*hook)() = run.keyHook;
    run = FuzzRun{};
    run.keyHook = hook;
    run.words = std::move(words);
    SkipEmptyWords(run);
    run.graphicsAvailable = graphicsAvailable;
    run.limits = limits;

    Backend backend;
    backend.keyPressed = FuzzKeyPressed;
    backend.readKey = FuzzReadKey;
    backend.takeMouse = FuzzTakeMouse;
    backend.waitInput = FuzzWaitInput;
    backend.sound = FuzzSound;
    backend.noSound = FuzzNoSound;
    backend.delay = FuzzDelay;
    backend.canStartGraphics = FuzzCanStartGraphics;
    InstallBackend(backend);
}

void StartFuzzRun(std::string_view keys, bool graphicsAvailable, const FuzzRunLimits& limits) {
    std::vector<ScriptWord> words(1);
    words[0].keys = std::string(keys);
    StartFuzzRun(std::move(words), graphicsAvailable, limits);
}

bool FuzzKeysUsedUp() {
    const FuzzRun& run = Run();
    // The last word is used up as soon as its final byte is handed out, while the program may
    // still be acting on it. A closing key read shows that the program came back for more.
    return !WordsLeft(run) && run.closingRead > 0;
}

std::size_t FuzzKeysRead() {
    return Run().totalRead;
}

void ResetFuzzClosing() {
    FuzzRun& run = Run();
    run.closingRead = 0;
    run.questionsWithoutRead = 0;
}

void SetFuzzKeyHook(void (*hook)()) {
    Run().keyHook = hook;
}

}  // namespace platform
