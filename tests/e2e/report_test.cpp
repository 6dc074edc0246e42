// The lab report as the student gets it: `fermentalyskopie report`, read back
// with pdftotext and drawn with pdftoppm, its numbers checked against a
// computation of its own here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "support/e2e_support.h"
#include "support/glyph_check.h"
#include "support/readings.h"
#include "support/sheet_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The shell's `command -v` exits with 0 when it finds the tool on the PATH, and its output is
// thrown away. The name goes into the command unquoted, so it has to be a single plain word such
// as "pdftotext".
bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Looks for the module relative to the program under test: a binary in build/bin makes this
// build/lib/fermentalyskopie/fermentalyskopie-report.so. SetUp skips the tests of this fixture
// when it is not there.
bool ReportModuleBuilt() {
    return fs::exists(fs::path(FERMENT_BINARY).parent_path() / "../lib/fermentalyskopie" /
                      "fermentalyskopie-report.so");
}

// The text goes into a file beside the PDF, bericht.pdf becoming bericht.pdf.txt. -layout keeps
// the columns of a table row on one text line, which HasRow depends on; without it the cells of a
// row could come out on separate lines.
std::string PdfText(const fs::path& pdf) {
    const fs::path text = pdf.string() + ".txt";
    std::system(("pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'").c_str());
    return ReadFile(text);
}

// Line ends are dropped, and a last line without one still counts. Empty text gives no lines, so a
// HasRow on it fails. The form feed pdftotext puts before a new page stays at the front of its
// line, where HasRow takes it as a blank.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Whether one line holds these words in this order, separated by blanks only.
bool HasRow(const std::vector<std::string>& lines, const std::vector<std::string>& words) {
    // The first word must start the line or follow a blank, so "0.5" is not found inside "10.5".
    // Columns to the left of it are allowed.
    std::string pattern = "(^|\\s)";
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Escapes the characters a regex treats specially, `$&` being the one matched: "0.333"
        // becomes "0\.333" and "(0" becomes "\(0". Without this the dot would match any character
        // and the bracket would open a group.
        pattern += std::regex_replace(words[i], std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
        // Between two words nothing but blanks may stand, while the last needs only a blank or the
        // line's end after it. So {"3–6", "0.667"} also matches a row with more columns to the
        // right, and showing that a column is missing takes a second, negative check.
        pattern += i + 1 < words.size() ? "\\s+" : "(\\s|$)";
    }
    const std::regex row(pattern);
    for (const std::string& line : lines) {
        if (std::regex_search(line, row)) {
            return true;
        }
    }
    return false;
}

