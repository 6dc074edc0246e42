// The window's title: the program, the table that is open and the screen, so
// that a user among many windows sees where the program stands.
#pragma once

#include <string>
#include <string_view>

#include "shell/app_state.h"

namespace shell {

inline constexpr std::string_view kMainScreenTitle = "Hauptmenü";
inline constexpr std::string_view kEditorTitle = "Tabelle";

// "Fermentalyskopie — versuch.hfe — Tabelle": the file's own name when a
// table file is chosen, then the screen's name (UTF-8). Without a table the
// name is left out.
[[nodiscard]] std::string WindowTitleText(const AppState& app, std::string_view screen);

// Sets the title for a screen: "Hauptmenü", "Tabelle", "Hefegärung" or
// "xy-Darstellung".
void ShowWindowTitle(const AppState& app, std::string_view screen);

}  // namespace shell
