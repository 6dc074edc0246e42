// The program's outputs never destroy what it did not make: a command's --out
// is replaced only with --force and never when it is the command's input; a
// target that is no regular file is refused and left alone; a full disk
// leaves the old file whole; the outputs of a scripted run never write over a
// table or the script; a snapshot or sound log that cannot be written ends
// the run with exit code 5. Inputs are read only as far as needed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/support/e2e_support.h"
#include "e2e/support/sheet_fixture.h"
#include "e2e/support/small_disk.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Stands at a target before a run, so one comparison afterwards tells whether the file was left
// alone (equal) or replaced (not equal). It is plain prose, which no picture, CSV or table written
// by a successful command would match.
const std::string kOld = "the old file, not made by this program\n";

// The two columns differ in length, three values and two. The bytes returned are also what the
// tests compare a table file with after a run, so the record must come out the same on each call.
std::string Record() {
    return FermentationRecord({"0", "1.5", "3"}, {"0", "2"});
}

// The names in a folder that look like temporary files left behind.
std::vector<std::string> LeftOverTemporaries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Goes by the ending alone and does not descend into subfolders, so a caller has to pass
        // the folder that holds the target itself, such as the small disk rather than the folder
        // it lies in.
        if (name.ends_with(".tmp")) {
            names.push_back(name);
        }
    }
    return names;
}

TEST(Outputs, ACommandReplacesAnExistingOutOnlyWithForce) {
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", Record());
    WriteFile(dir.path / "werte.csv", "Zeit[min],Vol[25°C],Vol[35°C]\n00,1,2\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {"export", {"export", "versuch.hfe", "--out", "ziel.csv"}, "ziel.csv"},
        {"render",
         {"render", "versuch.hfe", "--evaluation", "course", "--out", "bild.png"},
         "bild.png"},
        {"import", {"import", "werte.csv", "--out", "neu.hfe"}, "neu.hfe"},
    };
    for (const Case& c : cases) {
        // Each case starts with a foreign file at its target. The refused run must leave it there,
        // because the forced run that follows in the same folder needs an existing file to
        // replace.
        WriteFile(dir.path / c.out, kOld);
        const RunResult refused = RunProgram(dir.path, c.args);
        EXPECT_EQ(refused.exitCode, 1) << c.name;
        EXPECT_NE(refused.stdErr.find("--force"), std::string::npos) << c.name << refused.stdErr;
        EXPECT_EQ(ReadFile(dir.path / c.out), kOld) << c.name;

        std::vector<std::string> forced = c.args;
        // The forced run differs from the refused one by this word alone, so the change from exit
        // code 1 to 0 can come from nothing else.
        forced.push_back("--force");
        const RunResult replaced = RunProgram(dir.path, forced);
        EXPECT_EQ(replaced.exitCode, 0) << c.name << ": " << replaced.stdErr;
        EXPECT_NE(ReadFile(dir.path / c.out), kOld) << c.name;
    }
    // Looked at once after all six runs, so it covers both the refusals and the replacements.
    EXPECT_TRUE(LeftOverTemporaries(dir.path).empty());
}

TEST(Outputs, AnOutputNeverReplacesItsOwnInputEvenWithForce) {
    TempDir dir;
    const std::string record = Record();
    WriteSheetFile(dir.path, "versuch.hfe", record);
    // Two more ways to reach the input besides its own name. A symbolic link can be followed to
    // the table's path, but a hard link is an equal second name with a path of its own, so
    // comparing resolved paths would not recognise it; the identity of the file has to be
    // compared.
    fs::create_symlink("versuch.hfe", dir.path / "verweis.png");
    fs::create_hard_link(dir.path / "versuch.hfe", dir.path / "zweitname.csv");
    // CSV text under a table's ending, so that the import can name one and the same file as input
    // and output.
    WriteFile(dir.path / "werte.hfe", "Zeit[min],Vol[25°C]\n00,1\n");
    const std::string csv = ReadFile(dir.path / "werte.hfe");
    const std::vector<std::vector<std::string>> cases = {
        {"export", "versuch.hfe", "--out", "versuch.hfe", "--force"},
        {"export", "versuch.hfe", "--out", "zweitname.csv", "--force"},
        {"render", "versuch.hfe", "--evaluation", "xy", "--out", "versuch.hfe", "--force"},
        {"render", "versuch.hfe", "--evaluation", "course", "--out", "verweis.png", "--force"},
        {"import", "werte.hfe", "--out", "werte.hfe", "--force"},
    };
    for (const std::vector<std::string>& args : cases) {
        const RunResult run = RunProgram(dir.path, args);
        EXPECT_EQ(run.exitCode, 1) << args[0] << " " << args[3];
        EXPECT_NE(run.stdErr.find("is the input file itself"), std::string::npos) << run.stdErr;
    }
    EXPECT_EQ(ReadFile(dir.path / "versuch.hfe"), record);
    EXPECT_EQ(ReadFile(dir.path / "werte.hfe"), csv);
    // The table's bytes alone would not show everything: a file renamed over the link would leave
    // versuch.hfe intact and still destroy the link.
    EXPECT_TRUE(fs::is_symlink(dir.path / "verweis.png"));
}

