// The German catalogue fits the messages of the sources: each translation
// keeps every argument of its English text, and none is left unfinished.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "i18n/messages.h"

namespace {

// Reads a gettext catalogue line by line into entries and checks each for a finished translation
// with as many {} places as its English text. ReadCatalogue gathers one entry at a time, passing
// quoted text through Unquoted, and the first test compares the counts from Placeholders. The
// second test pins how i18n::Format fills those places, which is why the counts must agree.
struct Entry {
    std::string msgid;
    std::string msgstr;
    bool fuzzy = false;
};

// The text of one quoted line of a catalogue, its escapes undone.
std::string Unquoted(const std::string& line) {
    std::string out;
    const std::size_t first = line.find('"');
    for (std::size_t i = first + 1; i + 1 < line.size(); ++i) {
        // The escaped character is consumed together with its backslash, so an escaped backslash
        // followed by n stays a backslash and the letter n. The bound keeps the closing quote from
        // being taken as escaped.
        if (line[i] == '\\' && i + 2 < line.size()) {
            const char next = line[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += line[i];
        }
    }
    return out;
}

std::vector<Entry> ReadCatalogue(const std::string& path) {
    std::ifstream in(path);
    std::vector<Entry> entries;
    Entry entry;
    // Points at the field of entry that a following line starting with a quote extends; null
    // between entries, so stray quoted lines are ignored.
    std::string* text = nullptr;
    const auto finish = [&] {
        // An empty msgid marks the catalogue's header or a run of blank lines; neither is a
        // message.
        if (!entry.msgid.empty()) {
            entries.push_back(entry);
        }
        entry = Entry{};
        text = nullptr;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            finish();
        } else if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) {
            entry.fuzzy = true;
        } else if (line.rfind("msgid ", 0) == 0) {
            text = &entry.msgid;
            *text = Unquoted(line);
        } else if (line.rfind("msgstr ", 0) == 0) {
            text = &entry.msgstr;
            *text = Unquoted(line);
        } else if (line[0] == '"' && text != nullptr) {
            *text += Unquoted(line);
        }
    }
    // The last entry may end at the end of the file with no blank line after it.
    finish();
    return entries;
}

int Placeholders(const std::string& text) {
    int count = 0;
    // Stepping by 2 skips the pair just found, so {}{} counts as 2.
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + 2)) {
        ++count;
    }
    return count;
}

TEST(GermanCatalogue, EveryTranslationKeepsItsArgumentsAndIsFinished) {
    const std::vector<Entry> entries = ReadCatalogue(FERMENT_GERMAN_CATALOGUE);
    // An unreadable file gives no entries, and the loop below would then pass without checking
    // anything.
    ASSERT_GT(entries.size(), 50u) << "the catalogue was not read: " << FERMENT_GERMAN_CATALOGUE;
    for (const Entry& entry : entries) {
        EXPECT_FALSE(entry.fuzzy) << "a guessed translation waits for review: " << entry.msgid;
        EXPECT_FALSE(entry.msgstr.empty()) << "no translation: " << entry.msgid;
        // Format fills places from left to right: with one too few an argument is lost, with one
        // too many a bare {} stays in the message.
        EXPECT_EQ(Placeholders(entry.msgstr), Placeholders(entry.msgid))
            << entry.msgid << "\n -> " << entry.msgstr;
    }
}

// Surplus arguments are dropped, and a lone brace is ordinary text.
TEST(Format, PutsTheArgumentsInOrderAndLeavesTheRestAlone) {
    struct Case {
        std::string formatted;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {i18n::Format("{}: cannot be read", {"a.csv"}), "a.csv: cannot be read"},
        {i18n::Format("{} Fehler in {}; {} wurde nicht geschrieben", {"2", "a.csv", "a.hfe"}),
         "2 Fehler in a.csv; a.hfe wurde nicht geschrieben"},
        {i18n::Format("no arguments", {}), "no arguments"},
        // An argument's own braces are text, never a place for the next one.
        {i18n::Format("{} and {}", {"{}", "x"}), "{} and x"},
        // Places beyond the arguments stay as written.
        {i18n::Format("{} {}", {"one"}), "one {}"},
        {i18n::Format("{", {"x"}), "{"},
        {i18n::Format("", {"x"}), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.formatted, c.expected);
    }
}

}  // namespace
