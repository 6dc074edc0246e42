/*
 * Checks the conversion between single code page 437 bytes and Unicode in both directions, for
 * whole UTF-8 strings and for single characters. A table of known pairs fixes particular values,
 * and a sweep over bytes 1 to 254 checks that each survives the way out and back. Bytes 0 and 255,
 * control codes and input without a counterpart break that symmetry and have tests of their own.
 */
#include "cp437/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace cp437 {
namespace {

struct Pair {
    const char* utf8;
    int cp437;
};

// Characters the program's screens, sheets and printouts rely on.
constexpr Pair kKnown[] = {
    {"ä", 132}, {"ö", 148}, {"ü", 129}, {"Ä", 142}, {"Ö", 153}, {"Ü", 154}, {"ß", 225}, {"°", 248},
    {"═", 205}, {"║", 186}, {"╔", 201}, {"╗", 187}, {"╚", 200}, {"╝", 188}, {"─", 196}, {"│", 179},
    {"┌", 218}, {"┐", 191}, {"└", 192}, {"┘", 217}, {"░", 176}, {"▒", 177}, {"▓", 178}, {"█", 219},
    {"↑", 24},  {"↓", 25},  {"→", 26},  {"←", 27},  {"☺", 1},   {"▼", 31},  {"⌂", 127}, {"A", 65},
    {"~", 126}, {"µ", 230}, {"²", 253}, {"■", 254},
};

TEST(Codepage, KnownCharactersMapBothWays) {
    for (const Pair& pair : kKnown) {
        const std::string bytes = FromUtf8(pair.utf8);
        // Stops the test here, because bytes[0] below needs a string that is not empty.
        ASSERT_EQ(bytes.size(), 1u) << pair.utf8;
        // Where char is signed, byte 132 would read as -124 and not match without the cast.
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), pair.cp437) << pair.utf8;
        EXPECT_EQ(ToUtf8(bytes), pair.utf8) << pair.cp437;
    }
}

TEST(Codepage, EveryShownByteRoundTrips) {
    // 0 and 255 are left out: both show as a blank, which converts back to 32.
    for (int ch = 1; ch <= 254; ++ch) {
        const std::string byte(1, static_cast<char>(ch));
        const std::string utf8 = ToUtf8(byte);
        if (ch != 32) {
            EXPECT_NE(utf8, " ") << ch;
        }
        std::string back;
        ASSERT_TRUE(FromUtf8Strict(utf8, back)) << ch;
        EXPECT_EQ(back, byte) << ch;
        EXPECT_EQ(FromUtf8(utf8), byte) << ch;
        std::uint8_t viaUnicode = 0;
        ASSERT_TRUE(FromUnicode(ToUnicode(static_cast<std::uint8_t>(ch)), viaUnicode));
        EXPECT_EQ(viaUnicode, ch);
    }
}

TEST(Codepage, GlyphsAreDistinct) {
    for (int a = 1; a <= 254; ++a) {
        for (int b = a + 1; b <= 254; ++b) {
            ASSERT_NE(ToUnicode(static_cast<std::uint8_t>(a)),
                      ToUnicode(static_cast<std::uint8_t>(b)))
                << a << " " << b;
        }
    }
}

TEST(Codepage, NulAndByte255ShowAsBlank) {
    EXPECT_EQ(ToUnicode(0), U' ');
    EXPECT_EQ(ToUnicode(255), U' ');
    // Built from single characters because a plain literal would end at the zero byte.
    EXPECT_EQ(ToUtf8(std::string{'a', '\0', static_cast<char>(255), 'b'}), "a  b");
    std::uint8_t ch = 0;
    // One way only: U+00A0 becomes 255, but 255 comes back as an ordinary blank.
    ASSERT_TRUE(FromUnicode(U'\u00A0', ch));
    EXPECT_EQ(ch, 255);
    ASSERT_TRUE(FromUnicode(U' ', ch));
    EXPECT_EQ(ch, 32);
}

TEST(Codepage, ControlCodesInUnicodeStandForThemselves) {
    // Byte 27 thus has two sources, U+001B here and the left arrow in kKnown.
    EXPECT_EQ(FromUtf8("\x1b"), "\x1b");
    EXPECT_EQ(FromUtf8("a\r\nb\t"), "a\r\nb\t");
    std::uint8_t ch = 0;
    ASSERT_TRUE(FromUnicode(U'\x07', ch));
    EXPECT_EQ(ch, 7);
}

TEST(Codepage, GermanTextBecomesOneBytePerCharacter) {
    const std::string text = FromUtf8("Hefegärung");
    ASSERT_EQ(text.size(), 10u);
    EXPECT_EQ(text.substr(0, 5), "Hefeg");
    EXPECT_EQ(static_cast<std::uint8_t>(text[5]), 132);
    EXPECT_EQ(text.substr(6), "rung");
    EXPECT_EQ(ToUtf8(FromUtf8("Der Drucker ist nicht bereit, <Enter> drücken")),
              "Der Drucker ist nicht bereit, <Enter> drücken");
}

TEST(Codepage, UnmappableBecomesQuestionMark) {
    EXPECT_EQ(FromUtf8("a€b"), "a?b");
    // A well-formed character costs one mark however long it is, here four bytes; the malformed
    // input below costs one mark per byte.
    EXPECT_EQ(FromUtf8("x😀y"), "x?y");
    // Malformed UTF-8: a cut sequence, an overlong slash, a lone continuation.
    EXPECT_EQ(FromUtf8("a\xC3"), "a?");
    EXPECT_EQ(FromUtf8("\xC0\xAF"), "??");
    EXPECT_EQ(FromUtf8("\x80z"), "?z");
    EXPECT_EQ(FromUtf8("\xED\xA0\x80"), "???");  // a surrogate
}

TEST(Codepage, StrictFormRefusesAndLeavesOutAlone) {
    const char* bad[] = {"a€b", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
    for (const char* text : bad) {
        // Preset so that a partial write would show: the first text has a valid "a" in front of
        // the character that fails.
        std::string out = "kept";
        EXPECT_FALSE(FromUtf8Strict(text, out)) << text;
        EXPECT_EQ(out, "kept");
    }
    std::string out;
    ASSERT_TRUE(FromUtf8Strict("Grüße", out));
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(static_cast<std::uint8_t>(out[2]), 129);
    EXPECT_EQ(static_cast<std::uint8_t>(out[3]), 225);
}

}  // namespace
}  // namespace cp437
