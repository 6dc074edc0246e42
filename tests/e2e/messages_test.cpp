// The messages on the terminal speak the user's language: German under a
// German locale, English otherwise, whether or not that locale is installed.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/e2e_support.h"

namespace e2e {
namespace {

struct PipeCloser {
    void operator()(FILE* pipe) const { pclose(pipe); }
};

// Standard output and error of the program run under the locale, merged.
std::string OutputUnder(const std::string& locale, const std::string& args) {
    const std::string command = "env -u LANGUAGE -u LC_MESSAGES -u LANG LC_ALL=" + locale + " " +
                                FERMENT_BINARY + " " + args + " 2>&1";
    std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    std::string out;
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
        out += buffer.data();
    }
    return out;
}

TEST(MessagesTest, TheLocaleChoosesTheLanguage) {
    struct Case {
        const char* args;
        const char* german;
        const char* english;
    };
    const std::vector<Case> cases = {
        {"--bogus", "unerwartetes Argument: --bogus", "unexpected argument: --bogus"},
        {"import x.csv", "--out fehlt", "--out is missing"},
        {"notiz.txt", "notiz.txt: keine Tabelle", "notiz.txt: not a table"},
        {"--help", "diese Hilfe ausgeben", "print this help"},
    };
    for (const Case& c : cases) {
        for (const char* locale : {"de_DE.UTF-8", "de_AT.UTF-8", "de_CH"}) {
            const std::string out = OutputUnder(locale, c.args);
            EXPECT_NE(out.find(c.german), std::string::npos) << locale << " " << c.args << ":\n"
                                                             << out;
        }
        for (const char* locale : {"C", "en_US.UTF-8", "fr_FR.UTF-8"}) {
            const std::string out = OutputUnder(locale, c.args);
            EXPECT_NE(out.find(c.english), std::string::npos) << locale << " " << c.args << ":\n"
                                                              << out;
        }
    }
}

// Each option stands on a line of its own, its description indented below.
TEST(MessagesTest, HelpGivesEachOptionALineOfItsOwn) {
    for (const char* args : {"--help", "export --help", "import --help", "render --help"}) {
        std::istringstream lines(OutputUnder("C", args));
        std::vector<std::string> all;
        for (std::string line; std::getline(lines, line);) {
            all.push_back(line);
        }
        int options = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].rfind("  -", 0) != 0) {
                continue;
            }
            ++options;
            EXPECT_EQ(all[i].find("  ", 2), std::string::npos)
                << args << ": the option's line holds more than its name: " << all[i];
            ASSERT_LT(i + 1, all.size()) << args;
            EXPECT_EQ(all[i + 1].rfind("      ", 0), 0u) << args << ": " << all[i + 1];
        }
        EXPECT_GE(options, 3) << args;
    }
}

}  // namespace
}  // namespace e2e
