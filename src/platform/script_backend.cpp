#include "platform/script_backend.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "files/files.h"
#include "i18n/messages.h"
#include "platform/backend.h"
#include "platform/frame.h"
#include "platform/message_text.h"
#include "platform/output_file.h"
#include "platform/script_parser.h"
#include "platform/script_steps.h"
#include "platform/snapshot.h"

namespace platform {

namespace {

// A program that keeps changing the screen while a snapshot waits for it to
// settle would hang the run; this many questions in a row end it instead.
constexpr long kUnsettledLimit = 1000000;

constexpr int kExitBadScript = 2;
constexpr int kExitScriptEnded = 3;
constexpr int kExitNeverSettled = 4;
constexpr int kExitOutputFailed = 5;

// A key script is typed by hand or made by a tool; a million keys take a few
// megabytes. Anything far larger is no script (--play /dev/zero).
constexpr std::size_t kScriptBytesLimit = std::size_t{64} << 20;

// The scripted run's own record: the words still to come, what is needed to
// tell when the program settled, the virtual clock and the tone sounding.
struct ScriptRun {
    std::unique_ptr<ScriptReader> reader;  // the words after word
    ScriptWord word;                       // the first word not used up
    bool wordLeft = false;                 // false once the script has ended
    std::size_t keysRead = 0;              // bytes of word already read
    SettleWatch settle;
    long unsettledQuestions = 0;
    std::string snapshotDir = ".";
    bool noGraphics = false;
    long long nowMs = 0;
    int soundingHz = 0;  // 0: silent
    long long toneStartMs = 0;
    bool logsSound = false;
    OutputFile soundLog;  // renamed over the log of an earlier run at the end
    bool soundLogFailed = false;
    bool outputFailed = false;  // a snapshot or the sound log could not be written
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
        ReportProblem(i18n::Format(i18n::Tr("the key script changed while it ran, line {}: {}: {}"),
                                   {std::to_string(error.line), error.word, error.reason}));
        Terminate(kExitBadScript);
    }
}

// A snap or wait is next: the words after it wait until the program settled.
bool HoldingBack(const ScriptRun& run) {
    return ScriptLeft(run) && HoldsKeysBack(run.word);
}

bool MouseNext(const ScriptRun& run) {
    return ScriptLeft(run) && run.word.kind == ScriptWordKind::Mouse;
}

// The program settled: every snap and wait in a row is taken now.
void ReleaseHeldWords(ScriptRun& run) {
    while (HoldingBack(run)) {
        if (run.word.kind == ScriptWordKind::Snap &&
            !WriteSnapshot(run.snapshotDir, run.word.name)) {
            run.outputFailed = true;
        }
        NextWord(run);
    }
    run.unsettledQuestions = 0;
}

// This line is part of the scripted run's contract, which tools read: it
// stays as it is in every language.
[[noreturn]] void ScriptEnded() {
    std::fputs("script ended while the program waited for a key\n", stderr);
    Terminate(kExitScriptEnded);
}

bool ScriptKeyPressed() {
    ScriptRun& run = Run();
    const bool settled = run.settle.SettledNow();
    if (HoldingBack(run) || !ScriptLeft(run)) {
        if (!settled) {
            if (++run.unsettledQuestions >= kUnsettledLimit) {
                std::fprintf(stderr, "%s\n",
                             i18n::Tr("the program never settled: a million key questions in a "
                                      "row while the script waited for it"));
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

// The program waits for input: it has settled.
void ScriptWaitInput() {
    ScriptRun& run = Run();
    ReleaseHeldWords(run);
    if (!ScriptLeft(run)) {
        ScriptEnded();
    }
}

std::uint8_t ScriptReadKey() {
    ScriptRun& run = Run();
    ScriptWaitInput();
    // A screen that reads keys passes over the mouse words before them.
    while (MouseNext(run)) {
        NextWord(run);
        ScriptWaitInput();
    }
    bool wordDone = false;
    const std::uint8_t key = NextKeyByte(run.word, run.keysRead, wordDone);
    if (wordDone) {
        NextWord(run);
    }
    return key;
}

bool ScriptTakeMouse(MouseEvent& event) {
    ScriptRun& run = Run();
    if (!MouseNext(run)) {
        return false;
    }
    event = MouseEventOf(run.word);
    NextWord(run);
    return true;
}

void EndTone(ScriptRun& run) {
    if (run.soundingHz == 0) {
        return;
    }
    if (run.logsSound) {
        AppendOutput(run.soundLog, std::to_string(run.soundingHz) + " " +
                                       std::to_string(run.nowMs - run.toneStartMs) + "\n");
        if (run.soundLog.error != 0 && !run.soundLogFailed) {
            ReportProblem(i18n::Format(i18n::Tr("cannot write the sound log {}: {}"),
                                       {run.soundLog.target, std::strerror(run.soundLog.error)}));
            run.soundLogFailed = true;
            run.outputFailed = true;
        }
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

// The sound log of the whole run replaces the old one only now, whole; a log
// that could not be written leaves the old one as it was.
void CommitSoundLog(ScriptRun& run) {
    if (!run.logsSound) {
        return;
    }
    run.logsSound = false;
    std::string why;
    if (!CommitOutput(run.soundLog, why) && !run.soundLogFailed) {
        ReportProblem(i18n::Format(i18n::Tr("cannot write the sound log ({})"), {why}));
        run.outputFailed = true;
    }
}

void ScriptShutdown(int exitCode) {
    ScriptRun& run = Run();
    EndTone(run);
    if ((exitCode == 0 || exitCode == 1 || exitCode == kExitScriptEnded ||
         exitCode == kExitNeverSettled) &&
        !WriteSnapshot(run.snapshotDir, "exit")) {
        run.outputFailed = true;
    }
    CommitSoundLog(run);
    if (run.outputFailed) {
        std::exit(kExitOutputFailed);
    }
}

// The script's stream, to be read twice: once to check it, once as it runs.
// A file is read from disk each time; what cannot be read again (a pipe) is
// held in memory. Either is refused beyond the size limit.
std::unique_ptr<std::istream> OpenScript(const std::string& path, std::string& errorText) {
    errorText = i18n::Format(i18n::Tr("{}: cannot read the key script"), {path});
    const std::string tooLarge = i18n::Format(i18n::Tr("{}: the key script is larger than {} MiB"),
                                              {path, std::to_string(kScriptBytesLimit >> 20)});
    // A folder opens like a file but reads as nothing.
    std::error_code error;
    if (std::filesystem::is_directory(files::PathFromUtf8(path), error)) {
        return nullptr;
    }
    auto file = std::make_unique<std::ifstream>(files::PathFromUtf8(path), std::ios::binary);
    if (!*file) {
        return nullptr;
    }
    if (std::filesystem::is_regular_file(files::PathFromUtf8(path), error)) {
        if (std::filesystem::file_size(files::PathFromUtf8(path), error) > kScriptBytesLimit) {
            errorText = tooLarge;
            return nullptr;
        }
        return file;
    }
    std::array<char, 65536> buffer{};
    std::string content;
    while (file->read(buffer.data(), buffer.size()) || file->gcount() > 0) {
        if (content.size() + static_cast<std::size_t>(file->gcount()) > kScriptBytesLimit) {
            errorText = tooLarge;
            return nullptr;
        }
        content.append(buffer.data(), static_cast<std::size_t>(file->gcount()));
    }
    if (file->bad()) {
        return nullptr;
    }
    return std::make_unique<std::istringstream>(std::move(content));
}

// Whether the snapshot folder is there and writable, or could be made: its
// nearest existing folder may be written. Made only at the first snapshot,
// so that a run without one leaves no folder.
bool SnapshotFolderCanBeMade(const std::string& snapshotDir) {
    std::error_code error;
    std::filesystem::path folder =
        std::filesystem::absolute(files::PathFromUtf8(snapshotDir), error);
    if (error) {
        return false;
    }
    while (!std::filesystem::exists(folder, error) && folder.has_relative_path()) {
        folder = folder.parent_path();
    }
    return std::filesystem::is_directory(folder, error) &&
           files::FolderWritable(files::Utf8FromPath(folder));
}

// An output of the run that would write over the script itself or over a file
// the caller protects (a table); a reason when it would.
bool RefusedOutput(const HeadlessOptions& options, const std::string& path, std::string& why) {
    if (files::SameFile(path, options.scriptPath)) {
        why = i18n::Format(i18n::Tr("{}: is the key script itself"), {path});
        return true;
    }
    if (options.isProtected != nullptr && options.isProtected(path)) {
        why = i18n::Format(i18n::Tr("{}: is a table file"), {path});
        return true;
    }
    return false;
}

// The names NAME whose snapshot files NAME.png or NAME.txt already stand in
// the folder as the script or a protected file (through a link, mostly);
// usually none, so that the script need not be read once more.
std::vector<std::string> RefusedSnapshotNames(const HeadlessOptions& options,
                                              const std::string& snapshotDir) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(files::PathFromUtf8(snapshotDir), error), end;
         !error && it != end; it.increment(error)) {
        const std::filesystem::path& file = it->path();
        std::string why;
        if ((file.extension() == ".png" || file.extension() == ".txt") &&
            RefusedOutput(options, files::Utf8FromPath(file), why)) {
            names.push_back(files::Utf8FromPath(file.stem()));
        }
    }
    return names;
}

// Whether a snapshot of the script (or the exit snapshot) would write over
// the script or a protected file; the reason when it would.
bool SnapshotsRefused(const HeadlessOptions& options, const std::string& snapshotDir,
                      std::string& why) {
    const std::vector<std::string> refused = RefusedSnapshotNames(options, snapshotDir);
    if (refused.empty()) {
        return false;
    }
    const auto check = [&](const std::string& name) {
        if (std::find(refused.begin(), refused.end(), name) == refused.end()) {
            return false;
        }
        const std::string base = files::JoinPath(snapshotDir, name);
        return RefusedOutput(options, base + ".png", why) ||
               RefusedOutput(options, base + ".txt", why);
    };
    if (check("exit")) {
        return true;
    }
    std::string errorText;
    std::unique_ptr<std::istream> script = OpenScript(options.scriptPath, errorText);
    if (!script) {
        return false;  // the run is refused for that anyway
    }
    ScriptReader reader(std::move(script));
    ScriptWord word;
    bool got = true;
    ScriptError error;
    while (NextScriptWord(reader, word, got, error) && got) {
        if (word.kind == ScriptWordKind::Snap && check(word.name)) {
            return true;
        }
    }
    return false;
}

// Back to the script's start after the check; false when it cannot be.
bool Rewind(std::istream& in) {
    in.clear();
    in.seekg(0);
    return !in.fail();
}

}  // namespace

bool StartHeadless(const HeadlessOptions& options, std::string& errorText) {
    std::unique_ptr<std::istream> script = OpenScript(options.scriptPath, errorText);
    if (!script) {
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
    if (std::filesystem::exists(files::PathFromUtf8(snapshotDir), fsError) &&
        !std::filesystem::is_directory(files::PathFromUtf8(snapshotDir), fsError)) {
        errorText = i18n::Format(i18n::Tr("{}: the snapshot folder is a file"), {snapshotDir});
        return false;
    }
    if (!SnapshotFolderCanBeMade(snapshotDir)) {
        errorText = i18n::Format(i18n::Tr("{}: the snapshot folder cannot be made or written"),
                                 {snapshotDir});
        return false;
    }
    if (std::string why;
        SnapshotsRefused(options, snapshotDir, why) ||
        (!options.soundLogPath.empty() && RefusedOutput(options, options.soundLogPath, why))) {
        errorText = i18n::Format(i18n::Tr("{}; it is not written over"), {why});
        return false;
    }
    OutputFile soundLog;
    if (!options.soundLogPath.empty()) {
        std::string why;
        if (!BeginOutput(soundLog, options.soundLogPath, why)) {
            errorText = i18n::Format(i18n::Tr("{}: cannot create the sound log ({})"),
                                     {options.soundLogPath, why});
            return false;
        }
    }

    if (reader->in->bad() || !Rewind(*reader->in)) {
        errorText = i18n::Format(i18n::Tr("{}: cannot read the key script"), {options.scriptPath});
        return false;
    }
    reader = std::make_unique<ScriptReader>(std::move(reader->in));

    ScriptRun& run = Run();
    run = ScriptRun{};
    run.reader = std::move(reader);
    NextWord(run);
    run.snapshotDir = snapshotDir;
    run.noGraphics = options.noGraphics;
    run.logsSound = !options.soundLogPath.empty();
    run.soundLog = std::move(soundLog);

    Backend backend;
    backend.keyPressed = ScriptKeyPressed;
    backend.readKey = ScriptReadKey;
    backend.takeMouse = ScriptTakeMouse;
    backend.waitInput = ScriptWaitInput;
    backend.sound = ScriptSound;
    backend.noSound = ScriptNoSound;
    backend.delay = ScriptDelay;
    backend.canStartGraphics = ScriptCanStartGraphics;
    backend.shutdown = ScriptShutdown;
    InstallBackend(backend);
    return true;
}

}  // namespace platform
