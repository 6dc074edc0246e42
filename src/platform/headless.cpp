#include "platform/headless.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/backend.h"
#include "platform/device.h"
#include "platform/script_parser.h"

namespace platform {

namespace {

// A program that keeps changing the screen while a snapshot waits for it to
// settle would hang the run; this many questions in a row end it instead.
constexpr long kUnsettledLimit = 1000000;

constexpr int kExitScriptEnded = 3;
constexpr int kExitNeverSettled = 4;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The scripted run's own record: the words still to come, what is needed to
// tell when the program settled, the virtual clock and the tone sounding.
struct ScriptRun {
    std::vector<ScriptWord> words;
    std::size_t next = 0;      // the first word not used up
    std::size_t keysRead = 0;  // bytes of words[next] already read
    bool askedBefore = false;  // has KeyPressed been asked at all?
    std::uint64_t activityAtLastQuestion = 0;
    long unsettledQuestions = 0;
    std::string snapshotDir = ".";
    bool noGraphics = false;
    long long nowMs = 0;
    int soundingHz = 0;  // 0: silent
    long long toneStartMs = 0;
    FilePtr soundLog;
};

ScriptRun& Run() {
    static ScriptRun run;
    return run;
}

bool ScriptLeft(const ScriptRun& run) {
    return run.next < run.words.size();
}

// A snap or wait is next: the words after it wait until the program settled.
bool HoldingBack(const ScriptRun& run) {
    return ScriptLeft(run) && run.words[run.next].kind != ScriptWordKind::Keys;
}

// The program settled: every snap and wait in a row is taken now.
void ReleaseHeldWords(ScriptRun& run) {
    while (HoldingBack(run)) {
        const ScriptWord& word = run.words[run.next];
        if (word.kind == ScriptWordKind::Snap) {
            WriteSnapshot(run.snapshotDir, word.name);
        }
        ++run.next;
        run.keysRead = 0;
    }
    run.unsettledQuestions = 0;
}

[[noreturn]] void ScriptEnded() {
    std::fputs("script ended while the program waited for a key\n", stderr);
    Terminate(kExitScriptEnded);
}

bool ScriptKeyPressed() {
    ScriptRun& run = Run();
    const std::uint64_t activity = detail::TheDevice().activity;
    const bool settled = run.askedBefore && activity == run.activityAtLastQuestion;
    run.askedBefore = true;
    run.activityAtLastQuestion = activity;
    if (HoldingBack(run) || !ScriptLeft(run)) {
        if (!settled) {
            if (++run.unsettledQuestions >= kUnsettledLimit) {
                std::fputs(
                    "the program never settled: a million key questions in a row while the "
                    "script waited for it\n",
                    stderr);
                Terminate(kExitNeverSettled);
            }
            return false;
        }
        // A polling program that settles with no word left waits for a key
        // that will never come, just as one sitting in ReadKey.
        if (!ScriptLeft(run)) {
            ScriptEnded();
        }
        ReleaseHeldWords(run);
    }
    return ScriptLeft(run);
}

std::uint8_t ScriptReadKey() {
    ScriptRun& run = Run();
    ReleaseHeldWords(run);
    if (!ScriptLeft(run)) {
        ScriptEnded();
    }
    const ScriptWord& word = run.words[run.next];
    const auto key = static_cast<std::uint8_t>(word.keys[run.keysRead]);
    if (++run.keysRead == word.keys.size()) {
        ++run.next;
        run.keysRead = 0;
    }
    return key;
}

void EndTone(ScriptRun& run) {
    if (run.soundingHz == 0) {
        return;
    }
    if (run.soundLog) {
        std::fprintf(run.soundLog.get(), "%d %lld\n", run.soundingHz, run.nowMs - run.toneStartMs);
        std::fflush(run.soundLog.get());
    }
    run.soundingHz = 0;
}

void ScriptSound(int hz) {
    ScriptRun& run = Run();
    if (hz == run.soundingHz) {
        return;  // the same tone goes on
    }
    EndTone(run);
    run.soundingHz = hz;
    run.toneStartMs = run.nowMs;
}

void ScriptNoSound() {
    EndTone(Run());
}

// The clock is virtual: waiting costs nothing, only the time moves on.
void ScriptDelay(int ms) {
    Run().nowMs += ms;
}

bool ScriptCanStartGraphics() {
    return !Run().noGraphics;
}

void ScriptShutdown(int exitCode) {
    ScriptRun& run = Run();
    EndTone(run);
    if (exitCode == 0 || exitCode == 1 || exitCode == kExitScriptEnded ||
        exitCode == kExitNeverSettled) {
        WriteSnapshot(run.snapshotDir, "exit");
    }
    run.soundLog.reset();
}

bool ReadWholeFile(const std::string& path, std::string& text) {
    // A folder opens like a file but reads as nothing; a pipe is fine.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        return false;
    }
    text = content.str();
    return true;
}

}  // namespace

bool StartHeadless(const HeadlessOptions& options, std::string& errorText) {
    std::string script;
    if (!ReadWholeFile(options.scriptPath, script)) {
        errorText = options.scriptPath + ": cannot read the key script";
        return false;
    }
    std::vector<ScriptWord> words;
    ScriptError error;
    if (!ParseScript(script, words, error)) {
        errorText = options.scriptPath + ":" + std::to_string(error.line) + ": " + error.word +
                    ": " + error.reason;
        return false;
    }
    const std::string snapshotDir = options.snapshotDir.empty() ? "." : options.snapshotDir;
    std::error_code fsError;
    if (std::filesystem::exists(snapshotDir, fsError) &&
        !std::filesystem::is_directory(snapshotDir, fsError)) {
        errorText = snapshotDir + ": the snapshot folder is a file";
        return false;
    }
    FilePtr soundLog;
    if (!options.soundLogPath.empty()) {
        soundLog.reset(std::fopen(options.soundLogPath.c_str(), "w"));
        if (!soundLog) {
            errorText = options.soundLogPath + ": cannot create the sound log";
            return false;
        }
    }

    ScriptRun& run = Run();
    run = ScriptRun{};
    run.words = std::move(words);
    run.snapshotDir = snapshotDir;
    run.noGraphics = options.noGraphics;
    run.soundLog = std::move(soundLog);

    Backend backend;
    backend.keyPressed = ScriptKeyPressed;
    backend.readKey = ScriptReadKey;
    backend.sound = ScriptSound;
    backend.noSound = ScriptNoSound;
    backend.delay = ScriptDelay;
    backend.canStartGraphics = ScriptCanStartGraphics;
    backend.shutdown = ScriptShutdown;
    InstallBackend(backend);
    return true;
}

}  // namespace platform
