// Killing the program while it saves: a child process saves two sheets in
// turn over and over, and is killed with SIGKILL at a random moment. Every
// time, the file must hold one of the two sheets whole, followed by the
// second record it had, and the file list must show the one file, however
// many saves were cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "e2e/support/e2e_support.h"
#include "sheet/sheet.h"
#include "sheet/sheet_directory.h"
#include "sheet/sheet_file.h"

namespace {

namespace fs = std::filesystem;

sheet::Sheet SheetWith(int seed) {
    sheet::Sheet sheet{};
    sheet::InitSheet(sheet, sheet::SheetKind::Fermentation);
    for (int row = 3; row <= 23; ++row) {
        sheet::SetCell(sheet, 2, row, std::to_string(seed * 100 + row));
        sheet::SetCell(sheet, 3, row, std::to_string(seed * 1000 + row) + ".5");
    }
    return sheet;
}

std::string BytesOf(const sheet::Sheet& sheet) {
    return {reinterpret_cast<const char*>(sheet.Bytes.data()), sheet.Bytes.size()};
}

// Saves a and b in turn until killed; tells the parent through the pipe once
// the first save is done, so that every kill falls among the saves.
[[noreturn]] void SaveForever(const std::string& path, int ready) {
    const sheet::Sheet a = SheetWith(1);
    const sheet::Sheet b = SheetWith(2);
    bool told = false;
    for (long i = 0;; ++i) {
        if (sheet::SaveSheet(i % 2 == 0 ? a : b, path) != sheet::SaveOutcome::Saved) {
            ::_exit(3);
        }
        if (!told) {
            (void)!::write(ready, "x", 1);
            told = true;
        }
    }
}

TEST(ReliabilityKill, EveryKillLeavesTheOldOrTheNewSheetWhole) {
    e2e::TempDir dir;
    const std::string path = (dir.path / "kill.hfe").string();
    const std::string tail = "the second record, which no save may touch";
    e2e::WriteFile(path, BytesOf(SheetWith(0)) + tail);
    ::chmod(path.c_str(), 0640);
    const std::string sheets[3] = {BytesOf(SheetWith(0)) + tail, BytesOf(SheetWith(1)) + tail,
                                   BytesOf(SheetWith(2)) + tail};

    std::mt19937 random(20261222);
    constexpr int kKills = 120;
    int seen[3] = {0, 0, 0};
    for (int kill = 0; kill < kKills; ++kill) {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            SaveForever(path, channel[1]);
        }
        ::close(channel[1]);
        char byte = 0;
        ASSERT_EQ(::read(channel[0], &byte, 1), 1) << "the child could not save at all";
        ::close(channel[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: a save failed";

        const std::string now = e2e::ReadFile(path);
        int which = -1;
        for (int i = 0; i < 3; ++i) {
            if (now == sheets[i]) {
                which = i;
            }
        }
        ASSERT_NE(which, -1) << "after kill " << kill << " the file holds " << now.size()
                             << " bytes that are none of the sheets";
        ++seen[which];
        struct stat info {};
        ::stat(path.c_str(), &info);
        EXPECT_EQ(info.st_mode & 07777, 0640U);
    }
    // The kills fell on both sheets, so they really cut into the saves.
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);

    // Saves cut short leave their temporary files; there must be some, else
    // no kill fell inside a save and the test proved nothing. The file list
    // never shows them: it holds the one sheet.
    int cutShort = 0;
    for (const auto& entry : fs::directory_iterator(dir.path)) {
        const std::string name = entry.path().filename().string();
        cutShort += name != "kill.hfe" && name.rfind(".kill.hfe.", 0) == 0 ? 1 : 0;
    }
    EXPECT_GT(cutShort, 0) << "no kill fell inside a save";
    const auto listed = sheet::FindSheetFiles(dir.path.string(), "*.hfe", 20);
    ASSERT_EQ(listed.size(), 1U);
    EXPECT_EQ(listed[0].DiskName, "kill.hfe");
    // And the next save goes through as usual.
    EXPECT_EQ(sheet::SaveSheet(SheetWith(1), path), sheet::SaveOutcome::Saved);
    EXPECT_EQ(e2e::ReadFile(path), sheets[1]);
}

}  // namespace
