// The messages on the terminal speak the user's language: German under a
// German locale, English otherwise, whether or not that locale is installed.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/e2e_support.h"
#include "support/readings.h"
#include "support/sheet_fixture.h"

namespace e2e {
namespace {

struct PipeCloser {
    void operator()(FILE* pipe) const { pclose(pipe); }
};

// Standard output and error of the program run in the folder under the
// locale, merged; without a display, as on a machine that has none.
std::string OutputUnder(const std::string& locale, const std::string& args,
                        const std::filesystem::path& folder = ".") {
    const std::string command = "cd '" + folder.string() +
                                "' && env -u LANGUAGE -u LC_MESSAGES -u LANG -u DISPLAY "
                                "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LC_ALL=" +
                                locale + " " + FERMENT_BINARY + " " + args + " 2>&1";
    std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    std::string out;
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
        out += buffer.data();
    }
    return out;
}

bool HasWindowModule() {
    const std::filesystem::path program(FERMENT_BINARY);
    return std::filesystem::exists(program.parent_path() /
                                   "../lib/fermentalyskopie/fermentalyskopie-window.so");
}

// One message of each part of the program that writes to the terminal: the
// command line, import, export and render, the key script, the printer, the
// snapshots and the sound log, and the window.
TEST(MessagesTest, TheLocaleChoosesTheLanguage) {
    TempDir dir;
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(kVol25, kVol35));
    WriteFile(dir.path / "kurz.hfe", std::string(100, ' '));
    WriteFile(dir.path / "schon.csv", "Zeit,a\n");
    WriteFile(dir.path / "falsch.csv", "Zeit,a\n00,x\n");
    WriteFile(dir.path / "falsch.keys", "Enter Bogus\n");
    WriteFile(dir.path / "ende.keys", "Alt-X\n");
    WriteFile(dir.path / "hardcopy.keys",
              "Alt-T Enter Enter \"versuch\" Enter Esc\nAlt-A Enter wait byte 4 wait Esc Alt-X\n");
    WriteFile(dir.path / "notiz", "eine Notiz\n");
    WriteFile(dir.path / "offen.keys", "Alt-T\n");
    struct Case {
        std::string args;
        const char* german;
        const char* english;
    };
    std::vector<Case> cases = {
        {"--bogus", "unerwartetes Argument: --bogus", "unexpected argument: --bogus"},
        {"import x.csv", "--out fehlt", "--out is missing"},
        {"notiz.txt", "notiz.txt: keine Tabelle", "notiz.txt: not a table"},
        {"--help", "diese Hilfe ausgeben", "print this help"},
        // A sub-command's help flag stands among its other options.
        {"import --help", "Optionen:\n  -h,--help", "Options:\n  -h,--help"},
        {"import a.csv --out b.hfe --german --plain", "--german und --plain schließen einander aus",
         "--german and --plain exclude each other"},
        {"render versuch.hfe --evaluation course --cursor 70 --out bild.png",
         "--cursor: 70 liegt nicht im Bereich 0 bis 63",
         "--cursor: 70 is not in the range 0 to 63"},
        {"render versuch.hfe --evaluation xy --out a.png --out b.png",
         "--out: mehr als einmal angegeben", "--out: given more than once"},
        {"--play", "--play: der Wert fehlt", "--play: the value is missing"},
        {"render versuch.hfe --evaluation pie --out bild.png", "„pie“ ist weder course noch xy",
         "\"pie\" is neither course nor xy"},
        {"import fehlt.csv --out neu.hfe", "fehlt.csv: lässt sich nicht lesen",
         "fehlt.csv: cannot be read"},
        {"import falsch.csv --out neu.hfe", "falsch.csv:2:2: „x“ ist keine Zahl",
         "falsch.csv:2:2: \"x\" is not a number"},
        {"import falsch.csv --out neu.hfe",
         "1 Fehler in falsch.csv; neu.hfe wurde nicht geschrieben",
         "1 error in falsch.csv; neu.hfe was not written"},
        {"export versuch.hfe --out schon.csv",
         "schon.csv: gibt es schon (mit --force wird sie ersetzt)",
         "schon.csv: exists already (--force replaces it)"},
        {"render kurz.hfe --evaluation course --out bild.png",
         "kurz.hfe: ist kürzer als eine Tabelle (100 von 16800 Bytes)",
         "kurz.hfe: is shorter than a table (100 of 16800 bytes)"},
        {"--play falsch.keys", "falsch.keys:1: Bogus: keine solche Taste und kein solches Wort",
         "falsch.keys:1: Bogus: no such key or word"},
        {"--play hardcopy.keys --printer versuch.hfe/druck/",
         "Drucker versuch.hfe/druck/: nicht bereit, die Hardcopy wurde nicht gedruckt",
         "printer versuch.hfe/druck/: not ready, the hardcopy was not printed"},
        {"--play ende.keys --printer versuch.hfe",
         "--printer versuch.hfe: ist eine Tabellendatei und wird nicht überschrieben",
         "--printer versuch.hfe: is a table file; it is not written over"},
        {"--play ende.keys --snapshots notiz", "notiz: der Schnappschussordner ist eine Datei",
         "notiz: the snapshot folder is a file"},
        {"--play ende.keys --sound-log versuch.hfe",
         "versuch.hfe: ist eine Tabellendatei; sie wird nicht überschrieben",
         "versuch.hfe: is a table file; it is not written over"},
        // The line that tools running key scripts look for stays as it is.
        {"--play offen.keys", "script ended while the program waited for a key",
         "script ended while the program waited for a key"},
    };
    if (!e2e::RunsWindowsProgram()) {
        // Before the last case, so that the run's last snapshot is the same
        // one for the Windows program, which has a spooler and runs no such case.
        cases.insert(cases.end() - 1,
                     {"--play ende.keys --printer win",
                      "Drucker win: auf diesem System gibt es keine Windows-Druckerwarteschlange; "
                      "der Drucker ist nicht bereit",
                      "printer win: there is no Windows printer spooler on this system; the "
                      "printer is not ready"});
    }
    if (HasWindowModule()) {
        cases.push_back({"", "kein Bildschirm verfügbar", "no display available"});
    }
    for (const Case& c : cases) {
        for (const char* locale : {"de_DE.UTF-8", "de_AT.UTF-8", "de_CH"}) {
            const std::string out = OutputUnder(locale, c.args, dir.path);
            EXPECT_NE(out.find(c.german), std::string::npos) << locale << " " << c.args << ":\n"
                                                             << out;
        }
        for (const char* locale : {"C", "en_US.UTF-8", "fr_FR.UTF-8"}) {
            const std::string out = OutputUnder(locale, c.args, dir.path);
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