TEST(Outputs, ATargetThatIsNoRegularFileIsRefusedAndLeftAlone) {
    if (RunsWindowsProgram()) {
        GTEST_SKIP() << "needs FIFOs and symbolic links a user may make";
    }
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", Record());
    // Opening a FIFO for writing normally waits for a reader, and none exists here. A command that
    // opened its target before looking at its kind would hang instead of ending with exit code 1.
    ASSERT_EQ(::mkfifo((dir.path / "rohr.png").c_str(), 0600), 0);
    fs::create_directory(dir.path / "ordner.csv");
    std::vector<std::pair<std::string, std::string>> targets = {
        {"rohr.png", "render"}, {"ordner.csv", "export"}, {"rohr.png", "export"}};
    // A device node, as a user's /dev/something would be; only root makes one.
    const bool device = ::mknod((dir.path / "geraet.png").c_str(), S_IFCHR | 0600, makedev(1, 3)) ==
                        0;  // the null device
    // Without the right to make device nodes the case is dropped and the other three still run;
    // the check at the end depends on the same flag.
    if (device) {
        targets.emplace_back("geraet.png", "render");
    }
    for (const auto& [target, command] : targets) {
        std::vector<std::string> args = {command, "versuch.hfe", "--out", target, "--force"};
        if (command == "render") {
            args.insert(args.end(), {"--evaluation", "course"});
        }
        const RunResult run = RunProgram(dir.path, args);
        EXPECT_EQ(run.exitCode, 1) << command << " " << target;
        EXPECT_NE(run.stdErr.find("not a regular file"), std::string::npos) << run.stdErr;
    }
    // The kind of each target is checked, not its content: a regular file moved into its place
    // would be the damage to catch.
    EXPECT_TRUE(fs::is_fifo(dir.path / "rohr.png"));
    EXPECT_TRUE(fs::is_directory(dir.path / "ordner.csv"));
    if (device) {
        EXPECT_TRUE(fs::is_character_file(dir.path / "geraet.png"));
    }
    EXPECT_TRUE(LeftOverTemporaries(dir.path).empty());
}

TEST(Outputs, AFullDiskLeavesTheOldPictureAndCsvWhole) {
    TempDir dir;
    // Lies inside the test's folder so that commands started there reach it by the relative path
    // disk/. It is declared after dir and therefore destroyed before the folder that contains it.
    SmallDisk disk(dir.path / "disk");
    if (!disk.mounted) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << disk.why;
    }
    // The input stays off the small disk, so that lack of room can only strike the output.
    WriteSheetFile(dir.path, "versuch.hfe", Record());
    WriteFile(disk.path / "bild.png", kOld);
    WriteFile(disk.path / "werte.csv", kOld);
    // Filling comes last, since the old files need room of their own. From here on a new file
    // cannot be completed beside them.
    FillDisk(disk.path / "fuellung.dat");
    const std::vector<std::vector<std::string>> cases = {
        {"render", "versuch.hfe", "--evaluation", "course", "--scale", "2", "--out",
         "disk/bild.png", "--force"},
        {"export", "versuch.hfe", "--out", "disk/werte.csv", "--force"},
    };
    for (const std::vector<std::string>& args : cases) {
        const RunResult run = RunProgram(dir.path, args);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_NE(run.stdErr.find("cannot be written"), std::string::npos) << run.stdErr;
    }
    // Equal bytes rule out a target that was truncated first and written afterwards, which on a
    // full disk would leave it empty or cut short.
    EXPECT_EQ(ReadFile(disk.path / "bild.png"), kOld);
    EXPECT_EQ(ReadFile(disk.path / "werte.csv"), kOld);
    EXPECT_TRUE(LeftOverTemporaries(disk.path).empty());
}

