/*
 * Feeds ParseScript small scripts and checks the words, or the error, that come back. Scripts made
 * up purely of keys go through KeysOf, which joins the bytes of their words, and ByteList, which
 * turns them into decimal text for comparison with a table. Refused scripts have a table of their
 * own, with the line and the quoted word. Snap, wait and mouse words carry more than bytes, so
 * their tests look at the word vector directly. The tests share no state: each parse starts with a
 * new vector and a new error.
 */
#include "platform/script_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Bytes as a readable list ("0 72 13"), so that a failure shows what differs.
std::string ByteList(const std::string& bytes) {
    // Empty input gives an empty text, which is what the comment-only script in the table expects.
    std::string text;
    for (const char c : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        // Where char is signed, byte 132 would print as -124 without the cast.
        text += std::to_string(static_cast<unsigned char>(c));
    }
    return text;
}

// All keys of a script, in order; fails the test on a parse error.
std::string KeysOf(const std::string& script) {
    std::vector<ScriptWord> words;
    ScriptError error;
    if (!ParseScript(script, words, error)) {
        // ASSERT macros need a function returning void, so the failure is recorded here and an
        // empty string returned. That string could equal an expected value, but the test has
        // failed by then.
        ADD_FAILURE() << "script " << script << ": line " << error.line << ": " << error.word
                      << ": " << error.reason;
        return {};
    }
    std::string keys;
    for (const ScriptWord& word : words) {
        EXPECT_EQ(word.kind, ScriptWordKind::Keys) << script;
        // Joining drops the borders between words, so the table checks which bytes come in which
        // order, not how they are split into words.
        keys += word.keys;
    }
    return ByteList(keys);
}

// One script and the decimal bytes of its keys. An extended key takes two bytes, 0 and then its
// scan code, so Up is "0 72". Quoted text is given in UTF-8 and comes out in code page 437: ä is
// 132. Inside quotes a backslash escapes the quote and itself; before an n it stays, giving 92
// 110.
struct GoodCase {
    const char* script;
    const char* bytes;
};

// clang-format off
const GoodCase kGoodCases[] = {
    {"Enter Esc Tab Backspace Space",            "13 27 9 8 32"},
    {"enter ESC tAb BACKSPACE space",            "13 27 9 8 32"},
    {"Shift-Tab",                                "0 15"},
    {"Up Down Left Right",                       "0 72 0 80 0 75 0 77"},
    {"Home End PgUp PgDn Ins Del",               "0 71 0 79 0 73 0 81 0 82 0 83"},
    {"F1 F2 F9 F10 f10",                         "0 59 0 60 0 67 0 68 0 68"},
    {"Ctrl-Left Ctrl-Right",                     "0 115 0 116"},
    {"Alt-X Alt-T Alt-A Alt-O Alt-I",            "0 45 0 20 0 30 0 24 0 23"},
    {"alt-x ALT-t",                              "0 45 0 20"},
    // the letter rows of the keyboard, which give the scan codes in runs
    {"Alt-Q Alt-W Alt-E Alt-R Alt-T Alt-Y Alt-U Alt-I Alt-O Alt-P",
                                                 "0 16 0 17 0 18 0 19 0 20 0 21 0 22 0 23 0 24 0 25"},
    {"Alt-A Alt-S Alt-D Alt-F Alt-G Alt-H Alt-J Alt-K Alt-L",
                                                 "0 30 0 31 0 32 0 33 0 34 0 35 0 36 0 37 0 38"},
    {"Alt-Z Alt-X Alt-C Alt-V Alt-B Alt-N Alt-M","0 44 0 45 0 46 0 47 0 48 0 49 0 50"},
    {"Ctrl-A Ctrl-D Ctrl-Z ctrl-d Ctrl-^",       "1 4 26 4 30"},
    {"byte 0 byte 255 BYTE 7 byte\n65",          "0 255 7 65"},
    {"\"abc\"",                                  "97 98 99"},
    {"\"ä°Ä\"",                                  "132 248 142"},
    {"\"a b#c\" # a comment \"x\"",              "97 32 98 35 99"},
    {"\"\\\"\\\\\"",                             "34 92"},
    {"\"\\n\"",                                  "92 110"},
    {"\"\" Enter",                               "13"},
    {"Enter\r\nEsc\r\n",                         "13 27"},
    {"\xEF\xBB\xBF" "Enter",                     "13"},
    {"# only a comment\n\n   \t\n",              ""},
    {"Enter#comment\nEsc",                       "13 27"},
    {"\"x\"#comment",                            "120"},
};
// clang-format on

