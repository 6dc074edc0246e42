/*
 * Runs the whole program on keys queued in advance and then looks at the global App, the text mode
 * and the keys left over. The queue must contain a key that ends the command loop, and it has to
 * be pushed before RunProgram is called. App outlives each run, so the expected values also depend
 * on RunProgram setting its start values anew.
 */
#include "shell/program.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"
#include "shell/app_state.h"
#include "support/key_names.h"

namespace shell {
namespace {

const std::string kAltO = test_keys::Key("Alt-O");
const std::string kAltI = test_keys::Key("Alt-I");
const std::string kAltX = test_keys::Key("Alt-X");
const std::string kAltB = test_keys::Key("Alt-B");
const std::string kUp = test_keys::Key("Up");
const std::string kDown = test_keys::Key("Down");
const std::string kEnter = test_keys::Key("Enter");
const std::string kEsc = test_keys::Key("Esc");
const std::string kCtrlW = test_keys::Key("Ctrl-W");
const std::string kCtrlX = test_keys::Key("Ctrl-X");
// 0 and the "-" key's own scan code, as bytes: no named key sends them.
constexpr std::string_view kExtendedMinus("\0\x0c", 2);

std::string Keys(std::initializer_list<std::string_view> parts) {
    std::string keys;
    for (std::string_view p : parts) {
        keys += p;
    }
    return keys;
}

// The two expected values belong together: colour mode 1 goes with option 1, and mode 0 with
// option 2, Mono.
struct LoopCase {
    const char* name;
    std::string keys;
    std::uint8_t colorMode;
    std::int16_t optionChoice;
};

TEST(CommandLoopTest, KeysToCommands) {
    // Several plain keys act like Alt keys because their character codes equal the scan codes: "-"
    // and Alt-X are both 45, Ctrl-X and Alt-O both 24, Ctrl-W and Alt-I both 23. The reverse does
    // not hold for the "-" key's own scan code, 12, which does nothing.
    const LoopCase cases[] = {
        {"plain minus ends", "-", 1, 1},
        {"Alt-X ends", Keys({kAltX}), 1, 1},
        {"Alt-O Mono", Keys({kAltO, kDown, kEnter, kAltX}), 0, 2},
        {"Alt-O Esc keeps Color", Keys({kAltO, kDown, kEsc, "-"}), 1, 1},
        {"Mono is highlighted next time", Keys({kAltO, kDown, kEnter, kAltO, kEnter, "-"}), 0, 2},
        {"back to Color", Keys({kAltO, kDown, kEnter, kAltO, kUp, kEnter, "-"}), 1, 1},
        {"Esc in Mono keeps Mono", Keys({kAltO, kDown, kEnter, kAltO, kUp, kEsc, "-"}), 0, 2},
        {"Ctrl-X opens the Option menu", Keys({kCtrlX, kDown, kEnter, "-"}), 0, 2},
        {"key closing the info window is the next command",
         Keys({kAltI, kAltO, kDown, kEnter, "-"}), 0, 2},
        {"Ctrl-W then Ctrl-X", Keys({kCtrlW, kCtrlX, kDown, kEnter, kAltX}), 0, 2},
        {"Alt-X closes the info window and ends", Keys({kAltI, kAltX}), 1, 1},
        {"keys without a command do nothing",
         Keys({"a", kEnter, kEsc, " ", kAltB, kExtendedMinus, kUp, "x", "-"}), 1, 1},
    };
    // App is not reset between cases: the Ctrl-W case ends in Mono, and the one after it still
    // expects Color.
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::InstallKeyQueueBackend();
        platform::PushKeys(c.keys);
        EXPECT_EQ(RunProgram(), 0);
        // Every key was used, and none after the end.
        EXPECT_EQ(platform::PendingKeys(), 0u);
        EXPECT_EQ(App.ColorMode, c.colorMode);
        EXPECT_EQ(App.OptionChoice, c.optionChoice);
        // The program works in a 50-row mode but must return the screen to 25 rows when it ends.
        EXPECT_EQ(platform::CurrentTextMode(), platform::kMode25);
        EXPECT_EQ(platform::ScreenRows(), 25);
    }
}

TEST(CommandLoopTest, TheEndComesAtTheEndKeyAndNotLater) {
    platform::InstallKeyQueueBackend();
    platform::PushKeys(Keys({kAltX, kAltO, kEnter, "-"}));
    EXPECT_EQ(RunProgram(), 0);
    // Pending keys are counted in bytes: Alt-O is a zero and a scan code, Enter and "-" are one
    // byte each, so 4 remain.
    EXPECT_EQ(platform::PendingKeys(), 4u);
}

TEST(CommandLoopTest, StartValues) {
    platform::InstallKeyQueueBackend();
    // Values a run could have left behind, each different from the start value expected below, so
    // a field that is not reset shows up.
    App.ColorMode = 0;
    App.OptionChoice = 2;
    App.SheetKind = 2;
    App.SheetChanged = 1;
    App.FileName = "old     .hfe";
    App.EvaluationKind = evaluation::EvaluationKind::XyPlot;
    platform::PushKeys("-");
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(App.ColorMode, 1);
    EXPECT_EQ(App.OptionChoice, 1);
    // 45 is the character code of "-", the key that ended this run.
    EXPECT_EQ(App.LastKey, 45);
    EXPECT_EQ(App.SheetKind, 1);
    EXPECT_EQ(App.SheetChanged, 0);
    EXPECT_EQ(App.FileName, "");
    EXPECT_EQ(App.EvaluationKind, evaluation::EvaluationKind::FermentationCourse);
}

}  // namespace
}  // namespace shell
