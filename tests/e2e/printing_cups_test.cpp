// Printing through CUPS (--printer cups, cups:QUEUE) against a real
// scheduler: each test starts its own cupsd in a temporary folder, listening
// only on a socket there, with queues whose device is a file, and points the
// program at it with CUPS_SERVER. A queue passes the document through to its
// file unchanged, so that what arrives can be compared byte for byte; it
// takes only text/plain and image/png, so a job in another format would be
// refused. Where no cupsd can be started the tests are skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/sheet_fixture.h"
#include "unit/platform/printer_test_png.h"

// POSIX leaves this declaration to the program. Start hands it to posix_spawn, so cupsd inherits
// the environment of the test process.
extern char** environ;

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Five readings for each temperature; the first pairs, 0 with 0 and 0.5 with 1.1, are the rows 00
// and 03 of the printout below. A change here has to be repeated there.
const std::vector<std::string> kVol25 = {"0", "0.5", "1.2", "2.0", "3.1"};
const std::vector<std::string> kVol35 = {"0", "1.1", "2.6", "4.5", "6.8"};

// The first lines of that sheet's printout, as UTF-8 text.
const std::string kPrintoutStart =
    "\n"
    "   Hefegärung\n"
    "╔════════════════════════════════╗\n"
    "║          │ Vol[25°C] Vol[35°C] ║\n"
    "║────────────────────────────────║\n"
    "║      00  │       0         0   ║\n"
    "║      03  │     0.5       1.1   ║\n";
// The five readings end long before hour 60, so the last row is printed with empty columns.
const std::string kPrintoutEnd =
    "║      60  │                     ║\n"
    "╚════════════════════════════════╝\n";
// Five lines up to the rule under the heading, the empty first one included, then 21 rows from 00
// to 60 in steps of 3, then the bottom border: 5 + 21 + 1 = 27.
constexpr std::size_t kPrintoutLines = 27;

constexpr const char* kPrintScript = "Alt-T Enter Down Enter Ctrl-D snap printed Esc Alt-X\n";
// The snapshot "before" is taken ahead of the key that prints, so the test has the screen to
// compare the printed picture with.
constexpr const char* kHardcopyScript =
    "Alt-T Enter Down Enter Esc Alt-A Enter snap before byte 4 wait Esc Alt-X\n";

// A driver that hands text/plain and image/png to the device as they are.
constexpr const char* kPassThroughPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PASS.PPD"
*Manufacturer: "Test"
*Product: "(Pass-through)"
*ModelName: "Pass-through"
*ShortNickName: "Pass-through"
*NickName: "Pass-through"
*PSVersion: "(3010.000) 0"
*cupsVersion: 2.4
*cupsFilter2: "text/plain text/plain 0 gziptoany"
*cupsFilter2: "image/png image/png 0 gziptoany"
*cupsFilter2: "application/pdf application/pdf 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// Binary mode writes the line ends as they are given, and a file that is already there is
// replaced.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Serves for programs and folders alike: X_OK means executable for a file and searchable for a
// folder. The order of the list is the order of preference, and an empty string means that none
// was usable.
std::string FirstExisting(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        if (::access(path.c_str(), X_OK) == 0) {
            return path;
        }
    }
    return "";
}

