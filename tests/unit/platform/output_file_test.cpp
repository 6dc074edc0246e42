// Outputs replaced whole through a temporary file beside them, never a name
// that is no regular file, never a file taken meanwhile; and message texts
// with the control bytes of outside input escaped.
#include "platform/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/files.h"
#include "fresh_folder.h"
#include "platform/message_text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own, and the helpers take names relative to it. Names lists
// everything in that folder, so comparing it with an exact list also catches a temporary file left
// behind.
class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::FreshFolder("output-file-test");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(dir, error);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(OutputFileTest, ReplacesTheWholeFileKeepingItsRightsAndLinks) {
#ifdef _WIN32
    GTEST_SKIP() << "needs POSIX rights and symbolic links a user may make";
#else
    // The old content is longer than the three new bytes, so writing over it without cutting it
    // would leave a tail that the comparison finds.
    Write("bild.png", "an old and much longer content");
    // 0640 is neither the 0600 that mkstemp gives nor the 0644 usual under a umask of 022, so the
    // check below shows rights carried over, not a default.
    ASSERT_EQ(::chmod(Path("bild.png").c_str(), 0640), 0);
    fs::create_symlink("bild.png", dir / "verweis.png");
    std::string why;
    ASSERT_TRUE(WriteOutputFile(Path("verweis.png"), "neu", why)) << why;
    EXPECT_EQ(Read("bild.png"), "neu");
    // A rename onto the name of the link would have put a regular file in its place; the link has
    // to be followed to its target first.
    EXPECT_TRUE(fs::is_symlink(dir / "verweis.png"));
    struct stat info {};
    ASSERT_EQ(::stat(Path("bild.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"bild.png", "verweis.png"}));
#endif
}

TEST_F(OutputFileTest, NothingReachesTheTargetBeforeTheCommit) {
    Write("ton.log", "old");
    OutputFile output;
    std::string why;
    ASSERT_TRUE(BeginOutput(output, Path("ton.log"), why)) << why;
    AppendOutput(output, "440 100\n");
    EXPECT_EQ(Read("ton.log"), "old");
    ASSERT_TRUE(CommitOutput(output, why)) << why;
    EXPECT_EQ(Read("ton.log"), "440 100\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"ton.log"});
}

TEST_F(OutputFileTest, AnOutputDroppedUncommittedLeavesNothing) {
    Write("ton.log", "old");
    {
        // The inner block ends the life of output before the checks, so whatever removes the
        // temporary file has to happen in its destruction.
        OutputFile output;
        std::string why;
        ASSERT_TRUE(BeginOutput(output, Path("ton.log"), why)) << why;
        AppendOutput(output, "new");
    }
    EXPECT_EQ(Read("ton.log"), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"ton.log"});
}

TEST_F(OutputFileTest, RefusesWhatIsNoRegularFile) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file layer opens a FIFO or a device like a file; the native run covers "
                    "these cases";
#endif
#ifdef _WIN32
    GTEST_SKIP() << "needs FIFOs and symbolic links a user may make";
#else
    // A plain blocking open of a FIFO for writing waits for a reader, and here there is none, so
    // the refusal has to come before such an open or the test hangs.
    ASSERT_EQ(::mkfifo(Path("rohr").c_str(), 0600), 0);
    fs::create_directory(dir / "ordner");
    fs::create_symlink("nirgends", dir / "leer");
    // leer is a link to a name that does not exist, and the last entry reaches the FIFO by a
    // detour through a folder.
    for (const char* name : {"rohr", "ordner", "leer", "ordner/../rohr"}) {
        std::string why;
        EXPECT_FALSE(WriteOutputFile(Path(name), "bytes", why)) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
    EXPECT_TRUE(fs::is_fifo(dir / "rohr"));
    EXPECT_TRUE(fs::is_directory(dir / "ordner"));
    EXPECT_TRUE(fs::is_symlink(dir / "leer"));
    // nirgends is not in the list: nothing was created through the dangling link.
    EXPECT_EQ(Names(), (std::vector<std::string>{"leer", "ordner", "rohr"}));
#endif
}

TEST_F(OutputFileTest, ANewOutputNeverReplacesANameTakenMeanwhile) {
    OutputFile output;
    std::string why;
    ASSERT_TRUE(BeginOutput(output, Path("druck-0001.prn"), why)) << why;
    AppendOutput(output, "mine");
    Write("druck-0001.prn", "theirs");
    bool taken = false;
    EXPECT_FALSE(CommitNewOutput(output, taken, why));
    EXPECT_TRUE(taken);
    EXPECT_EQ(Read("druck-0001.prn"), "theirs");

    // The same OutputFile is begun again after the refused commit, and taken still holds true from
    // it, so the check for false shows that a successful commit resets the flag.
    ASSERT_TRUE(BeginOutput(output, Path("druck-0002.prn"), why)) << why;
    AppendOutput(output, "mine");
    EXPECT_TRUE(CommitNewOutput(output, taken, why)) << why;
    EXPECT_FALSE(taken);
    EXPECT_EQ(Read("druck-0002.prn"), "mine");
    EXPECT_EQ(Names(), (std::vector<std::string>{"druck-0001.prn", "druck-0002.prn"}));
}

TEST_F(OutputFileTest, SameFileFollowsLinksAndHardLinks) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file layer makes no hard links";
#endif
    // Both files hold the same byte, so a comparison by content would wrongly call them one file.
    Write("a.hfe", "x");
    Write("b.hfe", "x");
    fs::create_hard_link(dir / "a.hfe", dir / "hard");
    EXPECT_TRUE(files::SameFile(Path("hard"), Path("a.hfe")));
#ifndef _WIN32  // (symbolic links need rights a Windows user seldom has)
    fs::create_symlink("a.hfe", dir / "link");
    EXPECT_TRUE(files::SameFile(Path("a.hfe"), Path("link")));
    EXPECT_TRUE(files::SameFile(Path("hard"), Path("link")));
#endif
    EXPECT_FALSE(files::SameFile(Path("a.hfe"), Path("b.hfe")));
    EXPECT_FALSE(files::SameFile(Path("a.hfe"), Path("missing")));
}

TEST(MessageText, ControlBytesAndBrokenUtf8AreEscaped) {
    struct Case {
        std::string in;
        std::string shown;
    };
    // Each byte of a refused sequence is escaped by itself, while valid UTF-8 passes unchanged,
    // even with four bytes. The text with a NUL needs its length, 3, or it would end after the a.
    // The C1 literal is split because a hex escape takes every hex digit that follows, and the 2
    // would join it.
    const Case cases[] = {
        {"Gärung 25 °C", "Gärung 25 °C"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[31mrot", "\\x1b[31mrot"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},  // the C1 control CSI in UTF-8
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xe4rger", "\\xe4rger"},            // Latin-1, not UTF-8
        {"\xc3", "\\xc3"},                    // cut short
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong "/"
        {"\xf0\x9f\x8d\xba", "\xf0\x9f\x8d\xba"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Printable(c.in), c.shown) << c.shown;
    }
}

}  // namespace
}  // namespace platform
