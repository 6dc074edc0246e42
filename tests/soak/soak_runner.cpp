// The soak run: a long key script (see soak_keys.cpp) through the whole
// program in one process, built with the address and undefined-behaviour
// sanitizers, in a folder of sheet files of every sort.
//
//   soak_runner SCRIPT [--printer-not-ready] [--small-disk KIB] [--timeout SECONDS]
//
// Started as root it drops to the user nobody once the folder is made, so
// that a read-only file is read-only; --small-disk puts the folder on a tmpfs
// of that size (in a mount namespace of its own), which fills up as the run
// creates files, so that saves and creations fail for want of room.
//
// The keys come from the script's words, parsed by the program's own key
// script parser, through the in-process front end (typed ahead, waits held
// back until the program settled, as in --play).
//
// What it checks besides the sanitizers: a shadow copy of every file in the
// folder, kept up to date from the calls the program itself makes. The link
// step wraps sheet::SaveSheet and sheet::LoadOrCreateSheet (ld --wrap), so
// every call is seen with its sheet and its outcome:
//   - a save reported as Saved: the shadow's first record becomes that sheet
//     (the rest of the file stays); any other outcome: the shadow stays;
//   - a load reported as Created: the shadow is that sheet; Loaded: the sheet
//     must now equal the file's first record;
// and right after each call the file on disk must equal its shadow. Every
// few thousand keys and at the end the whole folder is compared: the same
// files, byte for byte, and no file the program was not asked to write
// (no left-over temporary file either). So a save that writes something
// other than the editor's sheet, a "saved" that did not reach the disk, a
// failed save or a load that touched a file, or a stray write anywhere in
// the folder, all show.
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/printer.h"
#include "platform/script_parser.h"
#include "platform/testing/fuzz_backend.h"
#include "sheet/sheet.h"
#include "sheet/sheet_file.h"
#include "shell/app_state.h"
#include "shell/program.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRecord = sheet::kSheetBytes;
constexpr std::size_t kFullCheckEvery = 5000;

struct Soak {
    fs::path folder;
    std::map<std::string, std::string> shadow;  // absolute path -> bytes
    std::map<std::string, long> saves;          // outcome -> count
    std::map<std::string, long> loads;
    long faults = 0;
    long fullChecks = 0;
    std::size_t keysAtLastCheck = 0;
};