// A socket file alone does not prove that anyone listens, so only a connection that succeeds
// counts. It is closed again at once without a request.
bool SocketAnswers(const fs::path& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts out as zeros and the last byte is never written, so the path stays
    // terminated. sun_path holds only about a hundred bytes and a longer path would be cut, so the
    // temporary folder must not lie too deep.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// A scheduler of the test's own: queues "buero" (the default), "angehalten"
// (stopped) and "abweisend" (not accepting jobs), each printing into
// out/QUEUE. Stopped at the end of the test.
class PrivateCups {
public:
    // Only the path is kept here; folders, files and the process come with Start.
    explicit PrivateCups(const fs::path& base) : root_(base / "cups") {}
    // The wait after the signal collects the process and holds the destructor until cupsd is gone,
    // so it no longer writes into the folder when that is removed. A pid_ of -1 means there is
    // nothing to stop.
    ~PrivateCups() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    // A copy would hold the same process number and signal it a second time.
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Empty when the scheduler runs; else why it could not be started.
    std::string Start() {
        const std::string cupsd = FirstExisting({"/usr/sbin/cupsd", "/sbin/cupsd"});
        if (cupsd.empty()) {
            return "no cupsd installed (Debian package cups-daemon)";
        }
        const std::string serverBin = FirstExisting({"/usr/lib/cups", "/usr/libexec/cups"});
        // Every filter line of the PPD names gziptoany. Without it the jobs would never reach
        // their files, and the tests would fail after a long wait where they should be skipped.
        if (serverBin.empty() || ::access((serverBin + "/filter/gziptoany").c_str(), X_OK) != 0) {
            return "no CUPS filter gziptoany (Debian package cups-core-drivers)";
        }
        // This comes first: it creates root_, where the log below is opened, and the files that
        // cupsd reads when it starts.
        WriteConfig(serverBin);
        // Creates the empty log. The child opens it without O_CREAT, so the spawn would fail if it
        // were missing.
        std::ofstream(root_ / "cupsd.log");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = (root_ / "cupsd.log").string();
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_APPEND, 0);
        // The actions run in the order they were added: descriptor 1 is the log by now, and
        // standard error joins it.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const std::string conf = (root_ / "conf" / "cupsd.conf").string();
        const std::string files = (root_ / "conf" / "cups-files.conf").string();
        // -f keeps cupsd in the foreground, so pid_ is the scheduler itself and not a parent that
        // ends at once; the signal and both waits rely on this.
        std::vector<std::string> args = {cupsd, "-f", "-c", conf, "-s", files};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change until the spawn is done.
        // The list has to end with a null pointer.
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        const int spawned =
            posix_spawn(&pid_, cupsd.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            // After a failed spawn the number has no defined value; -1 keeps the destructor from
            // signalling some other process. The error is the return value and not errno, hence
            // strerror(spawned).
            pid_ = -1;
            return std::string("cannot start cupsd: ") + std::strerror(spawned);
        }
        // 150 rounds of 100 ms are the 15 s of the message below.
        for (int i = 0; i < 150; ++i) {
            if (SocketAnswers(Socket())) {
                return "";
            }
            int status = 0;
            // WNOHANG only looks whether cupsd has ended, so a bad configuration is reported at
            // once and not after 15 s. The process is collected by this call and its number may be
            // given out again, so pid_ is reset.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return "cupsd ended at once: " + ReadFile(root_ / "cupsd.log") +
                       ReadFile(root_ / "log" / "error_log");
            }
            std::this_thread::sleep_for(100ms);
        }
        // cupsd may still be running here; pid_ stays set, so the destructor stops it.
        return "cupsd did not answer on its socket within 15 s";
    }

    fs::path Socket() const { return root_ / "cups.sock"; }
    // The same path goes into the queue's DeviceURI. The file does not exist until a job reaches
    // the device, which the test of the queues that cannot print relies on.
    fs::path Output(const std::string& queue) const { return root_ / "out" / queue; }

    // What the queue's device got, once it holds a whole document (the
    // device file is written anew for each job).
    std::string WaitForDocument(const std::string& queue, bool (*complete)(const std::string&)) {
        std::string content;
        for (int i = 0; i < 300; ++i) {
            // The file is read anew from its start in each round, as it may have been half written
            // the last time. For 300 rounds of 100 ms that makes 30 s.
            content = ReadFile(Output(queue));
            if (complete(content)) {
                return content;
            }
            std::this_thread::sleep_for(100ms);
        }
        // An ASSERT needs a function that returns void, so the failure is only recorded. The
        // caller goes on with what has arrived, and its own checks must bear an empty or short
        // text.
        ADD_FAILURE() << "nothing whole arrived at " << queue << " within 30 s; the log:\n"
                      << ReadFile(root_ / "log" / "error_log");
        return content;
    }