TEST(ScriptParserTest, GoodWordsGiveTheirKeys) {
    for (const GoodCase& good : kGoodCases) {
        // EXPECT lets the loop go on, so one run shows every row that differs.
        EXPECT_EQ(KeysOf(good.script), good.bytes) << "script: " << good.script;
    }
}

TEST(ScriptParserTest, SnapAndWaitAreWordsOfTheirOwnWithTheirLines) {
    std::vector<ScriptWord> words;
    ScriptError error;
    ASSERT_TRUE(ParseScript("Alt-T snap menu wait\n\n\"x\" SNAP Second_one.2", words, error));
    // A snap and its name make one word, hence five. The check must be fatal, because the lines
    // below index up to words[4].
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[0].kind, ScriptWordKind::Keys);
    EXPECT_EQ(ByteList(words[0].keys), "0 20");
    EXPECT_EQ(words[1].kind, ScriptWordKind::Snap);
    EXPECT_EQ(words[1].name, "menu");
    EXPECT_EQ(words[2].kind, ScriptWordKind::Wait);
    EXPECT_EQ(words[3].kind, ScriptWordKind::Keys);
    EXPECT_EQ(words[3].keys, "x");
    EXPECT_EQ(words[3].line, 3);
    EXPECT_EQ(words[4].kind, ScriptWordKind::Snap);
    EXPECT_EQ(words[4].name, "Second_one.2");
    EXPECT_EQ(words[4].line, 3);
}

struct BadCase {
    const char* script;
    int line;
    const char* word;
};

// clang-format off
const BadCase kBadCases[] = {
    {"Enter\nFoo",                    2, "Foo"},
    {"# comment\n\nEnter Alt-1",      3, "Alt-1"},
    {"F11",                           1, "F11"},
    {"F0",                            1, "F0"},
    {"Ctrl-1",                        1, "Ctrl-1"},
    {"AltX",                          1, "AltX"},
    {"Alt-",                          1, "Alt-"},
    {"Alt-XY",                        1, "Alt-XY"},
    {"Enteräx",                       1, "Enteräx"},
    {"\"abc",                         1, "\"abc"},
    {"Enter \"ab\ncd\"",              1, "\"ab"},
    {"\"ab\\\"",                      1, "\"ab\\\""},
    {"\"abc\"def",                    1, "\"abc\"def"},
    {"Esc\n\"a€b\"",                  2, "\"a€b\""},
    {"\"\xFF\"",                      1, "\"\xFF\""},
    {"byte 256",                      1, "byte 256"},
    {"byte -1",                       1, "byte -1"},
    {"byte x",                        1, "byte x"},
    {"byte \"1\"",                    1, "byte \"1\""},
    {"Enter byte",                    1, "byte"},
    {"snap",                          1, "snap"},
    {"snap ../up",                    1, "snap ../up"},
    {"snap a/b",                      1, "snap a/b"},
    {"snap .hidden",                  1, "snap .hidden"},
    {"snap \"name\"",                 1, "snap \"name\""},
    {"snap\nEnter\nwait wait now",    3, "now"},
    {"click 0 1",                     1, "click 0"},
    {"click 81 1",                    1, "click 81"},
    {"click 1 61",                    1, "click 1 61"},
    {"click 1",                       1, "click 1"},
    {"click x 1",                     1, "click x"},
    {"click \"1\" 1",                 1, "click \"1\""},
    {"Enter\nclick-px 640 0",         2, "click-px 640"},
    {"click-px 0 480",                1, "click-px 0 480"},
    {"click-px -1 0",                 1, "click-px -1"},
    {"drag-px 1 2 3",                 1, "drag-px 1 2 3"},
    {"drag-px 1 2 3 480",             1, "drag-px 1 2 3 480"},
    {"wheel 0",                       1, "wheel 0"},
    {"wheel 100",                     1, "wheel 100"},
    {"wheel",                         1, "wheel"},
    {"wheel +1",                      1, "wheel +1"},
    {"wheel --1",                     1, "wheel --1"},
};
// clang-format on

