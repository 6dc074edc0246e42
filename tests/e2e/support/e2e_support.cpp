/*
 * Runs the program under test as a child process in a folder of the test's choosing, collects its
 * output and exit code, and reads back the files it wrote. RunPlay stores the key script and
 * builds the arguments, RunProgram passes them on, and Spawn puts the words of ProgramCommand in
 * front and does the process work. The snapshot readers look in the "snaps" folder below that same
 * folder, so they are called after the run and while its TempDir still exists. Most helpers report
 * trouble through ADD_FAILURE and return an empty or default value, so the test goes on and its
 * own checks still run. Environment variables choose the program and whether the folders are kept.
 */
#include "e2e/support/e2e_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// No run of the program in a test takes anywhere near this long; a run that
// does hangs, and is killed so that the test fails instead of the whole suite.
constexpr int kRunTimeoutSeconds = 60;

// A file descriptor closed when it goes out of scope.
struct Fd {
    // -1 means that nothing is owned. Copying is deleted because two owners would close the same
    // number twice, and by then the number could belong to another file.
    int fd = -1;
    Fd() = default;
    explicit Fd(int value) : fd(value) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    void Close() {
        if (fd >= 0) {
            ::close(fd);
            // Resetting makes a second Close harmless, so the destructor may follow an explicit
            // Close. It also tells the loop in Spawn that this stream has ended.
            fd = -1;
        }
    }
};

// The ends are handed over only on success; on failure both Fd objects keep what they had.
// Close-on-exec keeps the pipe descriptors themselves out of the started program, while the copies
// dup2 makes as 1 and 2 do not inherit that flag and stay open.
bool MakePipe(Fd& readEnd, Fd& writeEnd) {
    int fds[2] = {-1, -1};
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return false;
    }
    readEnd.fd = fds[0];
    writeEnd.fd = fds[1];
    return true;
}

// Reads what is there; false at the end of the stream.
bool Drain(Fd& fd, std::string& out) {
    // One call takes at most 8192 bytes; anything beyond that stays in the pipe and the next poll
    // reports it again.
    char buffer[8192];
    const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
    if (n > 0) {
        out.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    // An interrupted read is not the end of the stream: the descriptor stays open and the caller
    // polls again. Other errors fall through and are treated like the end.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        return true;
    }
    fd.Close();
    return false;
}

// Joins the arguments with single blanks for failure messages only; nothing is quoted, so an
// argument with a blank in it looks like two.
std::string Describe(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) {
        text += (text.empty() ? "" : " ") + arg;
    }
    return text;
}