Soak& TheSoak() {
    static Soak soak;
    return soak;
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SheetBytes(const sheet::Sheet& sheet) {
    return {reinterpret_cast<const char*>(sheet.Bytes.data()), sheet.Bytes.size()};
}

std::string Key(const std::string& path) {
    std::error_code ec;
    return fs::absolute(path, ec).lexically_normal().string();
}

void Fault(const std::string& what) {
    Soak& soak = TheSoak();
    if (++soak.faults <= 20) {
        std::fprintf(stderr, "soak: FAULT after %zu keys: %s\n", platform::FuzzKeysRead(),
                     what.c_str());
    }
}

// The file on disk must be what the shadow says (or absent, if it has none).
void CheckFile(const std::string& key, const char* after) {
    Soak& soak = TheSoak();
    std::error_code ec;
    const bool onDisk = fs::is_regular_file(key, ec);
    const auto it = soak.shadow.find(key);
    if (it == soak.shadow.end()) {
        if (onDisk) {
            Fault(std::string(after) + ": a file appeared that nothing saved: " + key);
        }
        return;
    }
    if (!onDisk) {
        Fault(std::string(after) + ": a file vanished: " + key);
        return;
    }
    const std::string now = FileBytes(key);
    if (now != it->second) {
        Fault(std::string(after) + ": " + key + " holds " + std::to_string(now.size()) +
              " bytes that differ from the " + std::to_string(it->second.size()) + " expected");
    }
}

const char* SaveName(sheet::SaveOutcome outcome) {
    switch (outcome) {
        case sheet::SaveOutcome::Saved:
            return "Saved";
        case sheet::SaveOutcome::NotAFile:
            return "NotAFile";
        case sheet::SaveOutcome::CannotOpen:
            return "CannotOpen";
        case sheet::SaveOutcome::WriteFailed:
            return "WriteFailed";
        case sheet::SaveOutcome::SavedElsewhere:
            return "SavedElsewhere";
    }
    return "?";
}

const char* LoadName(sheet::LoadOutcome outcome) {
    switch (outcome) {
        case sheet::LoadOutcome::Loaded:
            return "Loaded";
        case sheet::LoadOutcome::LoadedReadOnly:
            return "LoadedReadOnly";
        case sheet::LoadOutcome::Created:
            return "Created";
        case sheet::LoadOutcome::NotAFile:
            return "NotAFile";
        case sheet::LoadOutcome::CannotRead:
            return "CannotRead";
        case sheet::LoadOutcome::TooShort:
            return "TooShort";
        case sheet::LoadOutcome::CannotCreate:
            return "CannotCreate";
        case sheet::LoadOutcome::Missing:
            return "Missing";
    }
    return "?";
}

void AfterSave(const sheet::Sheet& saved, const std::string& path, sheet::SaveOutcome outcome) {
    Soak& soak = TheSoak();
    ++soak.saves[SaveName(outcome)];
    const std::string key = Key(path);
    if (outcome == sheet::SaveOutcome::Saved) {
        std::string& expected = soak.shadow[key];
        const std::string tail = expected.size() > kRecord ? expected.substr(kRecord) : "";
        expected = SheetBytes(saved) + tail;
    }
    CheckFile(key, "after a save");
}

// A save that found the file changed under it: the file stays as it was, and
// the sheet is a new file of its own beside it.
void AfterSaveElsewhere(const sheet::Sheet& saved, const std::string& path,
                        const std::string& savedAs) {
    Soak& soak = TheSoak();
    ++soak.saves["SavedElsewhere"];
    const std::string key = Key(savedAs);
    if (soak.shadow.count(key) != 0) {
        Fault("saved elsewhere over an existing file: " + key);
    }
    soak.shadow[key] = SheetBytes(saved);
    CheckFile(Key(path), "after a save elsewhere");
    CheckFile(key, "after a save elsewhere");
}

void AfterLoad(const sheet::Sheet& sheet, const std::string& path, sheet::LoadOutcome outcome) {
    Soak& soak = TheSoak();
    ++soak.loads[LoadName(outcome)];
    const std::string key = Key(path);
    if (outcome == sheet::LoadOutcome::Created) {
        if (soak.shadow.count(key) != 0) {
            Fault("created over an existing file: " + key);
        }
        soak.shadow[key] = SheetBytes(sheet);
    }
    if (sheet::SheetIsInFile(outcome) && outcome != sheet::LoadOutcome::Created) {
        const auto it = soak.shadow.find(key);
        if (it == soak.shadow.end() || it->second.substr(0, kRecord) != SheetBytes(sheet)) {
            Fault("loaded a sheet that is not the file's first record: " + key);
        }
    }
    CheckFile(key, "after a load");
}

// The whole folder against the shadow.
void FullCheck(const char* when) {
    Soak& soak = TheSoak();
    ++soak.fullChecks;
    std::set<std::string> seen;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(soak.folder, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        if (it->is_regular_file(ec)) {
            const std::string key = it->path().lexically_normal().string();
            seen.insert(key);
            CheckFile(key, when);
        }
    }
    for (const auto& [key, bytes] : soak.shadow) {
        if (seen.count(key) == 0) {
            Fault(std::string(when) + ": missing " + key);
        }
    }
}

void EveryKey() {
    Soak& soak = TheSoak();
    const std::size_t read = platform::FuzzKeysRead();
    if (read >= soak.keysAtLastCheck + kFullCheckEvery) {
        soak.keysAtLastCheck = read;
        FullCheck("periodic check");
    }
}

void SeedFolder(const fs::path& work) {
    std::error_code ec;
    fs::create_directories(work, ec);
    const std::string fermentation = fuzz::FermentationRecord();
    const std::string xy = fuzz::XyRecord();
    std::string damaged = fermentation;
    auto put = [](std::string& record, int column, int row, std::string_view text, int length) {
        const std::size_t at = static_cast<std::size_t>(sheet::CellOffset(column, row));
        record[at] = static_cast<char>(length);
        record.replace(at + 1, text.size(), text);
    };
    put(damaged, 1, 1, "99999", 5);
    put(damaged, 1, 2, "-5", 2);
    put(damaged, 2, 2, "abc", 3);
    put(damaged, 2, 7, "1.5", 200);
    std::string hexPositions = xy;
    put(hexPositions, 1, 1, "$FFFFFFFFF", 10);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"gaerung.hfe", fermentation},
        {"lang.hfe", fermentation + xy + "und ein Rest"},
        {"werte.tb1", xy},
        {"KURZ.tb1", xy.substr(0, 9000)},
        {"leer.hfe", ""},
        {"kaputt.hfe", damaged},
        {"hex.tb1", hexPositions},
        {"Test1.TB1", xy + xy},
        {"fest.hfe", fermentation},
    };
    for (const auto& [name, bytes] : files) {
        std::ofstream(work / name, std::ios::binary) << bytes;
    }
    // Read-only: a save must fail and leave it as it is (root would override).
    ::chmod((work / "fest.hfe").c_str(), 0444);
    fs::create_directory(work / "ordner.hfe", ec);
    fs::create_directory(work / "ordner.tb1", ec);
    std::ofstream(work / "ordner.tb1" / "darin") << "x";
}