// A word as pdftotext -bbox finds it: its box in points, y downwards.
struct WordBox {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Has pdftotext write one page as HTML, first and last page being the same number, and collects
// its word elements in the order they stand there. InOrder relies on that order.
std::vector<WordBox> PageWords(const fs::path& pdf, int page) {
    const fs::path html = pdf.string() + ".html";
    const std::string number = std::to_string(page);
    std::system(("pdftotext -bbox -f " + number + " -l " + number + " '" + pdf.string() + "' '" +
                 html.string() + "'")
                    .c_str());
    const std::string text = ReadFile(html);
    // The groups are the four coordinates and then the text. The raw string needs its own
    // delimiter because the pattern itself contains a bracket followed by a quote, which would end
    // a plain one. Characters written as HTML entities stay undecoded in the text.
    const std::regex word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    std::vector<WordBox> words;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // The text is the fifth group but the first member of WordBox, so the order is changed
        // here.
        words.push_back({m[5].str(), std::stod(m[1].str()), std::stod(m[2].str()),
                         std::stod(m[3].str()), std::stod(m[4].str())});
    }
    return words;
}

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at x = 20 and
// one beginning at x = 20 are clear of each other. Both axes must overlap for a hit.
bool Overlap(const WordBox& a, const WordBox& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// Gives the first match in page order, or null. The pointer leads into the caller's vector, so it
// holds only while that vector is unchanged, and it can be compared with the address of an element
// to recognise the same word again.
const WordBox* FindWord(const std::vector<WordBox>& words, const std::string& text) {
    for (const WordBox& w : words) {
        if (w.text == text) {
            return &w;
        }
    }
    return nullptr;
}

// Whether the words of text come in this order among the page's words.
bool InOrder(const std::vector<WordBox>& words, const std::string& text) {
    std::istringstream in(text);
    auto at = words.begin();
    for (std::string expected; in >> expected;) {
        // The search goes on from the word after the last one found, so the second "°C" of "25 °C
        // und 35 °C" needs a second "°C" on the page. Other words may come in between, such as the
        // date beside a wrapped title.
        at = std::find_if(at, words.end(), [&](const WordBox& w) { return w.text == expected; });
        if (at == words.end()) {
            return false;
        }
        ++at;
    }
    return true;
}

// Rounds to the given decimals, the way the report's cells are expected to look: 0.5 / 3 with
// three decimals gives "0.167", or "0,167" with the comma.
std::string Fixed(double value, int decimals, bool comma = false) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (comma) {
        for (char& c : text) {
            c = c == '.' ? ',' : c;
        }
    }
    return text;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp; GoogleTest then leaves out the test's body but still
        // calls TearDown, which does no harm when the variable was never set.
        if (RunsWindowsProgram()) {
            GTEST_SKIP() << "the Windows build has no report module (no cairo built for it)";
        }
        if (!ReportModuleBuilt()) {
            GTEST_SKIP() << "built without cairo: no report module";
        }
        if (!HaveTool("pdftotext") || !HaveTool("pdftoppm")) {
            GTEST_SKIP() << "poppler-utils is not installed";
        }
        // The program inherits this variable and prints its day instead of today's, which lets the
        // tests look for a fixed date. Noon keeps the day the same in time zones up to almost
        // twelve hours away from UTC.
        setenv("SOURCE_DATE_EPOCH", "1766664000", 1);  // 25.12.2025, 12:00 UTC
    }
    // The environment belongs to the whole test process, so the fixed date must not stay behind
    // for tests that run later in it.
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }

    // Reads versuch.hfe and writes bericht.pdf, both relative to the test's folder, so a test must
    // write its table under that name first. A second call in the same test meets the first one's
    // PDF and needs --force.
    RunResult Report(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"report", "versuch.hfe", "--out", "bericht.pdf"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(dir.path, args);
    }

    // GoogleTest builds the fixture anew for each test, so no test sees the files of another.
    TempDir dir;
};