private:
    void WriteConfig(const std::string& serverBin) {
        for (const char* sub : {"conf/ppd", "spool", "cache", "state", "log", "out"}) {
            fs::create_directories(root_ / sub);
        }
        // The filters run as an unprivileged user when cupsd runs as root:
        // they must reach the spool folder, and the scheduler the out folder.
        for (fs::path p = root_; p != p.parent_path() && p != fs::temp_directory_path();
             p = p.parent_path()) {
            // Adds only the right to pass through, to root_ and the folders above it. The loop
            // stops before the common temporary folder, or at the top of the file system, whose
            // parent is itself.
            fs::permissions(p, fs::perms::others_exec | fs::perms::group_exec,
                            fs::perm_options::add);
        }
        fs::permissions(root_ / "out", fs::perms::all, fs::perm_options::add);
        fs::permissions(root_ / "spool", fs::perms::all, fs::perm_options::add);
        const fs::path conf = root_ / "conf";
        // The debug level fills error_log, which is quoted when a start or a document fails.
        // Access is open without a password, as the only way in is the socket in the test's
        // folder.
        WriteText(conf / "cupsd.conf",
                  "Listen " + Socket().string() +
                      "\n"
                      "LogLevel debug\n"
                      "Browsing No\n"
                      "BrowseLocalProtocols none\n"
                      "WebInterface No\n"
                      "DefaultAuthType None\n"
                      "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                      "<Policy default>\n<Limit All>\nOrder deny,allow\n"
                      "</Limit>\n</Policy>\n");
        // cupsd refuses file: devices unless this is set, and all three queues print to one.
        std::string files = "FileDevice Yes\n";
        files += "ServerRoot " + conf.string() + "\n";
        files += "RequestRoot " + (root_ / "spool").string() + "\n";
        files += "TempDir " + (root_ / "spool").string() + "\n";
        files += "CacheDir " + (root_ / "cache").string() + "\n";
        files += "StateDir " + (root_ / "state").string() + "\n";
        files += "AccessLog " + (root_ / "log" / "access_log").string() + "\n";
        files += "ErrorLog " + (root_ / "log" / "error_log").string() + "\n";
        files += "PageLog " + (root_ / "log" / "page_log").string() + "\n";
        files += "Printcap " + (root_ / "state" / "printcap").string() + "\n";
        files += "ServerBin " + serverBin + "\n";
        // The one folder for data that is the system's own; what the scheduler writes goes below
        // root_.
        files += "DataDir /usr/share/cups\n";
        if (::geteuid() != 0) {
            // Not root: the scheduler and its filters run as this user.
            files += "User " + std::to_string(::geteuid()) + "\nGroup " +
                     std::to_string(::getegid()) + "\n";
        }
        WriteText(conf / "cups-files.conf", files);
        std::string printers;
        const struct {
            const char* name;
            const char* state;
            const char* accepting;
        } queues[] = {{"buero", "Idle", "Yes"},
                      {"angehalten", "Stopped", "Yes"},
                      {"abweisend", "Idle", "No"}};
        for (const auto& queue : queues) {
            // Exactly one queue may be the default, the one that a plain "cups" prints to. The
            // flag picks both the opening and the closing tag, which have to match.
            const bool isDefault = std::string(queue.name) == "buero";
            printers += isDefault ? "<DefaultPrinter " : "<Printer ";
            printers += std::string(queue.name) + ">\n";
            printers += "DeviceURI file://" + Output(queue.name).string() + "\n";
            printers += std::string("State ") + queue.state + "\n";
            printers += std::string("Accepting ") + queue.accepting + "\n";
            printers += "Shared No\n";
            printers += isDefault ? "</DefaultPrinter>\n" : "</Printer>\n";
            // cupsd finds the PPD of a queue by its name in the folder "ppd" below ServerRoot, so
            // the file must be called after the queue.
            WriteText(conf / "ppd" / (std::string(queue.name) + ".ppd"), kPassThroughPpd);
        }
        WriteText(conf / "printers.conf", printers);
    }

    fs::path root_;
    // Above 0 only while there is a process to stop and collect; each way out that leaves none
    // sets it back to -1.
    pid_t pid_ = -1;
};

