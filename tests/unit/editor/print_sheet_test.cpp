/*
 * Checks printing of a sheet, first through PrintSheet itself and then through Ctrl+D in the
 * editor. The printer is a file, so the bytes sent can be compared with the lines from
 * PrintoutLines; their layout has tests of its own. Tests that never call ConfigurePrinter take
 * the path of a printer that is not ready: message in the grid window, error tone, return value
 * false. The key that closes the message stays in the queue, and the editor then handles it as
 * ordinary input.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/printout.h"
#include "editor/printout_lines.h"
#include "editor_fixture.h"
#include "platform/keyboard.h"
#include "platform/keys.h"

namespace editor::test {
namespace {

// Pairs of frequency in hertz and duration in milliseconds: the same three rising notes, played
// three times.
const std::vector<platform::Tone> kErrorTone = {
    {220, 100},  {1000, 100}, {2000, 100}, {220, 100},  {1000, 100},
    {2000, 100}, {220, 100},  {1000, 100}, {2000, 100},
};

// A printer that is a file in a folder of its own.
class PrintSheetTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Process id and test name together keep test processes that run at the same time out of
        // each other's printer files.
        folder = std::filesystem::temp_directory_path() /
                 ("editor_print_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        printerFile = folder / "printer.out";
    }
    void TearDown() override {
        platform::ConfigurePrinter("");
        std::filesystem::remove_all(folder);
    }
    std::string Printed() const {
        // Binary mode keeps CR LF as two bytes on platforms that would otherwise translate line
        // ends. If the file does not exist, the result is an empty string.
        std::ifstream in(printerFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Builds the bytes from the current sheet and shape, so call it while both are still as they
    // were when printed. PrintoutLines does not supply the leading empty line; it is added here.
    std::string Expected() const {
        std::string bytes = "\r\n";
        for (const std::string& line :
             PrintoutLines(cp437::FromUtf8(shape.title), sheet, shape.cellWidth, shape.columnCount,
                           shape.lastRow)) {
            bytes += line + "\r\n";
        }
        return bytes;
    }
    // Sets the window and colours the editor has current while it edits, because PrintSheet writes
    // its message into the current window. The width is columnCount * 11 - 2: 31 columns for the
    // fermentation sheet and 64 for the xy sheet.
    void GridWindow() {
        platform::Window(shape.left + 1, shape.top + 2, shape.left + shape.columnCount * 11 - 2,
                         shape.top + shape.lastRow + 2);
        platform::TextColor(14);
        platform::TextBackground(3);
    }

    std::filesystem::path folder;
    std::filesystem::path printerFile;
};

TEST_F(PrintSheetTest, SendsAnEmptyLineThenTheTableWithCrLf) {
    platform::ConfigurePrinter(printerFile.string());
    sheet::SetCell(sheet, 2, 3, "4.5");
    ASSERT_TRUE(PrintSheet(cp437::FromUtf8("Hefegärung"), sheet, 8, 3, 23));
    const std::string printed = Printed();
    EXPECT_EQ(printed, Expected());
    // 18 bytes: the empty line (2), three blanks and the ten characters of the title (13), CR LF
    // (2) and the first frame corner (1). The umlaut is one byte in code page 437.
    EXPECT_EQ(printed.substr(0, 18), "\r\n   Hefeg\x84rung\r\n\xC9");
    EXPECT_EQ(printed.substr(printed.size() - 3), "\xBC\r\n");
    size_t lineEnds = 0;
    for (size_t i = 0; i + 1 < printed.size(); ++i) {
        lineEnds += printed.compare(i, 2, "\r\n") == 0 ? 1U : 0U;
    }
    // One empty line and 26 table lines: title, top frame, captions, rule, 21 rows and bottom
    // frame.
    EXPECT_EQ(lineEnds, 27u);
    EXPECT_EQ(printed.find('\f'), std::string::npos);
    EXPECT_TRUE(platform::TakeTones().empty());
}

TEST_F(PrintSheetTest, NotReadyShowsTheMessageSoundsTheToneAndLeavesTheKey) {
    struct Case {
        Shape shape;
        int column;  // of the message in the grid window
    };
    // The fermentation grid is 31 columns wide: the 28 characters of the
    // message end at its last column when they start at column 4.
    for (const Case c : {Case{kXy, 5}, Case{kFermentation, 4}}) {
        SCOPED_TRACE(c.shape.title);
        platform::TextMode(platform::kMode50);
        UseShape(c.shape);
        GridWindow();
        // Two keys are queued to show that not even the first one is taken. Both are read at the
        // end of the pass, so the next case starts with an empty queue.
        platform::PushKeys(kEnter + "x");
        EXPECT_FALSE(
            PrintSheet(cp437::FromUtf8(shape.title), sheet, 8, shape.columnCount, shape.lastRow));
        EXPECT_EQ(platform::PendingKeys(), 2u);
        EXPECT_EQ(platform::TakeTones(), kErrorTone);
        // Window column 1 is screen column shape.left + 1, so adding the message's window column
        // gives its screen column.
        const int x = shape.left + c.column;
        EXPECT_EQ(platform::ScreenRowText(shape.top + 3, x, x + 27),
                  "Der Drucker ist nicht bereit");
        EXPECT_EQ(platform::ScreenRowText(shape.top + 5, x, x + 20), "      <Enter> drücken");
        // The rest of the window is cleared in its colours.
        EXPECT_EQ(platform::ScreenRowText(shape.top + 2, shape.left + 1, shape.left + 31),
                  std::string(31, ' '));
        EXPECT_EQ(platform::ScreenRowText(shape.top + 4, shape.left + 1, shape.left + 31),
                  std::string(31, ' '));
        EXPECT_EQ(platform::ScreenRowAttrs(shape.top + 3, x, x), "E3");
        EXPECT_FALSE(std::filesystem::exists(printerFile));
        (void)platform::ReadKey();
        (void)platform::ReadKey();
    }
}

// A printer that stops taking bytes in the middle of the table: the user is
// told just as when it was not ready at the start.
TEST_F(PrintSheetTest, APrinterFailingMidwayIsReported) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP()
        << "WebAssembly has no file size limit (RLIMIT_FSIZE) to make the printer fail midway";
#endif
#ifdef _WIN32
    GTEST_SKIP() << "needs a file size limit (setrlimit), which Windows does not have";
#else
    platform::ConfigurePrinter(printerFile.string());
    UseShape(kFermentation);
    GridWindow();
    platform::PushKey(platform::key::kEnter);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that PrintSheet can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit is lowered, so the process may raise it again without special rights.
    // The 200 bytes end inside the table: 17 for the empty line and title, five lines of 36, and
    // three bytes of the next.
    small.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit applies to every file this process
    // writes and has to be restored first.
    const bool ready = PrintSheet(cp437::FromUtf8(shape.title), sheet, 8, 3, 23);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ready);
    EXPECT_EQ(platform::TakeTones(), kErrorTone);
    EXPECT_EQ(platform::ScreenRowText(11, 16, 43), "Der Drucker ist nicht bereit");
    EXPECT_EQ(platform::PendingKeys(), 1u);
    const std::string printed = Printed();
    EXPECT_EQ(printed.size(), 200u);
    EXPECT_EQ(printed, Expected().substr(0, 200));
#endif
}

TEST_F(PrintSheetTest, CtrlDInTheEditorPrintsWithoutMarkingTheSheet) {
    platform::ConfigurePrinter(printerFile.string());
    StorePosition(3, 7);
    sheet::SetCell(sheet, 3, 7, "12.5");
    // This run supplies the reference picture. With a ready printer the second run must leave all
    // 50 rows the same.
    Run(kEsc);
    std::vector<std::string> before;
    for (int row = 1; row <= 50; ++row) {
        before.push_back(platform::ScreenRowText(row));
    }
    const sheet::Sheet sheetBefore = sheet;
    EXPECT_EQ(Run(Keys({kCtrlD, kCtrlD, kEsc})), platform::key::kEsc);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(sheet.Bytes, sheetBefore.Bytes);
    // The second printout is added behind the first and does not replace it.
    EXPECT_EQ(Printed(), Expected() + Expected());
    for (int row = 1; row <= 50; ++row) {
        EXPECT_EQ(platform::ScreenRowText(row), before[size_t(row - 1)]) << "row " << row;
    }
}

TEST_F(PrintSheetTest, AfterTheMessageTheGridIsBackAndEnterEndsEditing) {
    sheet::SetCell(sheet, 2, 3, "123");
    Run(kEsc);
    std::vector<std::string> grid;
    for (int row = 10; row <= 33; ++row) {
        grid.push_back(platform::ScreenRowText(row, 13, 43));
    }
    // Reset so that the value checked below comes from the second run alone.
    changed = 0;
    EXPECT_EQ(Run(Keys({kCtrlD, kEnter})), platform::key::kEnter);
    EXPECT_EQ(platform::TakeTones(), kErrorTone);
    for (int row = 10; row <= 33; ++row) {
        EXPECT_EQ(platform::ScreenRowText(row, 13, 43), grid[size_t(row - 10)]) << "row " << row;
    }
    EXPECT_EQ(changed, 1);  // Enter in a cell with text
    EXPECT_EQ(platform::PendingKeys(), 0u);
}

TEST_F(PrintSheetTest, EscClosesTheMessageAndEndsEditing) {
    // A single Esc is enough, since the message leaves it unread and the editor then takes it as
    // the end of editing.
    EXPECT_EQ(Run(Keys({kCtrlD, kEsc})), platform::key::kEsc);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(platform::PendingKeys(), 0u);
}

TEST_F(PrintSheetTest, AfterTheMessageTheCursorIsBehindTheTextInAppendMode) {
    sheet::SetCell(sheet, 2, 3, "123");
    // Left switches to overwrite mode; the message brings back append mode.
    Run(Keys({kLeft, kCtrlD, "4", kEsc}));
    EXPECT_EQ(Cell(2, 3), "1234");
    EXPECT_EQ(Field(2, 3), "1234     ");
}

}  // namespace
}  // namespace editor::test