TEST_F(ReportTest, HeadReadingsAndEveryIntervalsResultsInTheirRows) {
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(kVol25, kVol35));
    const RunResult run = Report({"--names", "Anna und Ben", "--title", "Gärversuch 10b"});
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    const std::vector<std::string> lines = Lines(PdfText(dir.path / "bericht.pdf"));

    EXPECT_TRUE(HasRow(lines, {"Gärversuch", "10b"}));
    EXPECT_TRUE(HasRow(lines, {"Tabelle:", "versuch.hfe"}));
    EXPECT_TRUE(HasRow(lines, {"Datum:", "25.12.2025"}));
    EXPECT_TRUE(HasRow(lines, {"Namen:", "Anna", "und", "Ben"}));
    // The row number gives the time, one reading every 3 minutes: the reading with index 2 stands
    // in the row for 6 min, the 25 °C value before the 35 °C value.
    for (std::size_t i = 0; i < kVol25.size(); ++i) {
        EXPECT_TRUE(HasRow(lines, {std::to_string(3 * i), kVol25[i], kVol35[i]}))
            << "reading at " << 3 * i << " min";
    }

    // Worked out here: rate = difference / 3 min, Q10 = rate35 / rate25,
    // E = 175.491 log10 Q10, Arrhenius = R ln Q10 / (1/298.15 - 1/308.15).
    double sum25 = 0, sum35 = 0, sumQ = 0, sumE = 0, sumA = 0;
    int counted = 0;
    // There is one interval fewer than readings, hence the i + 1 in the condition.
    for (std::size_t i = 0; i + 1 < kVol25.size(); ++i) {
        // For the first interval, with 0.5 and 1.1 at 3 min after 0 at the start: r25 = 0.167, r35
        // = 0.367, Q10 = 2.20, E = 60.1 and the Arrhenius value 60.2.
        const double r25 = (std::stod(kVol25[i + 1]) - std::stod(kVol25[i])) / 3.0;
        const double r35 = (std::stod(kVol35[i + 1]) - std::stod(kVol35[i])) / 3.0;
        const double q10 = r35 / r25;
        const double e = 175.491 * std::log10(q10);
        // The two temperatures are 25 °C and 35 °C in kelvin; the last division turns joules into
        // kilojoules.
        const double a = 8.314 * std::log(q10) / (1.0 / 298.15 - 1.0 / 308.15) / 1000.0;
        // The span is written with an en dash, not a hyphen; a hyphen here would match no row.
        const std::string span = std::to_string(3 * i) + "–" + std::to_string(3 * i + 3);
        EXPECT_TRUE(HasRow(
            lines, {span, Fixed(r25, 3), Fixed(r35, 3), Fixed(q10, 2), Fixed(e, 1), Fixed(a, 1)}))
            << "interval " << span;
        // The unrounded values are summed, so the last row is compared with the mean of the
        // intervals' own results: the mean Q10 is the mean of the quotients, not the quotient of
        // the mean rates.
        sum25 += r25, sum35 += r35, sumQ += q10, sumE += e, sumA += a, ++counted;
    }
    EXPECT_TRUE(HasRow(
        lines, {"Mittel", Fixed(sum25 / counted, 3), Fixed(sum35 / counted, 3),
                Fixed(sumQ / counted, 2), Fixed(sumE / counted, 1), Fixed(sumA / counted, 1)}));
    EXPECT_TRUE(HasRow(lines, {"E,", "Arrhenius", "=", "R", "·", "ln(Q10)"}));

    // Both pages draw.
    ASSERT_EQ(std::system(("pdftoppm -r 30 -png '" + (dir.path / "bericht.pdf").string() + "' '" +
                           (dir.path / "page").string() + "'")
                              .c_str()),
              0);
    // pdftoppm numbers the pages with as many digits as the page count needs, so these names hold
    // for a report of fewer than ten pages.
    EXPECT_TRUE(fs::exists(dir.path / "page-1.png"));
    EXPECT_TRUE(fs::exists(dir.path / "page-2.png"));
}