// The program finds the scheduler through CUPS_SERVER alone: no user or
// system lpoptions, no LPDEST or PRINTER choose another default.
void PointClientsAt(const fs::path& socket, const fs::path& home) {
    ::setenv("CUPS_SERVER", socket.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("CUPS_SERVERROOT", (home / "client").c_str(), 1);
    ::unsetenv("LPDEST");
    ::unsetenv("PRINTER");
}

// The printout has no end mark, so its lines are counted: fewer than 27 means it is still
// arriving. More than 27 never counts as whole either, so a text that is too long ends in the
// failure after 30 s.
bool IsWholePrintout(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n') == static_cast<long>(kPrintoutLines);
}

bool IsWholePng(const std::string& bytes) {
    // A PNG ends with the chunk IEND: four bytes of length, the name, four bytes of checksum, so
    // the name starts 8 bytes before the end. The size is tested first, as size() - 8 would wrap
    // around for a shorter text.
    return bytes.size() > 12 && bytes.compare(0, 4, "\x89PNG") == 0 &&
           bytes.compare(bytes.size() - 8, 4, "IEND") == 0;
}

class PrintingCupsTest : public ::testing::Test {
protected:
    // A skip here returns from SetUp and the test body does not run, so the tests may take cups_
    // and the sheet file for granted.
    void SetUp() override {
        if (e2e::RunsWindowsProgram()) {
            GTEST_SKIP() << "CUPS is the Linux printing; the Windows program prints to the spooler";
        }
#ifndef FERMENT_WITH_CUPS
        GTEST_SKIP() << "built without libcups";
#else
        cups_ = std::make_unique<PrivateCups>(dir_.path);
        const std::string problem = cups_->Start();
        if (!problem.empty()) {
            GTEST_SKIP() << "no CUPS server for this test: " << problem;
        }
        // The variables belong to the whole process and outlast the test; the test without a
        // scheduler at the end sets them anew for itself.
        PointClientsAt(cups_->Socket(), dir_.path);
        WriteSheetFile(dir_.path, "versuch.hfe", FermentationRecord(kVol25, kVol35));
#endif
    }

    RunResult Run(const std::string& printer, const std::string& script) {
        RunOptions options;
        options.printer = printer;
        return RunPlay(dir_.path, script, options);
    }

    // The message has 28 characters and starts in column 16 of row 11. The snapshot must have been
    // taken while it was still on the screen, before the script's Esc.
    bool MessageShown(const std::string& snapshot) {
        const TextSnapshot message = ReadTextSnapshot(dir_.path, snapshot);
        return message.Text(16, 11, 28) == "Der Drucker ist nicht bereit";
    }

    // Declared before cups_ and so destroyed after it: the scheduler has stopped before its folder
    // goes.
    TempDir dir_;
    std::unique_ptr<PrivateCups> cups_;
};

TEST_F(PrintingCupsTest, TheTableArrivesAsUtf8Text) {
    // Once with the queue named and once through the default, which is the same queue.
    for (const char* printer : {"cups:buero", "cups"}) {
        SCOPED_TRACE(printer);
        std::error_code error;
        // Without this the second round would find the document of the first and pass with no job
        // printed. In the first round there is no file, which the error code keeps from throwing.
        fs::remove(cups_->Output("buero"), error);
        const RunResult run = Run(printer, kPrintScript);
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        EXPECT_FALSE(MessageShown("printed"));
        const std::string text = cups_->WaitForDocument("buero", IsWholePrintout);
        EXPECT_EQ(text.substr(0, kPrintoutStart.size()), kPrintoutStart);
        // The subtraction below would wrap around for a text shorter than the expected end. The
        // rows in between are covered only by the count of lines.
        ASSERT_GE(text.size(), kPrintoutEnd.size());
        EXPECT_EQ(text.substr(text.size() - kPrintoutEnd.size()), kPrintoutEnd);
        EXPECT_EQ(text.find('\r'), std::string::npos);
    }
}

TEST_F(PrintingCupsTest, TheHardcopyArrivesAsAPictureOfItsDots) {
    const RunResult run = Run("cups:buero", kHardcopyScript);
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    // A printer that is not ready would be told here, so an empty text shows that the hardcopy was
    // taken.
    EXPECT_EQ(run.stdErr, "");
    const printer_test::PrintedPicture picture =
        printer_test::ReadPrintedPicture(cups_->WaitForDocument("buero", IsWholePng));
    const IndexedImage screen = ReadSnapshotPng(dir_.path, "before");
    ASSERT_TRUE(picture.read);
    // Each dot of the 640 by 480 screen is printed 3 wide and 5 high, giving 1920 by 2400.
    ASSERT_EQ(picture.width, 3 * 640);
    ASSERT_EQ(picture.height, 5 * 480);
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            // Integer division leads back to the dot: pixel 7,12 belongs to dot 2,2. Colour 0
            // stays white and any other prints black. The ASSERT stops at the first of up to
            // 4608000 wrong pixels.
            ASSERT_EQ(picture.Black(px, py), screen.At(px / 3, py / 5) != 0)
                << "pixel " << px << "," << py;
        }
    }
}