constexpr uid_t kNobody = 65534;

// A tmpfs of sizeKib at folder, seen by this process only. False where the
// system does not allow it.
bool MountSmallDisk(const fs::path& folder, unsigned sizeKib) {
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return false;
    }
    const std::string options = "size=" + std::to_string(sizeKib) + "k,mode=0777";
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// Hands the folder to the user nobody and becomes that user.
bool BecomeNobody(const fs::path& folder) {
    std::error_code ec;
    ::chown(folder.c_str(), kNobody, kNobody);
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        ::lchown(entry.path().c_str(), kNobody, kNobody);
    }
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0) {
        return false;
    }
    // A changed user makes the process undumpable, which keeps the leak
    // checker from inspecting its own threads.
    ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
    return true;
}

void OnAlarm(int) {
    static const char text[] = "soak: the run did not end in time (a hang?)\n";
    (void)!::write(2, text, sizeof text - 1);
    ::_exit(1);
}

}  // namespace

// The wrapped file operations (ld --wrap): every call the program makes.
extern "C" {
sheet::SaveOutcome
__real__ZN5sheet9SaveSheetERKNS_5SheetERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    const sheet::Sheet& sheet, const std::string& path);
sheet::SaveOutcome
__wrap__ZN5sheet9SaveSheetERKNS_5SheetERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    const sheet::Sheet& sheet, const std::string& path) {
    const sheet::SaveOutcome outcome =
        __real__ZN5sheet9SaveSheetERKNS_5SheetERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
            sheet, path);
    AfterSave(sheet, path, outcome);
    return outcome;
}
sheet::LoadOutcome
__real__ZN5sheet17LoadOrCreateSheetERNS_5SheetERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    sheet::Sheet& sheet, const std::string& path);
sheet::LoadOutcome
__wrap__ZN5sheet17LoadOrCreateSheetERNS_5SheetERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    sheet::Sheet& sheet, const std::string& path) {
    const sheet::LoadOutcome outcome =
        __real__ZN5sheet17LoadOrCreateSheetERNS_5SheetERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
            sheet, path);
    AfterLoad(sheet, path, outcome);
    return outcome;
}
// The same two for a loaded sheet: its save may go to a new name beside it.
sheet::SaveOutcome
__real__ZN5sheet9SaveSheetERKNS_5SheetERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKNS_10LoadedFileERS8_(
    const sheet::Sheet& sheet, const std::string& path, const sheet::LoadedFile& loaded,
    std::string& savedAs);
sheet::SaveOutcome
__wrap__ZN5sheet9SaveSheetERKNS_5SheetERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKNS_10LoadedFileERS8_(
    const sheet::Sheet& sheet, const std::string& path, const sheet::LoadedFile& loaded,
    std::string& savedAs) {
    const sheet::SaveOutcome outcome =
        __real__ZN5sheet9SaveSheetERKNS_5SheetERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKNS_10LoadedFileERS8_(
            sheet, path, loaded, savedAs);
    if (outcome == sheet::SaveOutcome::SavedElsewhere) {
        AfterSaveElsewhere(sheet, path, savedAs);
    } else {
        AfterSave(sheet, path, outcome);
    }
    return outcome;
}
sheet::LoadOutcome
__real__ZN5sheet17LoadOrCreateSheetERNS_5SheetERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERNS_10LoadedFileE(
    sheet::Sheet& sheet, const std::string& path, sheet::LoadedFile& loaded);
