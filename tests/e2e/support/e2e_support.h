// Helpers for end-to-end tests: run the real program on a key script in a
// temporary folder and read what it left behind (snapshots, files, printer
// bytes, sound log).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// A fresh folder under the system's temporary folder, removed at the end.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path path;
};

struct RunOptions {
    std::string printer;                 // --printer (relative to the folder unless absolute)
    std::string soundLog;                // --sound-log
    bool noGraphics = false;             // --no-graphics
    std::vector<std::string> extraArgs;  // anything else
};

struct RunResult {
    int exitCode = -1;
    std::string stdErr;
    std::string stdOut;
};

// The program the tests start: the one just built, or FERMENT_TEST_PROGRAM
// when set (the web build runs every script through a program that runs the
// node build beside the native one and compares their files).
std::string ProgramPath();

// Writes the script to DIR/script.keys and runs the program there as
// `fermentalyskopie --play script.keys --snapshots snaps [options]`.
RunResult RunPlay(const std::filesystem::path& dir, const std::string& script,
                  const RunOptions& options = {});
// Runs the program with these arguments in DIR (for the commands beside --play).
RunResult RunProgram(const std::filesystem::path& dir, const std::vector<std::string>& args);
// The same with these environment variables removed (DISPLAY, to run as on a
// machine without a display), killed and failed after timeoutSeconds.
RunResult RunProgram(const std::filesystem::path& dir, const std::vector<std::string>& args,
                     const std::vector<std::string>& removeEnv, int timeoutSeconds = 60);

// NAME.txt of a text-mode snapshot.
struct TextSnapshot {
    int cursorColumn = 0, cursorRow = 0;
    int winX1 = 0, winY1 = 0, winX2 = 0, winY2 = 0;
    int textColor = 0, backColor = 0;
    std::vector<std::string> rows;   // UTF-8, one per screen row
    std::vector<std::string> attrs;  // two hex digits a cell
    // The characters of row (1-based) from column col (1-based), len cells, as UTF-8.
    [[nodiscard]] std::string Text(int col, int row, int len) const;
    // The two hex digits of cell (col, row), e.g. "E1".
    [[nodiscard]] std::string Attr(int col, int row) const;
};
// Reads DIR/snaps/NAME.txt; fails the test when missing.
TextSnapshot ReadTextSnapshot(const std::filesystem::path& dir, const std::string& name);
// Whether any row of the snapshot holds the UTF-8 text.
bool ScreenShows(const TextSnapshot& snap, const std::string& utf8);

struct IndexedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;         // palette indices, row by row
    std::array<std::uint32_t, 16> palette{};  // 0xRRGGBB
    [[nodiscard]] int At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};
// Reads DIR/snaps/NAME.png (8-bit indexed); fails the test when missing.
IndexedImage ReadSnapshotPng(const std::filesystem::path& dir, const std::string& name);
IndexedImage ReadPng(const std::filesystem::path& file);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

// The program and what runs it: FERMENT_BINARY, or the words of
// FERMENT_E2E_PROGRAM ("wine64 .../fermentalyskopie.exe" runs the Windows
// program under wine), the program's file last.
std::vector<std::string> ProgramCommand();

// Whether the tests drive the Windows program (under wine, through
// FERMENT_E2E_PROGRAM): tests of what only POSIX systems have skip then.
bool RunsWindowsProgram();

// The text times over, e.g. a frame line of "═".
std::string Repeat(const std::string& text, int times);

}  // namespace e2e
