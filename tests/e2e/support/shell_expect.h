// What the main screen looks like in a snapshot, for the end-to-end tests of
// the shell: the frame, the menu bar with its hot letters, the pattern, and
// the places and colours of the emblem and the title picture.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "e2e/support/e2e_support.h"

namespace e2e {

// The number of characters (not bytes) of a UTF-8 text.
inline int CharCount(const std::string& utf8) {
    int count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// The attribute digits of cells col..col+len-1 of a row.
inline std::string Attrs(const TextSnapshot& snap, int col, int row, int len) {
    std::string out;
    for (int c = col; c < col + len; ++c) {
        out += snap.Attr(c, row);
    }
    return out;
}

struct MainScreenColors {
    std::string bar, hot, pattern, emblem, title;
};

inline MainScreenColors ColorsOf(bool color) {
    if (color) {
        return {"E1", "C1", "31", "E1", "B6"};
    }
    return {"07", "70", "07", "E7", "07"};
}

// The frame rows, the menu bar and the bottom line as literal rows.
inline void ExpectMainScreenFrame(const TextSnapshot& snap) {
    ASSERT_EQ(snap.rows.size(), 50u);
    EXPECT_EQ(snap.rows[0], "  Option  Tabelle Auswertung" + std::string(45, ' ') + " Info  ");
    EXPECT_EQ(snap.rows[1], "╔" + Repeat("═", 78) + "╗");
    EXPECT_EQ(snap.rows[48], "╚" + Repeat("═", 78) + "╝");
    EXPECT_EQ(snap.rows[49], "  Exit  " + std::string(72, ' '));
    // Between the emblem and the picture the pattern alone; the last work row plain.
    EXPECT_EQ(snap.rows[27], "║ " + Repeat("▓", 76) + " ║");
    EXPECT_EQ(snap.rows[47], "║" + std::string(78, ' ') + "║");
    for (int row = 3; row <= 48; ++row) {
        EXPECT_EQ(snap.Text(1, row, 2), "║ ") << "row " << row;
        EXPECT_EQ(snap.Text(79, row, 2), " ║") << "row " << row;
    }
    for (int row : {3, 4, 5, 6, 7}) {
        EXPECT_EQ(snap.Text(3, row, 76), Repeat("▓", 76)) << "row " << row;
    }
    for (int row = 8; row <= 27; ++row) {
        EXPECT_EQ(snap.Text(3, row, 23), Repeat("▓", 23)) << "row " << row;
        EXPECT_EQ(snap.Text(58, row, 21), Repeat("▓", 21)) << "row " << row;
    }
    for (int row = 29; row <= 47; ++row) {
        EXPECT_EQ(snap.Text(3, row, 1), "▓") << "row " << row;
        EXPECT_EQ(snap.Text(78, row, 1), "▓") << "row " << row;
    }
}

// The title picture: its band, its two boxes and the description.
inline void ExpectTitlePicture(const TextSnapshot& snap) {
    EXPECT_EQ(snap.Text(4, 29, 74), Repeat("▓", 74));
    EXPECT_EQ(snap.Text(4, 47, 74), Repeat("▓", 74));
    for (int row = 30; row <= 46; ++row) {
        EXPECT_EQ(snap.Text(4, row, 1), "▓") << "row " << row;
        EXPECT_EQ(snap.Text(77, row, 1), "▓") << "row " << row;
    }
    // Description box: picture columns 3..26, rows 14..18.
    EXPECT_EQ(snap.Text(6, 42, 24), "┌" + Repeat("─", 22) + "┐");
    EXPECT_EQ(snap.Text(6, 43, 24), "│ Programm             │");
    EXPECT_EQ(snap.Text(6, 44, 24), "│ für die Auswertung   │");
    EXPECT_EQ(snap.Text(6, 45, 24), "│ von Fermentalyskopien│");
    EXPECT_EQ(snap.Text(6, 46, 24), "└" + Repeat("─", 22) + "┘");
    // Notice box: picture columns 38..72, rows 10..15.
    EXPECT_EQ(snap.Text(41, 38, 35), "┌" + Repeat("─", 33) + "┐");
    EXPECT_EQ(snap.Text(41, 43, 35), "└" + Repeat("─", 33) + "┘");
    for (int row = 39; row <= 42; ++row) {
        EXPECT_EQ(snap.Text(41, row, 1), "│") << "row " << row;
        EXPECT_EQ(snap.Text(75, row, 1), "│") << "row " << row;
    }
    // The ground left of the boxes.
    EXPECT_EQ(snap.Text(5, 38, 1), "░");
    EXPECT_EQ(snap.Text(5, 46, 1), "░");
}

inline void ExpectMainScreenColors(const TextSnapshot& snap, bool color) {
    const MainScreenColors m = ColorsOf(color);
    std::string row1 = Repeat(m.bar, 80);
    for (int column : {3, 11, 19, 75}) {
        row1.replace(static_cast<std::size_t>(column - 1) * 2, 2, m.hot);
    }
    EXPECT_EQ(snap.attrs[0], row1);
    EXPECT_EQ(snap.attrs[1], Repeat(m.bar, 80));
    EXPECT_EQ(snap.attrs[48], Repeat(m.bar, 80));
    EXPECT_EQ(snap.attrs[49], Repeat(m.bar, 3) + m.hot + Repeat(m.bar, 76));
    EXPECT_EQ(snap.attrs[27], m.bar + Repeat(m.pattern, 77) + m.bar + m.bar);
    EXPECT_EQ(snap.attrs[47], m.bar + Repeat(m.pattern, 77) + m.bar + m.bar);
    for (int row = 8; row <= 27; ++row) {
        EXPECT_EQ(Attrs(snap, 26, row, 32), Repeat(m.emblem, 32)) << "row " << row;
        EXPECT_EQ(Attrs(snap, 2, row, 24), Repeat(m.pattern, 24)) << "row " << row;
    }
    for (int row = 29; row <= 47; ++row) {
        EXPECT_EQ(Attrs(snap, 4, row, 74), Repeat(m.title, 74)) << "row " << row;
        EXPECT_EQ(Attrs(snap, 2, row, 2), Repeat(m.pattern, 2)) << "row " << row;
        EXPECT_EQ(Attrs(snap, 78, row, 3), m.pattern + m.bar + m.bar) << "row " << row;
    }
}

// The whole main screen as the idle loop shows it.
inline void ExpectMainScreen(const TextSnapshot& snap, bool color) {
    ExpectMainScreenFrame(snap);
    ExpectTitlePicture(snap);
    ExpectMainScreenColors(snap, color);
}

}  // namespace e2e