sheet::LoadOutcome
__wrap__ZN5sheet17LoadOrCreateSheetERNS_5SheetERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERNS_10LoadedFileE(
    sheet::Sheet& sheet, const std::string& path, sheet::LoadedFile& loaded) {
    const sheet::LoadOutcome outcome =
        __real__ZN5sheet17LoadOrCreateSheetERNS_5SheetERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERNS_10LoadedFileE(
            sheet, path, loaded);
    AfterLoad(sheet, path, outcome);
    return outcome;
}
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: soak_runner SCRIPT [--printer-not-ready] [--timeout SECONDS]\n", stderr);
        return 2;
    }
    bool printerReady = true;
    unsigned timeoutSeconds = 3600;
    unsigned smallDiskKib = 0;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--printer-not-ready") == 0) {
            printerReady = false;
        } else if (std::strcmp(argv[i], "--small-disk") == 0 && i + 1 < argc) {
            smallDiskKib = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeoutSeconds = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        }
    }
    const std::string script = FileBytes(argv[1]);
    std::vector<platform::ScriptWord> words;
    platform::ScriptError error;
    if (script.empty() || !platform::ParseScript(script, words, error)) {
        std::fprintf(stderr, "soak: %s:%d: %s: %s\n", argv[1], error.line, error.word.c_str(),
                     error.reason.c_str());
        return 2;
    }
    std::size_t keyCount = 0;
    for (const platform::ScriptWord& word : words) {
        keyCount += word.keys.size();
    }

    std::string base = (fs::temp_directory_path() / "ferment-soak-XXXXXX").string();
    if (::mkdtemp(base.data()) == nullptr) {
        std::perror("soak: mkdtemp");
        return 2;
    }
    Soak& soak = TheSoak();
    soak.folder = fs::path(base);
    std::string disk = "normal disk";
    if (smallDiskKib != 0) {
        disk = MountSmallDisk(soak.folder, smallDiskKib)
                   ? "a " + std::to_string(smallDiskKib) + " KiB disk"
                   : "normal disk (no small tmpfs can be mounted here)";
    }
    // Deeper than any "../" a typed name could climb with the names used.
    const fs::path work = soak.folder / "a" / "b" / "work";
    SeedFolder(work);
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(soak.folder, ec)) {
        if (entry.is_regular_file()) {
            soak.shadow[entry.path().lexically_normal().string()] = FileBytes(entry.path());
        }
    }
    // The printer writes into a file beside the folder, so that the figures
    // can tell how much was printed.
    const fs::path printerFile = soak.folder.string() + ".printer";
    std::ofstream(printerFile, std::ios::binary).flush();
    ::chown(printerFile.c_str(), kNobody, kNobody);
    const char* user = "root";
    if (::geteuid() == 0) {
        if (!BecomeNobody(soak.folder)) {
            std::fputs("soak: cannot become the user nobody\n", stderr);
            return 2;
        }
        user = "nobody";
    } else {
        user = "a plain user";
    }
    fs::current_path(work);

    ::signal(SIGALRM, OnAlarm);
    ::alarm(timeoutSeconds);
    const auto start = std::chrono::steady_clock::now();

    shell::App = shell::AppState{};
    platform::ConfigurePrinter(printerReady ? printerFile.string() : "");
    platform::FuzzRunLimits limits;
    limits.closingKeys = 20000;
    platform::SetFuzzKeyHook(EveryKey);
    platform::StartFuzzRun(std::move(words), true, limits);
    // The script never ends the program before its last key; if it ends
    // early all the same (a key the generator did not mean), it is started
    // again on the keys that are left, and counted.
    int earlyEnds = 0;
    for (;;) {
        platform::ResetFuzzClosing();
        if (shell::RunProgram() != 0) {
            Fault("the program ended with an exit code other than 0");
        }
        if (platform::FuzzKeysUsedUp() || platform::FuzzKeysRead() >= keyCount) {
            break;
        }
        ++earlyEnds;
    }
    FullCheck("final check");
    const auto printed = static_cast<unsigned long long>(fs::file_size(printerFile, ec));

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "soak: %zu key bytes of %zu read in %.1f s; the program ended early %d time(s); "
        "printer %s, %llu bytes printed; as %s on %s\n",
        platform::FuzzKeysRead(), keyCount, seconds, earlyEnds,
        printerReady ? "ready" : "not ready", ec ? 0ULL : printed, user, disk.c_str());
    std::printf("soak: saves:");
    for (const auto& [name, count] : soak.saves) {
        std::printf(" %s %ld", name.c_str(), count);
    }
    std::printf("; loads:");
    for (const auto& [name, count] : soak.loads) {
        std::printf(" %s %ld", name.c_str(), count);
    }
    std::printf("; %zu files in the folder, %ld full checks\n", soak.shadow.size(),
                soak.fullChecks);
    std::fflush(stdout);

    fs::current_path(fs::temp_directory_path());
    fs::remove_all(soak.folder, ec);
    fs::remove(printerFile, ec);
    if (soak.faults != 0) {
        std::fprintf(stderr, "soak: %ld fault(s)\n", soak.faults);
        return 1;
    }
    if (soak.saves.empty() || soak.loads.empty()) {
        std::fputs("soak: the run never loaded or saved a sheet; the keys missed the editor\n",
                   stderr);
        return 1;
    }
    std::puts("soak: no faults");
    return 0;
}
