/*
 * Reads the emblem and the title picture as rows of code page 437 bytes and checks them cell by
 * cell. Shades are compared as raw bytes, while frames and texts are converted to UTF-8 first, so
 * the expected strings can be written as they look. The two framed boxes are left out of the shade
 * check and have a test of their own.
 */
#include "shell/title_art.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "cp437/cp437.h"

namespace shell {
namespace {

constexpr std::uint8_t kLightShade = 176;
constexpr std::uint8_t kMediumShade = 177;
constexpr std::uint8_t kDarkShade = 178;

// Picture coordinates, 1-based.
std::uint8_t TitleAt(int column, int row) {
    // Where char is signed, code 176 reads as -80 and would match no shade constant without this
    // cast.
    return static_cast<std::uint8_t>(
        TitleLines()[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)]);
}

// Cuts the slice before converting it, so column and length count cells; in UTF-8 a letter such as
// ü takes two bytes and would shift them.
std::string TitleText(int column, int row, int length) {
    return cp437::ToUtf8(TitleLines()[static_cast<std::size_t>(row - 1)].substr(
        static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length)));
}

bool InBox(int column, int row, int x1, int y1, int x2, int y2) {
    return column >= x1 && column <= x2 && row >= y1 && row <= y2;
}

TEST(TitleArtTest, EmblemIsThirtyTwoColumnsOfShadesOnly) {
    std::array<int, 3> used{};
    for (const std::string& line : EmblemLines()) {
        ASSERT_EQ(line.size(), static_cast<std::size_t>(kEmblemColumns));
        for (const char c : line) {
            const auto ch = static_cast<std::uint8_t>(c);
            ASSERT_TRUE(ch == kLightShade || ch == kMediumShade || ch == kDarkShade)
                << "character " << int(ch);
            // The shades have consecutive codes, so 176, 177 and 178 count at index 0, 1 and 2.
            // The assertion above ends the test on another code, which would index outside the
            // array.
            ++used[static_cast<std::size_t>(ch - kLightShade)];
        }
    }
    // A picture in all three shades, not a plain panel.
    for (const int cells : used) {
        EXPECT_GT(cells, 60);
    }
}

TEST(TitleArtTest, TitlePictureBandGroundAndBanner) {
    // A row of the wrong length ends the test here, before TitleAt indexes into it by column.
    for (const std::string& line : TitleLines()) {
        ASSERT_EQ(line.size(), static_cast<std::size_t>(kTitleColumns));
    }
    int bannerCells = 0;
    for (int row = 1; row <= kTitleRows; ++row) {
        for (int column = 1; column <= kTitleColumns; ++column) {
            const std::uint8_t ch = TitleAt(column, row);
            const bool band =
                row == 1 || row == kTitleRows || column == 1 || column == kTitleColumns;
            if (band) {
                EXPECT_EQ(ch, kDarkShade) << column << "," << row;
                continue;
            }
            // Both boxes overlap the banner area, so they are skipped before the banner check.
            if (InBox(column, row, 38, 10, 72, 15) || InBox(column, row, 3, 14, 26, 18)) {
                continue;
            }
            const bool banner = InBox(column, row, 12, 3, 69, 17);
            if (banner && ch == kDarkShade) {
                ++bannerCells;
            } else {
                EXPECT_EQ(ch, kLightShade) << "ground at " << column << "," << row;
            }
        }
    }
    // Ground is accepted inside the banner area too, so without this count a picture with no
    // banner would pass.
    EXPECT_GT(bannerCells, 80);
}

TEST(TitleArtTest, BoxesAreSingleLineFramesWithTheirTexts) {
    struct Box {
        int x1, y1, x2, y2;
    };
    for (const Box& b : {Box{38, 10, 72, 15}, Box{3, 14, 26, 18}}) {
        // Cells between the side borders: 72 - 38 - 1 = 33 and 26 - 3 - 1 = 22, the text lengths
        // read below.
        const int inner = b.x2 - b.x1 - 1;
        std::string top = "┌", bottom = "└";
        for (int i = 0; i < inner; ++i) {
            top += "─";
            bottom += "─";
        }
        EXPECT_EQ(TitleText(b.x1, b.y1, inner + 2), top + "┐");
        EXPECT_EQ(TitleText(b.x1, b.y2, inner + 2), bottom + "┘");
        for (int row = b.y1 + 1; row < b.y2; ++row) {
            EXPECT_EQ(TitleText(b.x1, row, 1), "│") << row;
            EXPECT_EQ(TitleText(b.x2, row, 1), "│") << row;
        }
    }
    EXPECT_EQ(TitleText(4, 15, 22), " Programm             ");
    EXPECT_EQ(TitleText(4, 16, 22), " für die Auswertung   ");
    EXPECT_EQ(TitleText(4, 17, 22), " von Fermentalyskopien");

    // The notice names the program and its version, each line within the box.
    std::string notice;
    for (int row = 11; row <= 14; ++row) {
        notice += TitleText(39, row, 33) + "\n";
    }
    EXPECT_NE(notice.find("Fermentalyskopie"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Version 1.0"), std::string::npos) << notice;
}

}  // namespace
}  // namespace shell
