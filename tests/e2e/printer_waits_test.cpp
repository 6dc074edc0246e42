// A printer never freezes the program: a pipe with no reader, a pipe nobody
// empties and a CUPS server that accepts and never answers are printers that
// are not ready, after a bounded wait. The table printout then says so on the
// screen, and a screen hardcopy on standard error, for every printer form.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/sheet_fixture.h"

namespace e2e {
namespace {

constexpr const char* kPrintScript = "Alt-T Enter Down Enter Ctrl-D snap message Esc Alt-X\n";
constexpr const char* kHardcopyScript =
    "Alt-T Enter Down Enter Esc Alt-A Enter snap before byte 4 wait Esc Alt-X\n";
// A run that hangs is killed after this long and fails.
constexpr int kHangSeconds = 60;

// A file descriptor closed at the end of the test.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int descriptor = -1) : fd(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// A pipe whose reader is there but never reads, filled to the brim.
struct FullPipe {
    explicit FullPipe(const std::string& path) {
        if (::mkfifo(path.c_str(), 0600) != 0) {
            return;
        }
        reader.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        writer.fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        static_cast<void>(::fcntl(writer.fd, F_SETPIPE_SZ, 4096));
        const std::string block(512, 'x');
        while (::write(writer.fd, block.data(), block.size()) > 0) {
        }
        while (::write(writer.fd, "x", 1) > 0) {
        }
    }
    Descriptor reader;
    Descriptor writer;
};

// A CUPS server that accepts every connection and never says a word.
struct SilentServer {
    SilentServer() {
        listening.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listening.fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listening.fd, 16) != 0 ||
            ::getsockname(listening.fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port = ntohs(address.sin_port);
        acceptor = std::thread([this] { AcceptAll(); });
    }
    ~SilentServer() {
        stop = true;
        if (acceptor.joinable()) {
            acceptor.join();
        }
        for (const int fd : accepted) {
            ::close(fd);
        }
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    void AcceptAll() {
        while (!stop) {
            pollfd wait{listening.fd, POLLIN, 0};
            if (::poll(&wait, 1, 50) == 1) {
                const int fd = ::accept4(listening.fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    accepted.push_back(fd);
                }
            }
        }
    }
    Descriptor listening;
    int port = 0;
    std::atomic<bool> stop{false};
    std::vector<int> accepted;  // only the acceptor touches it until it ends
    std::thread acceptor;
};

// One printer that takes nothing: what the run is given and what stands
// behind it for the length of the run.
struct Case {
    const char* name;
    std::function<std::string(const std::filesystem::path& dir)> printer;
};

std::vector<Case> Printers() {
    return {
        {"a pipe without reader",
         [](const std::filesystem::path& dir) {
             ::mkfifo((dir / "rohr").c_str(), 0600);
             return std::string("rohr");
         }},
        {"a pipe nobody empties", [](const std::filesystem::path&) { return std::string("voll"); }},
        {"a CUPS server that never answers",
         [](const std::filesystem::path&) { return std::string("cups"); }},
    };
}

class PrinterWaitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (RunsWindowsProgram()) {
            GTEST_SKIP() << "needs FIFOs and a CUPS server, printers of POSIX systems";
        }
    }
    // Runs the script with the printer of the case and what it needs.
    RunResult RunWith(const Case& printerCase, const std::string& script) {
        TempDir& folder = *dirs.emplace_back(std::make_unique<TempDir>());
        WriteSheetFile(folder.path, "versuch.hfe", FermentationRecord({"0", "1", "2"}, {"0", "3"}));
        const std::string printer = printerCase.printer(folder.path);
        FullPipe full((folder.path / "voll").string());
        SilentServer server;
        if (printer == "cups") {
            ::setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(server.port)).c_str(), 1);
        }
        WriteFile(folder.path / "script.keys", script);
        const RunResult run = RunProgram(
            folder.path, {"--play", "script.keys", "--snapshots", "snaps", "--printer", printer},
            {}, kHangSeconds);
        ::unsetenv("CUPS_SERVER");
        last = folder.path;
        return run;
    }
    std::vector<std::unique_ptr<TempDir>> dirs;
    std::filesystem::path last;
};

TEST_F(PrinterWaitsTest, ATablePrintoutOnAPrinterThatTakesNothingSaysItIsNotReady) {
    for (const Case& c : Printers()) {
#ifndef FERMENT_WITH_CUPS
        if (std::string(c.name).find("CUPS") != std::string::npos) {
            continue;  // a build without libcups is never ready for CUPS anyway
        }
#endif
        const RunResult run = RunWith(c, kPrintScript);
        ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.stdErr;
        EXPECT_EQ(ReadTextSnapshot(last, "message").Text(16, 11, 28),
                  "Der Drucker ist nicht bereit")
            << c.name;
    }
}

TEST_F(PrinterWaitsTest, AHardcopyThatAPrinterRefusesIsToldOnStandardError) {
    std::vector<Case> printers = Printers();
    printers.push_back({"a file in a folder that does not exist",
                        [](const std::filesystem::path&) { return std::string("nix/drucker"); }});
    for (const Case& c : printers) {
        const RunResult run = RunWith(c, kHardcopyScript);
        ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.stdErr;
        EXPECT_NE(run.stdErr.find("not ready, the hardcopy was not printed"), std::string::npos)
            << c.name << ": " << run.stdErr;
    }
}

}  // namespace
}  // namespace e2e