TEST(Outputs, ScriptedRunOutputsNeverWriteOverATableOrTheScript) {
    TempDir dir;
    const std::string record = Record();
    WriteSheetFile(dir.path, "versuch.hfe", record);
    WriteSheetFile(dir.path, "plot.TB1", record);
    // The name ends in .log but leads to a table, so a check of the given name's ending alone
    // would let it through.
    fs::create_symlink("versuch.hfe", dir.path / "ton.log");
    fs::create_directory(dir.path / "snaps");
    // A relative link is resolved from the folder it stands in, hence the step up out of snaps.
    fs::create_symlink("../versuch.hfe", dir.path / "snaps" / "menu.png");
    const std::string script = "Alt-T snap menu Esc \"-\"";
    // The targets are tables and the script, each reached directly or by a detour. The last one
    // spells the script's path through snaps, which resolves only because that folder was made
    // above.
    const std::vector<std::vector<std::string>> cases = {
        {"--sound-log", "versuch.hfe"},
        {"--sound-log", "ton.log"},
        {"--sound-log", "script.keys"},
        {"--printer", "plot.TB1"},
        {"--printer", "ton.log"},
        {"--printer", "script.keys"},
        {"--printer", "snaps/../script.keys"},
    };
    for (const std::vector<std::string>& args : cases) {
        RunOptions options;
        options.extraArgs = args;
        const RunResult run = RunPlay(dir.path, "\"-\"", options);
        EXPECT_EQ(run.exitCode, 2) << args[0] << " " << args[1];
        EXPECT_NE(run.stdErr.find("not written over"), std::string::npos) << run.stdErr;
        // Checked inside the loop because RunPlay is given the script anew for each case; a later
        // run could hide damage done by an earlier one.
        EXPECT_EQ(ReadFile(dir.path / "script.keys"), "\"-\"");
    }
    // Here the options are fine and the snapshot is the offender: snap menu would write through
    // the link snaps/menu.png into the table.
    const RunResult snapped = RunPlay(dir.path, script);
    EXPECT_EQ(snapped.exitCode, 2) << snapped.stdErr;
    EXPECT_NE(snapped.stdErr.find("snaps/menu.png: is a table file"), std::string::npos)
        << snapped.stdErr;
    EXPECT_EQ(ReadFile(dir.path / "versuch.hfe"), record);
    EXPECT_EQ(ReadFile(dir.path / "plot.TB1"), record);
}

TEST(Outputs, ASnapshotThatCannotBeWrittenEndsTheRunWithFiveAndLeavesNoOlderFile) {
    TempDir dir;
    SmallDisk disk(dir.path / "disk");
    if (!disk.mounted) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << disk.why;
    }
    // An older run's snapshot of the same name, then a disk with no room.
    const std::vector<std::string> args = {"--play", "menu.keys", "--snapshots", "disk"};
    WriteFile(dir.path / "menu.keys", "Alt-T snap menu Esc \"-\"");
    // The first run has room and must succeed, otherwise there would be no older snapshot whose
    // removal could be tested.
    ASSERT_EQ(RunProgram(dir.path, args).exitCode, 0);
    ASSERT_TRUE(fs::exists(disk.path / "menu.txt"));
    // Removed before the disk is filled, so that the room they free is taken up too and is not
    // left for the second run's snapshot.
    fs::remove(disk.path / "exit.png");
    fs::remove(disk.path / "exit.txt");
    FillDisk(disk.path / "fuellung.dat");

    const RunResult run = RunProgram(dir.path, args);
    EXPECT_EQ(run.exitCode, 5) << run.stdErr;
    EXPECT_NE(run.stdErr.find("cannot write the snapshot"), std::string::npos) << run.stdErr;
    // An older snapshot left in place could be taken for the result of this run, so the failure
    // has to leave none. The sound log is treated the other way: its old file stays.
    EXPECT_FALSE(fs::exists(disk.path / "menu.txt"));
    EXPECT_FALSE(fs::exists(disk.path / "menu.png"));
    EXPECT_TRUE(LeftOverTemporaries(disk.path).empty());
}

