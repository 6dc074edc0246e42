/*
 * Types keys into ReadLine through the key queue and checks the returned line, the cells on the
 * screen and the cursor. The fixture opens a window of one row, and tests that need a wrap open a
 * larger one. Keys must be pushed before ReadLine is called, since nothing else supplies them
 * during the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cp437/cp437.h"
#include "platform/testing/key_queue_backend.h"
#include "platform/text_screen.h"
#include "support/key_names.h"

namespace platform {
namespace {

const std::string kEnter = test_keys::Key("Enter");
const std::string kBackspace = test_keys::Key("Backspace");
const std::string kEsc = test_keys::Key("Esc");

class TextReadLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallKeyQueueBackend();
        TextMode(kMode50);
        // The file-name prompt's one-line input field.
        TextColor(14);
        TextBackground(4);
        // Columns 16 to 34 give 19 cells in a single row.
        Window(16, 12, 34, 12);
        ClrScr();
    }
};

TEST_F(TextReadLineTest, EditingKeys) {
    struct Case {
        std::string_view what;
        std::string keys;
        std::string line;
        std::string shown;  // the 19 columns of the field
    };
    using test_keys::Key;
    // An extended key must be skipped with both its bytes: Left is 0 and 75, and 75 alone would be
    // typed as "K".
    const Case cases[] = {
        {"plain", "versuch" + kEnter, "versuch", "versuch            "},
        {"backspace deletes the last", "abc" + kBackspace + "d" + kEnter, "abd",
         "abd                "},
        {"backspace on nothing", kBackspace + kBackspace + "ab" + kEnter, "ab",
         "ab                 "},
        {"esc deletes all", "abc" + kEsc + "xy" + kEnter, "xy", "xy                 "},
        {"esc then backspace", "abc" + kEsc + kBackspace + kEnter, "", "                   "},
        {"extended keys ignored", "a" + Key("Left") + "b" + Key("Del") + kEnter, "ab",
         "ab                 "},
        {"other control keys ignored",
         "a" + Key("Tab") + Key("Ctrl-D") + Key("Ctrl-J") + "b" + kEnter, "ab",
         "ab                 "},
        {"empty", kEnter, "", "                   "},
    };
    for (const Case& c : cases) {
        // Blanks the field and moves the cursor back to its start, so that no case sees the one
        // before.
        ClrScr();
        PushKeys(c.keys);
        EXPECT_EQ(ReadLine(), c.line) << c.what;
        EXPECT_EQ(ScreenRowText(12, 16, 34), c.shown) << c.what;
        // Enter does not move the cursor: after "versuch" it stands in column 8, just behind the
        // text.
        EXPECT_EQ(WhereX(), static_cast<int>(c.line.size()) + 1) << c.what;
        EXPECT_EQ(PendingKeys(), 0u) << c.what;
    }
}

TEST_F(TextReadLineTest, EnterLeavesTheRestOfTheKeysUnread) {
    PushKeys("ab" + kEnter + "cd");
    EXPECT_EQ(ReadLine(), "ab");
    // The "c" and "d" stay queued for whoever reads next.
    EXPECT_EQ(PendingKeys(), 2u);
}

TEST_F(TextReadLineTest, HighCharactersAreTyped) {
    // The queue takes code page 437 bytes, one for each character, so the five characters fill
    // columns 16 to 20.
    PushKeys(cp437::FromUtf8("grün°") + kEnter);
    const std::string line = ReadLine();
    EXPECT_EQ(line, cp437::FromUtf8("grün°"));
    EXPECT_EQ(ScreenRowText(12, 16, 20), "grün°");
}

TEST_F(TextReadLineTest, AtMost126Characters) {
    // The full width and several rows, so that the length limit is reached before the window is
    // full.
    Window(1, 10, 80, 20);
    ClrScr();
    std::string typed;
    for (int i = 0; i < 130; ++i) {
        typed.push_back(static_cast<char>('a' + i % 26));
    }
    PushKeys(typed + kBackspace + kEnter);
    const std::string line = ReadLine();
    // The four characters beyond 126 are dropped; Backspace then takes the 126th.
    EXPECT_EQ(line, typed.substr(0, 125));
    EXPECT_EQ(ScreenRowText(10), typed.substr(0, 80));
    // 125 characters remain: 80 in the first row and 45 in the second, followed by 35 blanks.
    EXPECT_EQ(ScreenRowText(11), typed.substr(80, 45) + std::string(35, ' '));
}

TEST_F(TextReadLineTest, BackspaceGoesBackOverTheLineWrap) {
    // Five columns and two rows: "abcde" fills the first row and "f" wraps. The first Backspace
    // removes "f", the second goes up a row and removes "e", leaving the cursor in column 5.
    Window(10, 5, 14, 6);
    ClrScr();
    PushKeys("abcdef" + kBackspace + kBackspace + kEnter);
    EXPECT_EQ(ReadLine(), "abcd");
    EXPECT_EQ(ScreenRowText(5, 10, 14), "abcd ");
    EXPECT_EQ(ScreenRowText(6, 10, 14), "     ");
    EXPECT_EQ(WhereX(), 5);
    EXPECT_EQ(WhereY(), 1);
}

TEST_F(TextReadLineTest, TypedCharactersTakeTheCurrentColours) {
    PushKeys("x" + kEnter);
    (void)ReadLine();
    // The typed cell and the cleared one beside it have the same attribute, text colour 14 on
    // background 4.
    EXPECT_EQ(ScreenRowAttrs(12, 16, 17), "E4E4");
}

}  // namespace
}  // namespace platform