// However long the title, the names or the table's file name: the head stays
// within the margins and clear of the date, and page 1 still holds the
// readings and the charts below it.
TEST_F(ReportTest, LongHeadTextsWrapWithinTheMarginsAndClearOfTheDate) {
    // One case is long but must survive whole over several lines, the other is longer than the
    // head may grow and must be cut.
    struct Case {
        const char* what;
        std::string table;
        std::string title;
        std::string names;
        bool cut;  // the title and the file more than their lines hold: they end in "…"
    };
    // Without a blank in it, this word can be wrapped only by breaking it in the middle.
    const std::string longWord(100, 'x');
    std::string longTitle;
    // Eight times 42 characters make a title of 336.
    for (int i = 0; i < 8; ++i) {
        longTitle += "Gärung der Bäckerhefe bei 25 °C und 35 °C ";
    }
    const std::vector<Case> cases = {
        {"wrapped", "Gärversuch der Klasse 10b am Donnerstagnachmittag im Biologieraum zwei.hfe",
         "Die alkoholische Gärung der Bäckerhefe bei 25 °C und 35 °C im Vergleich über eine "
         "Stunde, gemessen mit dem Gärröhrchen",
         "Anna Berger, Ben Czerny, Clara Dahlmann, David Engel, Emma Fischer, Felix Graf, "
         "Greta Huber und Hannes Ibrahim",
         false},
        {"bounded", std::string(200, 'g') + ".hfe", longTitle, "Anna " + longWord + " und Ben",
         true},
    };
    // An A4 page in points less a margin of 56: words may reach x = 539.276 and y = 785.89.
    const double right = 595.276 - 56.0;
    const double bottom = 841.89 - 56.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSheetFile(dir.path, c.table, FermentationRecord(kVol25, kVol35));
        // --force because both cases write the same bericht.pdf, and the second finds the first
        // one's there.
        const RunResult run =
            RunProgram(dir.path, {"report", c.table, "--out", "bericht.pdf", "--force", "--title",
                                  c.title, "--names", c.names});
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        const std::vector<WordBox> words = PageWords(dir.path / "bericht.pdf", 1);
        // These point into words, so the loop below can leave out the two date words by address
        // rather than by text. Finding "Messwerte" on page 1 shows that the readings still begin
        // there.
        const WordBox* dateLabel = FindWord(words, "Datum:");
        const WordBox* date = FindWord(words, "25.12.2025");
        const WordBox* readings = FindWord(words, "Messwerte");
        ASSERT_TRUE(dateLabel != nullptr && date != nullptr && readings != nullptr);

        if (c.cut) {
            EXPECT_EQ(std::count_if(words.begin(), words.end(),
                                    [](const WordBox& w) {
                                        // The ellipsis is three bytes in UTF-8, so the last three
                                        // are compared; the size check leaves out an ellipsis
                                        // standing alone as a word.
                                        return w.text.size() > 3 &&
                                               w.text.substr(w.text.size() - 3) == "…";
                                    }),
                      2)
                << "the title and the file's name cut";
            // A broken word arrives as several words. Joined without blanks, its pieces must give
            // the hundred x again, right between "Anna" and "undBen".
            std::string joined;
            for (const WordBox& w : words) {
                joined += w.text;
            }
            EXPECT_NE(joined.find("Anna" + longWord + "undBen"), std::string::npos)
                << "the word too long for a line broken, nothing of it lost";
        } else {
            // Nothing was cut here, so the full texts must be found, with their line breaks
            // wherever they fell.
            EXPECT_TRUE(InOrder(words, c.title));
            EXPECT_TRUE(InOrder(words, "Tabelle: " + c.table));
            EXPECT_TRUE(InOrder(words, "Namen: " + c.names));
        }
        for (const WordBox& w : words) {
            // The hundredth of a point allows for rounding in the printed coordinates.
            EXPECT_LE(w.xMax, right + 0.01) << "past the margin: " << w.text;
            // A box always overlaps itself, so the date and its label are not compared with
            // themselves.
            if (&w != dateLabel && &w != date) {
                EXPECT_FALSE(Overlap(w, *dateLabel) || Overlap(w, *date))
                    << "on the date: " << w.text;
            }
            EXPECT_LE(w.yMax, bottom) << "below the margin: " << w.text;
        }
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Starting at i + 1 compares each pair once and no word with itself.
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                EXPECT_FALSE(Overlap(words[i], words[j]))
                    << words[i].text << " on " << words[j].text;
            }
        }
        fs::remove(dir.path / c.table);
    }
}

TEST_F(ReportTest, GermanNumbersWriteDecimalCommas) {
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(kVol25, kVol35));
    ASSERT_EQ(Report({"--german-numbers"}).exitCode, 0);
    const std::vector<std::string> lines = Lines(PdfText(dir.path / "bericht.pdf"));
    EXPECT_TRUE(HasRow(lines, {"3", "0,5", "1,1"}));
    // The readings at 0 min are 0, so the first rates are these readings over 3 min: "0,167",
    // "0,367" and a Q10 of "2,20".
    const double r25 = 0.5 / 3.0, r35 = 1.1 / 3.0;
    EXPECT_TRUE(HasRow(
        lines, {"0–3", Fixed(r25, 3, true), Fixed(r35, 3, true), Fixed(r35 / r25, 2, true)}));
    // The constants in the explanation of the formulas take the comma too, not just the table's
    // cells.
    EXPECT_TRUE(HasRow(lines, {"T1", "=", "298,15", "K"}));
}