// Forks, runs the program in dir and gathers both output streams until they end or the time is up.
// The exit code stays -1 when the program was never started or was stopped here, and becomes 128
// plus the signal number when a signal ended it, e.g. 134 for SIGABRT (6).
RunResult Spawn(const fs::path& dir, const std::vector<std::string>& args,
                const std::vector<std::string>& removeEnv, int timeoutSeconds) {
    RunResult result;
    std::vector<std::string> argvStrings = ProgramCommand();
    // The last word of the command is the program's file, even when a runner stands before it.
    // Without this check a missing file would show up only as exit code 127 from the child.
    if (!fs::exists(argvStrings.back())) {
        ADD_FAILURE() << "the program " << argvStrings.back() << " has not been built";
        return result;
    }
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    // These pointers lead into the strings of argvStrings, so that vector must not change from
    // here until execv. The null pointer at the end is how execv finds the end of the list.
    std::vector<char*> argv;
    for (std::string& arg : argvStrings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    Fd outRead, outWrite, errRead, errWrite;
    if (!MakePipe(outRead, outWrite) || !MakePipe(errRead, errWrite)) {
        ADD_FAILURE() << "cannot make pipes: " << std::strerror(errno);
        return result;
    }
    // Everything the child needs is prepared before fork: after it only
    // async-signal-safe calls are allowed.
    const std::string dirText = dir.string();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "cannot fork: " << std::strerror(errno);
        return result;
    }
    if (pid == 0) {
        // Standard input comes from /dev/null, so a program that reads it gets the end of file at
        // once instead of waiting for the terminal of the test run.
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull < 0 || ::dup2(devNull, 0) < 0 || ::dup2(outWrite.fd, 1) < 0 ||
            ::dup2(errWrite.fd, 2) < 0 || ::chdir(dirText.c_str()) != 0) {
            ::_exit(127);
        }
        for (const std::string& name : removeEnv) {
            ::unsetenv(name.c_str());
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent must give up its write ends: a pipe reports its end only when the last writer is
    // closed, so with these open the loop below would run until the deadline.
    outWrite.Close();
    errWrite.Close();

    // A fixed point on the steady clock: output that keeps coming cannot extend the limit, and
    // setting the system time does not move it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool timedOut = false;
    // Both streams are watched together. Reading one to its end first could block the child as
    // soon as the pipe of the other is full, and then neither side would move.
    while (outRead.fd >= 0 || errRead.fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        // poll skips entries with a negative descriptor and sets their revents to 0, so a stream
        // that has already ended can stay in the array.
        pollfd fds[2] = {{outRead.fd, POLLIN, 0}, {errRead.fd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            timedOut = true;  // cannot watch the child any more: stop it
            break;
        }
        // POLLHUP counts as readable because the writer may have gone while bytes are still in the
        // pipe; Drain then fetches them and, on a later round, meets the end and closes the
        // descriptor.
        if (outRead.fd >= 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            Drain(outRead, result.stdOut);
        }
        if (errRead.fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            Drain(errRead, result.stdErr);
        }
    }
    if (timedOut) {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    // Collects the child after a kill too, so that no zombie process is left behind; a wait
    // interrupted by a signal is simply repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Tested before the status, because a child killed here also counts as ended by a signal and
    // would otherwise be reported as having died by itself.
    if (timedOut) {
        ADD_FAILURE() << "the program did not end within " << timeoutSeconds
                      << " s and was killed: " << Describe(args) << "\nstderr: " << result.stdErr;
        result.exitCode = -1;
    } else if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.exitCode = 128 + WTERMSIG(status);
        ADD_FAILURE() << "the program died of signal " << WTERMSIG(status) << ": " << Describe(args)
                      << "\nstderr: " << result.stdErr;
    }
    return result;
}

// UTF-8 characters of a row, one string each.
std::vector<std::string> SplitCharacters(const std::string& row) {
    // The lead byte alone gives the length. In "Hefegärung" the ä begins with 0xC3, so two bytes
    // are taken and the 11 bytes become 10 strings. A sequence cut off at the end of the row
    // yields a shorter last string, since substr stops at the end.
    std::vector<std::string> characters;
    std::size_t pos = 0;
    while (pos < row.size()) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(row[pos]);
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        characters.push_back(row.substr(pos, length));
        pos += length;
    }
    return characters;
}

// A newline ends a line rather than separating two: "a\n\nb\n" gives "a", "" and "b", with no
// empty line after the last newline. ReadTextSnapshot depends on this when it counts lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

// libpng reports errors by longjmp to the setjmp here, so this function holds
// only plain pointers and numbers; the image is filled through a pointer.
bool ReadPngStream(std::FILE* file, IndexedImage* image, const char** problem) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        *problem = "libpng cannot start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *problem = "libpng cannot start";
        return false;
    }
    // setjmp returns 0 on the direct call; a later libpng error comes back here with another
    // value. It must stand before the first call that reads the file, and it releases both
    // structures for all of those calls.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        *problem = "not a readable PNG file";
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
        png_get_bit_depth(png, info) != 8) {
        png_destroy_read_struct(&png, &info, nullptr);
        *problem = "not an 8-bit indexed PNG";
        return false;
    }
    png_colorp colors = nullptr;
    int colorCount = 0;
    // Exactly 16 colours are required because the loop below fills the 16 places of the palette
    // array without a further check.
    if (png_get_PLTE(png, info, &colors, &colorCount) == 0 || colorCount != 16) {
        png_destroy_read_struct(&png, &info, nullptr);
        *problem = "the palette does not have 16 colours";
        return false;
    }
    for (int i = 0; i < 16; ++i) {
        // Packs a colour as 0xRRGGBB: red 170, green 85 and blue 0 become 0xAA5500.
        image->palette[static_cast<std::size_t>(i)] =
            (static_cast<std::uint32_t>(colors[i].red) << 16) |
            (static_cast<std::uint32_t>(colors[i].green) << 8) | colors[i].blue;
    }
    image->width = static_cast<int>(png_get_image_width(png, info));
    image->height = static_cast<int>(png_get_image_height(png, info));
    image->pixels.assign(
        static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height), 0);
    for (int y = 0; y < image->height; ++y) {
        // With 8 bits a pixel, a row is width bytes, so row y starts at y * width, the same layout
        // that IndexedImage::At reads.
        png_read_row(png, image->pixels.data() + static_cast<std::ptrdiff_t>(y) * image->width,
                     nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Lets a unique_ptr own the C stream, so ReadPng closes it on every return. unique_ptr does not
// call the deleter for a null pointer, so a failed fopen needs no special case.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

TempDir::TempDir() {
    // mkdtemp overwrites the six X in this string with the name it chose, so it needs a writable
    // buffer. The path is set only on success; after a failure it stays empty, and the destructor
    // then has nothing to copy or remove.
    std::string pattern = (fs::temp_directory_path() / "fermentalyskopie-e2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder: " << std::strerror(errno);
        return;
    }
    path = pattern;
}

namespace {

// With FERMENT_E2E_KEEP set to a folder, every test's folders are copied
// there (as SUITE.TEST/N) before they are removed, so that the outputs of two
// builds can be compared file by file (tools/compare_e2e_outputs.sh).
void KeepCopy(const fs::path& from) {
    const char* keep = std::getenv("FERMENT_E2E_KEEP");
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // An unset or empty variable means that nothing is kept. Outside a running test there is no
    // test info to name the folder after.
    if (keep == nullptr || *keep == '\0' || test == nullptr) {
        return;
    }
    const fs::path base =
        fs::path(keep) / (std::string(test->test_suite_name()) + "." + test->name());
    std::error_code error;
    // Takes the first free number. In a test that makes a TempDir on each of two loop passes, the
    // first copy goes to 1 and the second to 2 if the target was empty. Numbers follow the order
    // of destruction, and copies from an earlier run are not overwritten.
    int number = 1;
    while (fs::exists(base / std::to_string(number), error)) {
        ++number;
    }
    fs::create_directories(base / std::to_string(number), error);
    fs::copy(from, base / std::to_string(number),
             fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
}

}  // namespace

TempDir::~TempDir() {
    if (!path.empty()) {
        // The copy has to come before the removal. Both use the error_code forms of the filesystem
        // calls, so a failing copy or removal does not throw out of the destructor.
        KeepCopy(path);
        std::error_code error;
        fs::remove_all(path, error);
    }
}

// A variable that is set but empty counts as not set, and the built-in path is used.
std::string ProgramPath() {
    const char* chosen = std::getenv("FERMENT_TEST_PROGRAM");
    return chosen != nullptr && *chosen != '\0' ? std::string(chosen) : std::string(FERMENT_BINARY);
}

RunResult RunPlay(const fs::path& dir, const std::string& script, const RunOptions& options) {
    WriteFile(dir / "script.keys", script);
    // The names are relative because Spawn changes into dir before it starts the program; the
    // script was written to that same folder just above.
    std::vector<std::string> args = {"--play", "script.keys", "--snapshots", "snaps"};
    if (!options.printer.empty()) {
        args.insert(args.end(), {"--printer", options.printer});
    }
    if (!options.soundLog.empty()) {
        args.insert(args.end(), {"--sound-log", options.soundLog});
    }
    if (options.noGraphics) {
        args.push_back("--no-graphics");
    }
    // The extra arguments come last, after the options: {"kurs/versuch.hfe"} gives "--play
    // script.keys --snapshots snaps kurs/versuch.hfe".
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
    return RunProgram(dir, args);
}

RunResult RunProgram(const fs::path& dir, const std::vector<std::string>& args) {
    // The empty list leaves the child's environment as the test process has it.
    return Spawn(dir, args, {}, kRunTimeoutSeconds);
}

RunResult RunProgram(const fs::path& dir, const std::vector<std::string>& args,
                     const std::vector<std::string>& removeEnv, int timeoutSeconds) {
    return Spawn(dir, args, removeEnv, timeoutSeconds);
}

// Columns count characters, not bytes, so the row is split first. On a row "║versuch ║", Text(2,
// 1, 7) takes indices 1 to 7 and returns "versuch". Asking for cells beyond the row fails the test
// and returns an empty string, not a shortened one.
std::string TextSnapshot::Text(int col, int row, int len) const {
    if (row < 1 || row > static_cast<int>(rows.size())) {
        ADD_FAILURE() << "row " << row << " is not on the snapshot (" << rows.size() << " rows)";
        return {};
    }
    const std::vector<std::string> characters =
        SplitCharacters(rows[static_cast<std::size_t>(row - 1)]);
    if (col < 1 || len < 0 || col - 1 + len > static_cast<int>(characters.size())) {
        ADD_FAILURE() << "cells " << col << " to " << col + len - 1 << " of row " << row
                      << " are not on the snapshot";
        return {};
    }
    std::string text;
    for (int i = col - 1; i < col - 1 + len; ++i) {
        text += characters[static_cast<std::size_t>(i)];
    }
    return text;
}

std::string TextSnapshot::Attr(int col, int row) const {
    if (row < 1 || row > static_cast<int>(attrs.size())) {
        ADD_FAILURE() << "row " << row << " is not on the snapshot (" << attrs.size() << " rows)";
        return {};
    }
    const std::string& digits = attrs[static_cast<std::size_t>(row - 1)];
    // Each cell has two digits: column 3 starts at position 4. For a column below 1 this unsigned
    // value wraps round, so the test of col itself must stay in the condition below.
    const auto pos = static_cast<std::size_t>(col - 1) * 2;
    if (col < 1 || pos + 2 > digits.size()) {
        ADD_FAILURE() << "cell " << col << " of row " << row << " is not on the snapshot";
        return {};
    }
    return digits.substr(pos, 2);
}

// Searches each row by itself, so text that runs over into the next row is not found. It records
// no failure, which lets tests also expect false.
bool ScreenShows(const TextSnapshot& snap, const std::string& utf8) {
    for (const std::string& row : snap.rows) {
        if (row.find(utf8) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TextSnapshot ReadTextSnapshot(const fs::path& dir, const std::string& name) {
    TextSnapshot snapshot;
    const fs::path file = dir / "snaps" / (name + ".txt");
    if (!fs::exists(file)) {
        ADD_FAILURE() << "no text snapshot " << file;
        return snapshot;
    }
    const std::vector<std::string> lines = SplitLines(ReadFile(file));
    // sscanf returns how many numbers it stored, and all 8 must be there. The empty test comes
    // first because lines[0] does not exist for an empty file.
    if (lines.empty() ||
        std::sscanf(lines[0].c_str(), "cursor %d %d window %d %d %d %d colors %d %d",
                    &snapshot.cursorColumn, &snapshot.cursorRow, &snapshot.winX1, &snapshot.winY1,
                    &snapshot.winX2, &snapshot.winY2, &snapshot.textColor,
                    &snapshot.backColor) != 8) {
        ADD_FAILURE() << file
                      << ": the first line is not 'cursor C R window X1 Y1 X2 Y2 colors F B'";
        return snapshot;
    }
    // After the first line come all character rows and then equally many attribute rows, so the
    // total is odd: 25 rows make 1 + 25 + 25 = 51 lines, and rowCount becomes 25.
    if (lines.size() % 2 != 1) {
        ADD_FAILURE() << file << ": " << lines.size() - 1
                      << " lines after the first, not as many character rows as attribute rows";
        return snapshot;
    }
    const std::size_t rowCount = (lines.size() - 1) / 2;
    snapshot.rows.assign(lines.begin() + 1,
                         lines.begin() + 1 + static_cast<std::ptrdiff_t>(rowCount));
    snapshot.attrs.assign(lines.begin() + 1 + static_cast<std::ptrdiff_t>(rowCount), lines.end());
    return snapshot;
}

IndexedImage ReadPng(const fs::path& file) {
    IndexedImage image;
    std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "rb"));
    if (!stream) {
        ADD_FAILURE() << "cannot open " << file;
        return image;
    }
    const char* problem = "";
    if (!ReadPngStream(stream.get(), &image, &problem)) {
        ADD_FAILURE() << file << ": " << problem;
        // Returns a fresh image, since the error may have come halfway through and left the size,
        // palette and some rows filled in.
        return IndexedImage{};
    }
    return image;
}

IndexedImage ReadSnapshotPng(const fs::path& dir, const std::string& name) {
    const fs::path file = dir / "snaps" / (name + ".png");
    if (!fs::exists(file)) {
        ADD_FAILURE() << "no snapshot " << file;
        return {};
    }
    return ReadPng(file);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no failure, so a test that must tell missing from empty checks for existence itself.
std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream content;
    content << stream.rdbuf();
    return content.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the stream state
    // tested next.
    stream.close();
    if (!stream) {
        ADD_FAILURE() << "cannot write " << file;
    }
}

// Zero or negative times give an empty string.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// FERMENT_E2E_PROGRAM wins over FERMENT_TEST_PROGRAM, which is consulted only through ProgramPath.
// The text is split at white space and quotes have no meaning, so a path with a blank in it would
// become two words.
std::vector<std::string> ProgramCommand() {
    const char* program = std::getenv("FERMENT_E2E_PROGRAM");
    if (program == nullptr || *program == '\0') {
        return {ProgramPath()};
    }
    std::vector<std::string> words;
    std::istringstream in(program);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Looks for ".exe" in lower case anywhere in the variable; a program chosen through
// FERMENT_TEST_PROGRAM does not count.
bool RunsWindowsProgram() {
    const char* program = std::getenv("FERMENT_E2E_PROGRAM");
    return program != nullptr && std::string_view(program).find(".exe") != std::string_view::npos;
}

}  // namespace e2e
