/*
 * Holds the main screen's two pictures as UTF-8 drawings that can be read in the source, and hands
 * them out as code page 437 strings. A picture is converted when its function is first called and
 * kept in a static local, so later calls return the same array without converting again. The row
 * counts from the header fix the array sizes; an edited row must keep its number of characters, as
 * callers are promised a fixed width.
 */
#include "shell/title_art.h"

#include <cstddef>
#include <string_view>

#include "cp437/cp437.h"

namespace shell {

namespace {

// A fermenting flask with its bubbles, every cell a shade: light air around
// it with darker bubbles rising, dark walls, light gas in the neck, the
// medium liquid with light bubbles, and a medium shadow under it.
// clang-format off
constexpr std::array<std::string_view, kEmblemRows> kEmblem = {
    "░░░░░░░░░░░░░░░░▓░░▒░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░▒░░░░░▓░░░░░░░░░░░",
    "░░░░░░░░░░░░▒░░░░▒░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░▓░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░▓▓▓▓▓▓▓▓░░░░░░░░░░░░",
    "░░░░░░░░░░░░░▓░░▒░▓░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░▓▒░░░▓░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░▓░░▒░▓░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░▓░░░░▓░░░░░░░░░░░░░",
    "░░░░░░░░░░░░▓░░▒░░░▓░░░░░░░░░░░░",
    "░░░░░░░░░░░▓░░░░░▒░░▓░░░░░░░░░░░",
    "░░░░░░░░░░▓░░░▒░░░░░░▓░░░░░░░░░░",
    "░░░░░░░░░▓░░░░░░░░░░░░▓░░░░░░░░░",
    "░░░░░░░░▓▒▒░▒▒▒▒▒▒▒▒░▒▒▓░░░░░░░░",
    "░░░░░░░▓▒▒▒▒▒░▒▒▒▒░▒▒▒▒▒▓░░░░░░░",
    "░░░░░░▓▒▒░▒▒▒▒▒▒░▒▒▒▒▒▒▒░▓░░░░░░",
    "░░░░░▓▒▒▒▒▒▒▒▒░▒▒▒▒▒▒▒░▒▒▒▓░░░░░",
    "░░░░▓▒▒▒░▒▒▒▒▒▒▒▒▒▒░▒▒▒▒▒▒▒▓░░░░",
    "░░░░▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓░░░░",
    "░░▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒░░",
};

// Picture columns 1..74, rows 1..19. The banner keeps to columns 12..69; the
// notice box takes columns 38..72, rows 10..15, the description box columns
// 3..26, rows 14..18.
constexpr std::array<std::string_view, kTitleRows> kTitle = {
    "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓",
    "▓░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░▓",
    "▓░░░░░░░░░░░░▓▓▓▓▓▓▓░▓▓▓▓▓▓▓░▓▓▓▓▓▓░░▓▓░░░▓▓░▓▓▓▓▓▓▓░▓▓░░░▓▓░▓▓▓▓▓▓░░░░░░▓",
    "▓░░░░░░░░░░░░▓▓░░░░░░▓▓░░░░░░▓▓░░░▓▓░▓▓▓░▓▓▓░▓▓░░░░░░▓▓▓░░▓▓░░░▓▓░░░░░░░░▓",
    "▓░░░░░░░░░░░░▓▓░░░░░░▓▓░░░░░░▓▓░░░▓▓░▓▓▓▓▓▓▓░▓▓░░░░░░▓▓▓▓░▓▓░░░▓▓░░░░░░░░▓",
    "▓░░░░░░░░░░░░▓▓▓▓▓▓░░▓▓▓▓▓▓░░▓▓▓▓▓▓░░▓▓░▓░▓▓░▓▓▓▓▓▓░░▓▓░▓▓▓▓░░░▓▓░░░░░░░░▓",
    "▓░░░░░░░░░░░░▓▓░░░░░░▓▓░░░░░░▓▓░▓▓░░░▓▓░░░▓▓░▓▓░░░░░░▓▓░░▓▓▓░░░▓▓░░░░░░░░▓",
    "▓░░░░░░░░░░░░▓▓░░░░░░▓▓░░░░░░▓▓░░▓▓░░▓▓░░░▓▓░▓▓░░░░░░▓▓░░░▓▓░░░▓▓░░░░░░░░▓",
    "▓░░░░░░░░░░░░▓▓░░░░░░▓▓▓▓▓▓▓░▓▓░░░▓▓░▓▓░░░▓▓░▓▓▓▓▓▓▓░▓▓░░░▓▓░░░▓▓░░░░░░░░▓",
    "▓░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░┌─────────────────────────────────┐░▓",
    "▓░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│        Fermentalyskopie         │░▓",
    "▓░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│   Auswertung von Gärversuchen   │░▓",
    "▓░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│ mit Hefe im Biologieunterricht  │░▓",
    "▓░┌──────────────────────┐░░░░░░░░░░░│           Version 1.0           │░▓",
    "▓░│ Programm             │░░░░░░░░░░░└─────────────────────────────────┘░▓",
    "▓░│ für die Auswertung   │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░▓",
    "▓░│ von Fermentalyskopien│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░▓",
    "▓░└──────────────────────┘░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░▓",
    "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓",
};
// clang-format on

template <std::size_t N>
std::array<std::string, N> ToCp437(const std::array<std::string_view, N>& rows) {
    // N is deduced from the picture passed in, so one function serves the 20 rows of the emblem
    // and the 19 of the title.
    std::array<std::string, N> lines;
    for (std::size_t i = 0; i < N; ++i) {
        // A shade or frame character takes three bytes in UTF-8 but one in code page 437: an
        // emblem row of 32 cells goes from 96 bytes to 32, and a byte index is then a column.
        lines[i] = cp437::FromUtf8(rows[i]);
    }
    return lines;
}

}  // namespace

// The reference stays valid until static objects are destroyed at the program's end, so a caller
// need not copy the rows.
const std::array<std::string, kEmblemRows>& EmblemLines() {
    static const std::array<std::string, kEmblemRows> lines = ToCp437(kEmblem);
    return lines;
}

const std::array<std::string, kTitleRows>& TitleLines() {
    static const std::array<std::string, kTitleRows> lines = ToCp437(kTitle);
    return lines;
}

}  // namespace shell