// "r" in the course writes the lab report and sends it to the queue as the
// PDF it is.
TEST_F(PrintingCupsTest, TheReportArrivesAsItsPdf) {
    // The report module is looked for relative to the program; a build without cairo has none, and
    // then there is no report to send.
    if (!fs::exists(fs::path(FERMENT_BINARY).parent_path() /
                    "../lib/fermentalyskopie/fermentalyskopie-report.so")) {
        GTEST_SKIP() << "built without cairo: no report module";
    }
    const RunResult run =
        Run("cups:buero", "Alt-T Enter Down Enter Esc Alt-A Enter \"r\" wait Esc Alt-X");
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    // The lambda captures nothing, so it converts to the plain function pointer that
    // WaitForDocument takes. The header at the start and the end mark together tell a whole PDF
    // from one still being written.
    const std::string pdf = cups_->WaitForDocument("buero", [](const std::string& bytes) {
        return bytes.rfind("%PDF-", 0) == 0 && bytes.find("%%EOF") != std::string::npos;
    });
    // The program leaves the same report in its folder, so queue and file can be compared byte for
    // byte.
    EXPECT_EQ(pdf, ReadFile(dir_.path / "versuch-bericht.pdf"));
}

// A stopped queue, one that refuses jobs, and one that does not exist: the
// printout shows the program's message, a hardcopy prints nothing and says
// so on standard error, and no job reaches any device.
TEST_F(PrintingCupsTest, AQueueThatCannotPrintIsNotReady) {
    // The first two are set up in printers.conf as stopped and as not accepting; the third stands
    // in no configuration.
    for (const char* queue : {"angehalten", "abweisend", "fehlt"}) {
        SCOPED_TRACE(queue);
        const std::string printer = std::string("cups:") + queue;
        const RunResult printout =
            Run(printer, "Alt-T Enter Down Enter Ctrl-D snap message Esc Alt-X\n");
        ASSERT_EQ(printout.exitCode, 0) << printout.stdErr;
        EXPECT_TRUE(MessageShown("message"));
        const RunResult hardcopy = Run(printer, kHardcopyScript);
        ASSERT_EQ(hardcopy.exitCode, 0) << hardcopy.stdErr;
        EXPECT_NE(hardcopy.stdErr.find("not ready"), std::string::npos) << hardcopy.stdErr;
    }
    // A job is printed after the program has ended, so one sent by mistake gets half a second to
    // show up before the files are looked for.
    std::this_thread::sleep_for(500ms);
    // The default queue is among them, so a job diverted to it would be noticed.
    for (const char* queue : {"buero", "angehalten", "abweisend"}) {
        EXPECT_FALSE(fs::exists(cups_->Output(queue))) << queue;
    }
}

// No scheduler at all behind CUPS_SERVER: not ready, and quickly.
TEST(PrintingCupsWithoutServerTest, NoSchedulerIsAPrinterThatIsNotReady) {
    // No PrivateCups is started, so this test also runs where cupsd is not installed.
    TempDir dir;
    PointClientsAt(dir.path / "no-such.sock", dir.path);
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(kVol25, kVol35));
    RunOptions options;
    options.printer = "cups";
    const auto start = std::chrono::steady_clock::now();
    const RunResult run =
        RunPlay(dir.path, "Alt-T Enter Down Enter Ctrl-D snap message Esc Alt-X\n", options);
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    EXPECT_EQ(ReadTextSnapshot(dir.path, "message").Text(16, 11, 28),
              "Der Drucker ist nicht bereit");
    // The time covers the whole run of the program, its start and all keys included, and not only
    // the attempt to connect.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
#ifndef FERMENT_WITH_CUPS
    // A build without libcups shows the same message on the screen and must give its reason on
    // standard error.
    EXPECT_NE(run.stdErr.find("without CUPS"), std::string::npos) << run.stdErr;
#endif
}

}  // namespace
}  // namespace e2e
