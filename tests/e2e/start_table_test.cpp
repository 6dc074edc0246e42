// A table named on the command line, as a double click in the file manager
// passes it: the editor opens it at once, in its own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/e2e_support.h"
#include "support/sheet_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

TEST(StartTableTest, OpensTheTableInTheEditorAndItsFolderBecomesCurrent) {
    TempDir dir;
    fs::create_directory(dir.path / "kurs");
    WriteSheetFile(dir.path / "kurs", "versuch.hfe", FermentationRecord({"0", "1.5"}, {"0", "3"}));
    WriteSheetFile(dir.path / "kurs", "andere.hfe", FermentationRecord({}, {}));

    RunOptions options;
    options.extraArgs = {"kurs/versuch.hfe"};
    // The editor first; after it the Tabelle menu's file list, of the table's folder.
    const RunResult run =
        RunPlay(dir.path, "snap editor Esc Alt-T Enter snap list Esc Esc \"-\"", options);
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;

    const TextSnapshot editor = ReadTextSnapshot(dir.path, "editor");
    EXPECT_TRUE(ScreenShows(editor, "versuch ")) << "the table's name in the editor";
    EXPECT_TRUE(ScreenShows(editor, "Hefegärung"));
    EXPECT_TRUE(ScreenShows(editor, "1.5"));
    const TextSnapshot list = ReadTextSnapshot(dir.path, "list");
    EXPECT_TRUE(ScreenShows(list, "andere")) << "the list shows the table's folder";
    EXPECT_FALSE(fs::exists(dir.path / "kurs" / "snaps")) << "the run's own files stay put";
}

// Names the file list shows otherwise (a point inside, longer than eight
// characters) open that very file and create none beside it.
TEST(StartTableTest, ATableWithAnOddNameOpensItself) {
    for (const std::string name : {"a.b.hfe", "versuch-lang.hfe"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        WriteSheetFile(dir.path, name, FermentationRecord({"0", "2.5"}, {"0", "3"}));
        RunOptions options;
        options.extraArgs = {name};
        const RunResult run = RunPlay(dir.path, "snap editor Esc Esc \"-\"", options);
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        EXPECT_TRUE(ScreenShows(ReadTextSnapshot(dir.path, "editor"), "2.5"))
            << "the table's own readings";
        std::vector<std::string> tables;
        for (const auto& entry : fs::directory_iterator(dir.path)) {
            if (entry.path().extension() == ".hfe") {
                tables.push_back(entry.path().filename().string());
            }
        }
        EXPECT_EQ(tables, std::vector<std::string>{name});
    }
}

TEST(StartTableTest, ANameThatIsNoTableIsABadArgument) {
    TempDir dir;
    RunOptions options;
    options.extraArgs = {"notizen.txt"};
    const RunResult run = RunPlay(dir.path, "\"-\"", options);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stdErr.find("notizen.txt"), std::string::npos) << run.stdErr;
    EXPECT_FALSE(fs::exists(dir.path / "snaps" / "exit.txt")) << "nothing was shown";
}

}  // namespace
}  // namespace e2e
