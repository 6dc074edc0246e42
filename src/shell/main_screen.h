// The main screen: the menu bar with its frame, the shaded background with the
// emblem, and the title picture.
#pragma once

#include <cstdint>
#include <string>

#include "shell/dialogs.h"

namespace shell {

// The menu bar titles "Option ", "Tabelle", "Auswertung" at 1..3.
[[nodiscard]] const TextTable& MenuTitles();

void MenuBar(const TextTable& titles, int count, const std::uint8_t& colorMode);
void DrawBackground(const std::uint8_t& colorMode);
void TitleScreen(const std::uint8_t& colorMode);
// MenuBar with the three MenuTitles, then TitleScreen: the full redraw.
void DrawMainScreen(const std::uint8_t& colorMode);

// What a click on the main screen's cell (screen column, row) stands for: the
// scan code of the Alt key of the title there (24 Option, 20 Tabelle,
// 30 Auswertung, 23 Info, 45 Exit, each from its leading blank to its end),
// or 0 where no title is.
[[nodiscard]] std::uint8_t TitleCommandAt(int column, int row);

}  // namespace shell