TEST(ScriptParserTest, BadWordsAreReportedWithLineAndWord) {
    for (const BadCase& bad : kBadCases) {
        // Declared inside the loop, so that a line or word left from the row before cannot satisfy
        // this one.
        std::vector<ScriptWord> words;
        ScriptError error;
        EXPECT_FALSE(ParseScript(bad.script, words, error)) << "script: " << bad.script;
        EXPECT_EQ(error.line, bad.line) << "script: " << bad.script;
        EXPECT_EQ(error.word, bad.word) << "script: " << bad.script;
        // The wording is left open here; the scripted run's test pins it for an unknown word.
        EXPECT_FALSE(error.reason.empty()) << "script: " << bad.script;
    }
}

TEST(ScriptParserTest, MouseWordsBecomeEventsInTheirOrder) {
    std::vector<ScriptWord> words;
    ScriptError error;
    // Seven written words give eight parsed ones, because drag-px becomes a click at its start and
    // a drag to its end. Pixels count from 0, so 639 479 is the last one accepted; cells count
    // from 1.
    ASSERT_TRUE(
        ParseScript("Esc click 80 60\nCLICK-PX 639 479 drag-px 0 1 2 3 wheel -99 "
                    "Wheel 7 Enter",
                    words, error))
        << error.word << ": " << error.reason;
    // For a click on a cell, the column and row are what counts, and the mouse field is not
    // compared. For the other mouse words it is the other way round: column and row stay 0.
    struct Expected {
        ScriptWordKind kind;
        MouseEvent mouse;
        bool onCell;
        int column, row, line;
    };
    const Expected expected[] = {
        {ScriptWordKind::Keys, {}, false, 0, 0, 1},
        {ScriptWordKind::Mouse, {MouseAction::Click, 0, 0, 0}, true, 80, 60, 1},
        {ScriptWordKind::Mouse, {MouseAction::Click, 639, 479, 0}, false, 0, 0, 2},
        {ScriptWordKind::Mouse, {MouseAction::Click, 0, 1, 0}, false, 0, 0, 2},
        {ScriptWordKind::Mouse, {MouseAction::Drag, 2, 3, 0}, false, 0, 0, 2},
        {ScriptWordKind::Mouse, {MouseAction::Wheel, 0, 0, -99}, false, 0, 0, 2},
        {ScriptWordKind::Mouse, {MouseAction::Wheel, 0, 0, 7}, false, 0, 0, 2},
        {ScriptWordKind::Keys, {}, false, 0, 0, 2},
    };
    // Fatal, because the loop uses the index of words for the expected array as well.
    ASSERT_EQ(words.size(), std::size(expected));
    for (std::size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(words[i].kind, expected[i].kind);
        EXPECT_EQ(words[i].line, expected[i].line);
        if (expected[i].kind == ScriptWordKind::Mouse) {
            EXPECT_EQ(words[i].onCell, expected[i].onCell);
            EXPECT_EQ(words[i].column, expected[i].column);
            EXPECT_EQ(words[i].row, expected[i].row);
            // The pixel of a cell depends on the font shown when the click is taken, so the
            // parser's result is not checked for it.
            if (!expected[i].onCell) {
                EXPECT_EQ(words[i].mouse, expected[i].mouse);
            }
        }
    }
}

// Names must match whole: "Ent" is too short, "Enterr" too long, and "Ctrl-" lacks its letter.
// Words of the script language such as "snap" are no keys either.
TEST(ScriptParserTest, KeyNamesAreNotMatchedByPrefix) {
    std::string keys;
    for (const char* name :
         {"Ent", "Enterr", "Up2", "PgUpX", "Ctrl-", "byte", "snap", "wait", "click", "wheel"}) {
        EXPECT_FALSE(KeyFromName(name, keys)) << name;
    }
}

}  // namespace
}  // namespace platform
