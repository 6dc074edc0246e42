// The real window under a virtual X server of its own, for the end-to-end
// tests that type into the window with xdotool, send it signals or take the
// server away: the child processes, the server, and starting the program.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/e2e_support.h"

namespace e2e {

// Polls until done holds, at most for the timeout; whether it did.
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

inline bool HaveTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process that is killed when the test ends.
struct Child {
    pid_t pid = -1;
    Child() = default;
    Child(Child&& other) noexcept : pid(other.pid) { other.pid = -1; }
    Child& operator=(Child&& other) noexcept {
        Stop();
        pid = other.pid;
        other.pid = -1;
        return *this;
    }
    ~Child() { Stop(); }
    // Asks first, so that an X server removes its lock file; then insists.
    void Stop() {
        if (pid <= 0) {
            return;
        }
        kill(pid, SIGTERM);
        for (int tries = 0; tries < 100; ++tries) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    // Waits up to timeout for the exit; -1 when it did not end.
    int Wait(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
};

inline Child Spawn(const std::vector<std::string>& args, const std::filesystem::path& dir,
                   const std::vector<std::string>& env) {
    Child child;
    child.pid = fork();
    if (child.pid == 0) {
        if (chdir(dir.c_str()) != 0) {
            _exit(127);
        }
        for (const std::string& entry : env) {
            putenv(const_cast<char*>(entry.c_str()));
        }
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

inline int Shell(const std::string& command) {
    return std::system(command.c_str());
}

#ifdef FERMENT_WITH_SDL
inline constexpr bool kBuiltWithWindow = true;
#else
inline constexpr bool kBuiltWithWindow = false;
#endif

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kBuiltWithWindow) {
            GTEST_SKIP() << "built without the window";
        }
        for (const char* tool : {"Xvfb", "xdotool", "import", "convert", "identify"}) {
            if (!HaveTool(tool)) {
                GTEST_SKIP() << tool << " is not installed";
            }
        }
        // Xvfb picks a free display itself and writes its number to the pipe,
        // so the test never meets another X server.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                      "-nolisten", "tcp"},
                     dir.path, {});
        close(fds[1]);
        std::string number;
        char ch = 0;
        while (read(fds[0], &ch, 1) == 1 && ch != '\n') {
            number += ch;
        }
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb gave no display number";
        display = ":" + number;
        // The server takes a moment to accept clients.
        for (int tries = 0; tries < 100; ++tries) {
            if (Shell(Env() + "xdotool getmouselocation >/dev/null 2>&1") == 0) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        FAIL() << "Xvfb did not start on " << display;
    }

    std::string Env() const { return "export DISPLAY=" + display + "; "; }

    // Starts the program on the server's display and waits until its window
    // shows; the window's id in windowId. Its state folder (for recovery
    // copies) is DIR/state, so that no test touches the user's own. The
    // program gets args; runAs goes in front of it (setpriv and its options).
    void StartProgram(Child& program, std::string& windowId,
                      const std::vector<std::string>& args = {},
                      const std::vector<std::string>& runAs = {}) {
        std::vector<std::string> command = runAs;
        const std::vector<std::string> programCommand = e2e::ProgramCommand();
        command.insert(command.end(), programCommand.begin(), programCommand.end());
        command.insert(command.end(), args.begin(), args.end());
        program = Spawn(command, dir.path,
                        {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                         "XDG_STATE_HOME=" + (dir.path / "state").string()});
        ASSERT_EQ(
            Shell(Env() +
                  "timeout 30 xdotool search --sync --onlyvisible --name Fermentalyskopie >'" +
                  (dir.path / "wid").string() + "' 2>/dev/null"),
            0);
        windowId = e2e::ReadFile(dir.path / "wid");
        windowId = windowId.substr(0, windowId.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    e2e::TempDir dir;
    std::string display;
    Child xvfb;
    // The virtual screen: width x height x depth. A test of other sizes sets
    // it in its constructor.
    std::string screen = "1600x1200x24";
};

}  // namespace e2e