TEST(Outputs, ASoundLogThatCannotBeWrittenEndsTheRunWithFiveAndKeepsTheOldLog) {
    TempDir dir;
    SmallDisk disk(dir.path / "disk");
    if (!disk.mounted) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << disk.why;
    }
    WriteSheetFile(dir.path, "versuch.hfe", Record());
    WriteFile(disk.path / "ton.log", kOld);
    FillDisk(disk.path / "fuellung.dat");
    RunOptions options;
    options.soundLog = "disk/ton.log";
    // A second point in a cell sounds the error tone.
    const RunResult run = RunPlay(dir.path, "Alt-T Enter Down Enter \"1..\" Esc Alt-X", options);
    // The keys themselves end the program normally with Alt-X, so the 5 comes from the log alone.
    EXPECT_EQ(run.exitCode, 5) << run.stdErr;
    EXPECT_NE(run.stdErr.find("sound log"), std::string::npos) << run.stdErr;
    EXPECT_EQ(ReadFile(disk.path / "ton.log"), kOld);
    EXPECT_TRUE(LeftOverTemporaries(disk.path).empty());
}

TEST(Outputs, ASoundLogReplacesTheOneOfAnEarlierRunWhole) {
    TempDir dir;
    // Longer than the new log, so text that was merely written over from the start, or appended
    // to, would leave old bytes behind. This script sounds no tone, and the new log is therefore
    // empty.
    WriteFile(dir.path / "ton.log", kOld + kOld + kOld);
    RunOptions options;
    options.soundLog = "ton.log";
    const RunResult run = RunPlay(dir.path, "\"-\"", options);
    EXPECT_EQ(run.exitCode, 0) << run.stdErr;
    EXPECT_EQ(ReadFile(dir.path / "ton.log"), "");
}

// A table is one record, a CSV of a table a few kilobytes: the commands read
// no more than that and say so clearly instead of running out of memory.
TEST(Outputs, HugeInputsAreReadOnlyAsFarAsNeeded) {
    TempDir dir;
    // Sparse files: gigabytes long, taking no room on the disk.
    WriteSheetFile(dir.path, "riesig.hfe", Record());
    // 2 << 30 is 2147483648 bytes, one more than a signed 32-bit integer holds, which is why the
    // shift is done in uintmax_t. The record stays at the front and the growth reads as zero
    // bytes.
    fs::resize_file(dir.path / "riesig.hfe", std::uintmax_t{2} << 30);
    WriteFile(dir.path / "zeile.csv", "Zeit[min],Vol[25°C]\n00,");
    // 200 << 20 is 209715200 bytes. The added zeros contain no line break, so the second line runs
    // to the end of the file and reading line by line would take in all of it.
    fs::resize_file(dir.path / "zeile.csv", std::uintmax_t{200} << 20);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string told;
    };
    // The two table commands succeed because the record at the front is enough for them. /dev/zero
    // never ends and reports no useful size, so its limit has to be applied while reading.
    const Case cases[] = {
        {{"export", "riesig.hfe", "--out", "riesig.csv"}, 0, ""},
        {{"render", "riesig.hfe", "--evaluation", "course", "--out", "riesig.png"}, 0, ""},
        {{"import", "zeile.csv", "--out", "zeile.hfe"}, 1, "too large for a table"},
        {{"--play", "/dev/zero"}, 2, "larger than 64 MiB"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunProgram(dir.path, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << ": " << run.stdErr;
        EXPECT_NE(run.stdErr.find(c.told), std::string::npos) << run.stdErr;
    }
    EXPECT_FALSE(fs::exists(dir.path / "zeile.hfe"));
}

}  // namespace
}  // namespace e2e
