#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/printer.h"
#include "platform/testing/fuzz_backend.h"
#include "sheet/sheet.h"
#include "shell/app_state.h"
#include "shell/program.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

struct Sandbox {
    bool prepared = false;
    bool privateTmp = false;  // /tmp is our own: everything in it may go
    fs::path base;            // removed and made anew for every run
    fs::path work;            // the current folder of the program
};

Sandbox& TheSandbox() {
    static Sandbox sandbox;
    return sandbox;
}

void WriteText(const char* file, const std::string& text) {
    std::ofstream(file) << text;
}

// A private mount namespace with fresh temporary folders; false where the
// system does not allow it (then the real /tmp is used, carefully).
bool MountPrivateTemporaryFolders() {
    // fuzz/run.sh says so when the corpus or the work folder lies in a
    // temporary folder: a private one would hide them from the target.
    if (std::getenv("FERMENT_FUZZ_SHARED_TMP") != nullptr) {
        return false;
    }
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            return false;
        }
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return false;
        }
        WriteText("/proc/self/setgroups", "deny");
        WriteText("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
        WriteText("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return false;
    }
    bool tmpMounted = false;
    for (const char* folder : {"/tmp", "/var/tmp", "/dev/shm"}) {
        const bool mounted =
            ::mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, "size=512m,mode=1777") == 0;
        if (std::string(folder) == "/tmp") {
            tmpMounted = mounted;
        }
    }
    return tmpMounted;
}

void DropToNobody() {
    // fuzz/run.sh keeps root when the user nobody could not reach the corpus.
    if (::geteuid() != 0 || std::getenv("FERMENT_FUZZ_AS_ROOT") != nullptr) {
        return;
    }
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0) {
        std::fputs("fuzz sandbox: cannot drop to the user nobody\n", stderr);
        std::abort();
    }
    // A changed user makes the process undumpable, which keeps the leak
    // checker from inspecting its own threads.
    ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
}

void RemoveAllIn(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code ignored;
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            RemoveAllIn(entry.path());
        }
        fs::remove(entry.path(), ignored);
    }
}

}  // namespace

void PrepareSandbox() {
    Sandbox& sandbox = TheSandbox();
    if (sandbox.prepared) {
        return;
    }
    sandbox.privateTmp = MountPrivateTemporaryFolders();
    DropToNobody();
    const fs::path temporary = sandbox.privateTmp ? fs::path("/tmp") : fs::temp_directory_path();
    std::string base = (temporary / "ferment-fuzz-XXXXXX").string();
    if (::mkdtemp(base.data()) == nullptr) {
        std::perror("fuzz sandbox: mkdtemp");
        std::abort();
    }
    sandbox.base = base;
    // Deep inside, so that a typed "../../x" still lands in the base folder.
    sandbox.work = sandbox.base / "a" / "b" / "c" / "d" / "e" / "f" / "g" / "work";
    sandbox.prepared = true;
    ResetWorkFolder();
}

void ResetWorkFolder(const std::vector<std::pair<std::string, std::string>>& files) {
    Sandbox& sandbox = TheSandbox();
    std::error_code ec;
    fs::current_path(sandbox.base, ec);
    RemoveAllIn(sandbox.base);
    if (sandbox.privateTmp) {
        // Anything a run put into the private /tmp beside the base folder.
        for (const auto& entry : fs::directory_iterator("/tmp", ec)) {
            if (entry.path().filename() != sandbox.base.filename()) {
                std::error_code ignored;
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
                fs::remove_all(entry.path(), ignored);
            }
        }
    }
    fs::create_directories(sandbox.work, ec);
    if (ec || ::chdir(sandbox.work.c_str()) != 0) {
        std::fputs("fuzz sandbox: cannot enter the work folder\n", stderr);
        std::abort();
    }
    for (const auto& [name, bytes] : files) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
}

int RunWholeProgram(std::vector<platform::ScriptWord> words, bool printerReady) {
    shell::App = shell::AppState{};
    platform::ConfigurePrinter(printerReady ? "/dev/null" : "");
    platform::StartFuzzRun(std::move(words));
    return shell::RunProgram();
}

int RunWholeProgram(std::string_view keys, bool printerReady) {
    return RunWholeProgram(std::vector<platform::ScriptWord>{Keys(keys)}, printerReady);
}

platform::ScriptWord Keys(std::string_view bytes) {
    platform::ScriptWord word;
    word.kind = platform::ScriptWordKind::Keys;
    word.keys = std::string(bytes);
    return word;
}

platform::ScriptWord Wait() {
    platform::ScriptWord word;
    word.kind = platform::ScriptWordKind::Wait;
    return word;
}

std::string FermentationRecord() {
    sheet::Sheet sheet{};
    sheet::InitSheet(sheet, sheet::SheetKind::Fermentation);
    for (int row = 3; row <= 23; ++row) {
        sheet::SetCell(sheet, 2, row, std::to_string((row - 3) * 2));
        sheet::SetCell(sheet, 3, row, std::to_string((row - 3) * 3) + ".5");
    }
    sheet::SetCell(sheet, 1, 1, "3");
    sheet::SetCell(sheet, 1, 2, "12");
    sheet::SetCell(sheet, 2, 2, "1");
    return {reinterpret_cast<const char*>(sheet.Bytes.data()), sheet.Bytes.size()};
}

std::string XyRecord() {
    sheet::Sheet sheet{};
    sheet::InitSheet(sheet, sheet::SheetKind::Xy);
    for (int row = 3; row <= 20; ++row) {
        sheet::SetCell(sheet, 2, row, std::to_string(row - 2));
        for (int column = 3; column <= 6; ++column) {
            sheet::SetCell(sheet, column, row, std::to_string((row - 2) * (column - 1)) + ".25");
        }
    }
    return {reinterpret_cast<const char*>(sheet.Bytes.data()), sheet.Bytes.size()};
}

}  // namespace fuzz
