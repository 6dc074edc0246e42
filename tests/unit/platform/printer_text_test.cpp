#include "platform/printer_text.h"

#include <gtest/gtest.h>

#include <string>

#include "cp437/cp437.h"

namespace platform {
namespace {

using namespace std::string_literals;

TEST(PrinterText, LineEndsBecomeUnixLineEnds) {
    struct Case {
        std::string printed;
        std::string text;
    };
    const Case cases[] = {
        {"\r\n", "\n"},         {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\nb"},  // a carriage return alone still ends the line
        {"a\nb", "a\nb"},  // and so does a line feed alone
        {"a\r\r\nb", "a\n\nb"}, {"a\n\rb", "a\n\nb"},  // LF CR is two line ends, not one
        {"a\fb\tc", "a\fb\tc"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFromPrintout(c.printed), c.text) << testing::PrintToString(c.printed);
    }
}

TEST(PrinterText, CodePage437BecomesUtf8) {
    EXPECT_EQ(TextFromPrintout(cp437::FromUtf8("║ Vol[25°C] │ Hefegärung ║") + "\r\n"),
              "║ Vol[25°C] │ Hefegärung ║\n");
    EXPECT_EQ(TextFromPrintout(cp437::FromUtf8("╔═╗╚═╝─ÄÖÜß")), "╔═╗╚═╝─ÄÖÜß");
    // Other control codes and 0 and 255 show as on the screen.
    EXPECT_EQ(TextFromPrintout("\x1A\x18\x7F"s), "→↑⌂");
    EXPECT_EQ(TextFromPrintout("a\0b\xFF"s), "a b ");
}

}  // namespace
}  // namespace platform
