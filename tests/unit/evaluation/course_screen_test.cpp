// The evaluation screen around the drawings: the return to the 50-line text
// mode with the key that ended the evaluation, and the end of the program
// when no graphics screen can be made.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "evaluation/show_evaluation.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"
#include "sheet/sheet.h"
#include "support/key_names.h"

namespace evaluation {
namespace {

// `keys` holds the raw bytes to queue and `lastKey` the value ShowEvaluation must leave behind.
// The two differ for Ctrl-Right, where the key's prefix byte is not part of the result.
struct ScreenCase {
    EvaluationKind kind;
    std::string_view keys;
    std::uint8_t lastKey;
};

TEST(EvaluationScreen, ReturnsInFiftyLineTextModeWithTheEndingKey) {
    sheet::Sheet fermentation;
    sheet::InitSheet(fermentation, sheet::SheetKind::Fermentation);
    using namespace std::string_view_literals;
    constexpr EvaluationKind kCourse = EvaluationKind::FermentationCourse;
    constexpr EvaluationKind kXy = EvaluationKind::XyPlot;
    const std::string kEsc = test_keys::Key("Esc");
    const std::string kCtrlRight = test_keys::Key("Ctrl-Right");
    // A plain "t" has Ctrl-Right's scan code as its character code.
    for (const ScreenCase c : {ScreenCase{kCourse, kEsc, platform::key::kEsc},
                               {kCourse, "t"sv, platform::key::kCtrlRight},
                               {kCourse, kCtrlRight, platform::key::kCtrlRight},
                               {kXy, kEsc, platform::key::kEsc},
                               {kXy, "t"sv, platform::key::kCtrlRight}}) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << static_cast<int>(c.kind) << ", key " << int(c.lastKey));
        // Installed afresh for each case, so that keys a failed case left unread cannot end the
        // next one.
        platform::InstallKeyQueueBackend();
        // Starting outside the 50-line mode makes the mode checks below mean something: only the
        // call under test can have switched it.
        platform::TextMode(platform::kMode25);  // the mode the text screen had before
        platform::PushKeys(c.keys);
        // 30 is neither of the expected ending keys, so a call that leaves it alone fails the
        // check.
        std::uint8_t lastKey = 30;
        ShowEvaluation(fermentation, c.kind, 1, "versuch .hfe", lastKey);
        EXPECT_EQ(lastKey, c.lastKey);
        EXPECT_FALSE(platform::GraphicsActive());
        EXPECT_EQ(platform::CurrentTextMode(), platform::kMode50);
        EXPECT_EQ(platform::ScreenRows(), 50);
        // Nothing may be left over: for Ctrl-Right both queued bytes must be consumed, or the scan
        // code would reach the next reader as a plain "t".
        EXPECT_EQ(platform::PendingKeys(), 0u);
    }
}

TEST(EvaluationScreen, UnknownKindClosesAtOnce) {
    platform::InstallKeyQueueBackend();
    platform::PushKeys("x");
    std::uint8_t lastKey = 30;
    // The cast gives a kind that selects no drawing. The call must then set the key to Esc by
    // itself, with "x" still waiting in the queue.
    ShowEvaluation(sheet::Sheet{}, static_cast<EvaluationKind>(3), 1, "", lastKey);
    EXPECT_EQ(lastKey, platform::key::kEsc);
    EXPECT_EQ(platform::CurrentTextMode(), platform::kMode50);
    EXPECT_EQ(platform::PendingKeys(), 1u) << "no key is read";
}

#if GTEST_HAS_DEATH_TEST
TEST(EvaluationScreenDeathTest, NoGraphicsScreenEndsWithGraphikfehler) {
    // In this style the child starts the test program again and runs this test from its beginning,
    // so the screen and key setup stands inside the block.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Graphics are switched off in the child only, so later tests keep theirs. The queued Esc lets
    // the call return if a graphics screen does open, and the test then fails instead of waiting
    // for a key.
    EXPECT_EXIT(
        {
            platform::InstallKeyQueueBackend();
            platform::TextMode(platform::kMode50);
            platform::SetGraphicsAvailable(false);
            platform::PushKeys(test_keys::Key("Esc"));
            std::uint8_t lastKey = 30;
            ShowEvaluation(sheet::Sheet{}, EvaluationKind::FermentationCourse, 1, "", lastKey);
        },
        ::testing::ExitedWithCode(1), "Graphikfehler");
}

// "menu text" starts at column 20 of row 5, so the blank columns 18 to 30 show that it was
// cleared. The message in row 1, column 1 shows that the small window no longer applies. Its 13
// letters and one blank fill the 14 columns read.
TEST(EvaluationScreenDeathTest, GraphikfehlerStandsAloneOnTheTextScreen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child writes what its screen shows to standard error just before it
    // ends, so that the parent can check it.
    EXPECT_EXIT(
        {
            platform::InstallKeyQueueBackend();
            platform::TextMode(platform::kMode50);
            platform::Window(20, 5, 40, 10);  // a dialog's window left behind
            platform::TextBackground(4);
            platform::Write("menu text");
            platform::SetGraphicsAvailable(false);
            std::atexit([] {
                // An exit handler is needed because ShowEvaluation does not return here; standard
                // error is the stream EXPECT_EXIT matches against.
                std::fprintf(stderr, "[row1=%s][row5=%s]",
                             platform::ScreenRowText(1, 1, 14).c_str(),
                             platform::ScreenRowText(5, 18, 30).c_str());
            });
            std::uint8_t lastKey = 30;
            ShowEvaluation(sheet::Sheet{}, EvaluationKind::FermentationCourse, 1, "", lastKey);
        },
        ::testing::ExitedWithCode(1), "\\[row1=Graphikfehler \\]\\[row5=             \\]");
}
#else
TEST(EvaluationScreenDeathTest, NeedsFork) {
    GTEST_SKIP() << "death tests fork the test process, which WebAssembly cannot; the scripted "
                    "runs under node check these exit codes";
}
#endif

}  // namespace
}  // namespace evaluation