// What a class's tables hold besides clean numbers.
TEST_F(ReportTest, TextsOneTemperatureAndAnXyTable) {
    // The third 25 °C reading, at 6 min, is a text. It spoils the intervals on both sides of it,
    // 3–6 and 6–9, for that temperature, while the 35 °C column stays complete.
    WriteSheetFile(dir.path, "versuch.hfe",
                   FermentationRecord({"0", "1", "abc", "3"}, {"0", "2", "4", "6"}));
    ASSERT_EQ(Report({}).exitCode, 0);
    std::vector<std::string> lines = Lines(PdfText(dir.path / "bericht.pdf"));
    EXPECT_TRUE(HasRow(lines, {"6", "abc", "*", "4"})) << "the text marked in its row";
    // (1 - 0) / 3 and (2 - 0) / 3, with a Q10 of 2.
    EXPECT_TRUE(HasRow(lines, {"0–3", "0.333", "0.667", "2.00"}));
    EXPECT_TRUE(HasRow(lines, {"3–6", "0.667"})) << "no 25 °C rate across the text";
    // An empty cell is only blanks in the text, so the row above matches with the 35 °C rate
    // following the span directly. This makes sure that the same number is not in both columns.
    EXPECT_FALSE(HasRow(lines, {"3–6", "0.667", "0.667"}));

    // With no 25 °C readings the 35 °C rate stands alone: (5 - 2) / 3 = 1.000 for 3–6. No interval
    // has both rates, so 0 of the 20 can count towards a mean.
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord({}, {"0", "2", "5"}));
    ASSERT_EQ(Report({"--force"}).exitCode, 0);
    lines = Lines(PdfText(dir.path / "bericht.pdf"));
    EXPECT_TRUE(HasRow(lines, {"3–6", "1.000"})) << "the 35 °C rate alone";
    EXPECT_TRUE(HasRow(lines, {"(0", "von", "20", "Intervallen)"}));

    std::string xy = EmptySheetRecord();
    PutSheetCell(xy, 2, 1, "Licht");
    PutSheetCell(xy, 3, 1, "O2");
    // The readings of an xy table start in sheet row 3. The last of these five has number 5, x =
    // 10 * 4 = 40 and y = 4 * 4 = 16, the row looked for below.
    for (int i = 0; i < 5; ++i) {
        PutSheetCell(xy, 1, 3 + i, std::to_string(i + 1));
        PutSheetCell(xy, 2, 3 + i, std::to_string(10 * i));
        PutSheetCell(xy, 3, 3 + i, std::to_string(i * i));
    }
    WriteSheetFile(dir.path, "licht.tb1", xy);
    const RunResult run = RunProgram(dir.path, {"report", "licht.tb1", "--out", "licht.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.stdErr;
    lines = Lines(PdfText(dir.path / "licht.pdf"));
    EXPECT_TRUE(HasRow(lines, {"xy-Tabelle"}));
    EXPECT_TRUE(HasRow(lines, {"Nr.", "Licht", "O2"}));
    EXPECT_TRUE(HasRow(lines, {"5", "40", "16"}));
}

TEST_F(ReportTest, AnEmptyTableOrAnOutputInTheWayIsAClearMessage) {
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord({}, {}));
    RunResult run = Report({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stdErr.find("no readings"), std::string::npos) << run.stdErr;
    EXPECT_FALSE(fs::exists(dir.path / "bericht.pdf"));

    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(kVol25, kVol35));
    // Any content will do here: the file's presence alone must stop the report, and its four bytes
    // must still be there afterwards.
    WriteFile(dir.path / "bericht.pdf", "mine");
    run = Report({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(ReadFile(dir.path / "bericht.pdf"), "mine") << "replaced only with --force";
    // --force permits replacing an earlier output, but not the table being read, even when it is
    // named as the output. A PDF written over it would be seen by its size.
    run = RunProgram(dir.path, {"report", "versuch.hfe", "--out", "versuch.hfe", "--force"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(ReadFile(dir.path / "versuch.hfe").size(), kSheetRecordBytes) << "never its input";
}

// "r" in the evaluations: the report beside the table, a line in the bottom
// margin saying so, and the rest of the picture as it was.
TEST_F(ReportTest, TheKeyRInTheEvaluationsWritesTheReportBesideTheTable) {
    // The keys go from the main screen through choosing the table to its evaluation. The report is
    // named after the table, its extension replaced by "-bericht.pdf".
    struct Case {
        const char* table;
        const char* openEvaluation;
        const char* report;
    };
    std::string xy = EmptySheetRecord();
    // One reading in the first data row is enough; without it the key would answer that there is
    // nothing to report.
    PutSheetCell(xy, 2, 3, "1");
    PutSheetCell(xy, 3, 3, "2");
    WriteSheetFile(dir.path, "licht.tb1", xy);
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord(kVol25, kVol35));
    const std::vector<Case> cases = {
        {"versuch.hfe", "Alt-T Enter Down Enter Esc Alt-A Enter", "versuch-bericht.pdf"},
        {"licht.tb1", "Alt-T Down Enter Down Enter Esc Alt-A Down Enter", "licht-bericht.pdf"},
    };
    for (const Case& c : cases) {
        // Both pictures come from the same run, with only the key between them, so any difference
        // is the key's doing.
        const RunResult run = RunPlay(
            dir.path, std::string(c.openEvaluation) + " snap before \"r\" snap after Esc Alt-X");
        ASSERT_EQ(run.exitCode, 0) << c.table << ": " << run.stdErr;
        ASSERT_TRUE(fs::exists(dir.path / c.report)) << c.report;
        EXPECT_TRUE(HasRow(Lines(PdfText(dir.path / c.report)), {"Tabelle:", c.table}));

        const IndexedImage before = ReadSnapshotPng(dir.path, "before");
        const IndexedImage after = ReadSnapshotPng(dir.path, "after");
        // The screen draws its letters from code page 437, so the notice is converted before its
        // glyphs are compared.
        const std::string notice = cp437::FromUtf8(std::string("Bericht gespeichert: ") + c.report);
        EXPECT_TRUE(TextAt([&](int x, int y) { return after.At(x, y); }, 16, 471, notice, 15))
            << c.table;
        for (int y = 0; y < after.height; ++y) {
            for (int x = 0; x < after.width; ++x) {
                // The notice may change the band of 8 rows and 608 columns it is written in; every
                // pixel outside must be equal in both pictures.
                const bool band = y >= 471 && y <= 478 && x >= 16 && x <= 623;
                if (!band && before.At(x, y) != after.At(x, y)) {
                    ADD_FAILURE() << c.table << ": pixel (" << x << ", " << y << ") changed";
                    // Stops the whole test at the first pixel that differs; a shifted picture
                    // would otherwise report thousands.
                    return;
                }
            }
        }
    }
}

TEST_F(ReportTest, TheKeyRWithoutReadingsWritesNothingAndSaysWhy) {
    WriteSheetFile(dir.path, "versuch.hfe", FermentationRecord({}, {}));
    // An empty table, and the course before any table was chosen.
    const std::vector<std::string> ways = {"Alt-T Enter Down Enter Esc Alt-A Enter", "Alt-A Enter",
                                           "Alt-A Down Enter"};
    for (const std::string& way : ways) {
        SCOPED_TRACE(way);
        const RunResult run = RunPlay(dir.path, way + " \"r\" snap after Esc Alt-X");
        ASSERT_EQ(run.exitCode, 0) << run.stdErr;
        // The name a report of versuch.hfe would have had. The notice that explains its absence
        // stands where the notice of a saved report would.
        EXPECT_FALSE(fs::exists(dir.path / "versuch-bericht.pdf"));
        const IndexedImage after = ReadSnapshotPng(dir.path, "after");
        EXPECT_TRUE(TextAt([&](int x, int y) { return after.At(x, y); }, 16, 471,
                           cp437::FromUtf8("Kein Bericht: die Tabelle hat noch keine Messwerte"),
                           15));
    }
}

}  // namespace
}  // namespace e2e
