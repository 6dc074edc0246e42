#include "platform/headless.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/backend.h"
#include "platform/device.h"
#include "platform/script_parser.h"

namespace platform {

namespace {

// A program that keeps changing the screen while a snapshot waits for it to
// settle would hang the run; this many questions in a row end it instead.
constexpr long kUnsettledLimit = 1000000;

constexpr int kExitBadScript = 2;
constexpr int kExitScriptEnded = 3;
constexpr int kExitNeverSettled = 4;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The scripted run's own record: the words still to come, what is needed to
// tell when the program settled, the virtual clock and the tone sounding.
struct ScriptRun {
    std::unique_ptr<ScriptReader> reader;  // the words after word
    ScriptWord word;                       // the first word not used up
    bool wordLeft = false;                 // false once the script has ended
    std::size_t keysRead = 0;              // bytes of word already read
    bool askedBefore = false;              // has KeyPressed been asked at all?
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
    return run.wordLeft;
}

// The word after the one used up. The script was checked whole before the
// run; a script changed on disk since then ends the run as a bad script would.
void NextWord(ScriptRun& run) {
    run.keysRead = 0;
    ScriptError error;
    if (!NextScriptWord(*run.reader, run.word, run.wordLeft, error)) {
        std::fprintf(stderr,
                     "fermentalyskopie: the key script changed while it ran, line %d: %s: %s\n",
                     error.line, error.word.c_str(), error.reason.c_str());
        Terminate(kExitBadScript);
    }
}

// A snap or wait is next: the words after it wait until the program settled.
bool HoldingBack(const ScriptRun& run) {
    return ScriptLeft(run) && run.word.kind != ScriptWordKind::Keys;
}

// The program settled: every snap and wait in a row is taken now.
void ReleaseHeldWords(ScriptRun& run) {
    while (HoldingBack(run)) {
        if (run.word.kind == ScriptWordKind::Snap) {
            WriteSnapshot(run.snapshotDir, run.word.name);
        }
        NextWord(run);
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
    const auto key = static_cast<std::uint8_t>(run.word.keys[run.keysRead]);
    if (++run.keysRead == run.word.keys.size()) {
        NextWord(run);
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

// The script's stream, to be read twice: once to check it, once as it runs.
// A file is read from disk each time; what cannot be read again (a pipe) is
// held in memory.
std::unique_ptr<std::istream> OpenScript(const std::string& path) {
    // A folder opens like a file but reads as nothing.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return nullptr;
    }
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) {
        return nullptr;
    }
    if (std::filesystem::is_regular_file(path, error)) {
        return file;
    }
    std::ostringstream content;
    content << file->rdbuf();
    if (file->bad()) {
        return nullptr;
    }
    return std::make_unique<std::istringstream>(std::move(content).str());
}

// Back to the script's start after the check; false when it cannot be.
bool Rewind(std::istream& in) {
    in.clear();
    in.seekg(0);
    return !in.fail();
}

}  // namespace

bool StartHeadless(const HeadlessOptions& options, std::string& errorText) {
    std::unique_ptr<std::istream> script = OpenScript(options.scriptPath);
    if (!script) {
        errorText = options.scriptPath + ": cannot read the key script";
        return false;
    }
    auto reader = std::make_unique<ScriptReader>(std::move(script));
    ScriptError error;
    if (!CheckScript(*reader, error)) {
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

    if (reader->in->bad() || !Rewind(*reader->in)) {
        errorText = options.scriptPath + ": cannot read the key script";
        return false;
    }
    reader = std::make_unique<ScriptReader>(std::move(reader->in));

    ScriptRun& run = Run();
    run = ScriptRun{};
    run.reader = std::move(reader);
    NextWord(run);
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
