/*
 * Keeps the main screen's help text as a table of placed lines, has the editor's help window draw
 * it, and holds it on the screen until the user reacts.
 */
#include "shell/main_help.h"

#include <array>

#include "editor/editor_help.h"
#include "platform/box_glyphs.h"
#include "platform/mouse.h"

namespace shell {

namespace {

// Over the middle of the work area.
constexpr int kHelpColumn = 15;
constexpr int kHelpRow = 12;

// Every description starts in column 18, as in the editor's help.
constexpr std::array<platform::HelpLine, 14> kLines = {{
    {20, 2, 0, "Hilfe"},
    {19, 3, 0, "======="},
    {4, 4, 0, "Folgende Tasten sind im Hauptmenü möglich:"},
    {5, 5, 0, "<Alt>+<O>    Option: Color oder Mono"},
    {5, 6, 0, "<Alt>+<T>    Tabelle öffnen oder anlegen"},
    {5, 7, 0, "<Alt>+<A>    Auswertung der Tabelle"},
    {5, 8, 0, "<Alt>+<I>    Information zum Programm"},
    {5, 9, 0, "<Alt>+<X>    Programm beenden"},
    {7, 10, platform::glyph::kArrowUp, ""},
    {8, 10, platform::glyph::kArrowDown, "         Auswahl im Menü"},
    {5, 11, 0, "<Enter>      Menüpunkt wählen"},
    {5, 12, 0, "<Esc>        Menü schließen"},
    {5, 13, 0, "Maus         Klick auf Titel oder Menüpunkt"},
    {5, 14, 0, "Mausrad      Auswahl im Menü"},
}};

}  // namespace

void ShowMainHelp(const std::uint8_t& colorMode) {
    editor::DrawHelpWindow(colorMode, kHelpColumn, kHelpRow, kLines);
    // The result, key or click, does not matter here, since both close the window. A key is
    // deliberately not read: TakeCommand finds it still waiting, so Alt-T pressed over the help
    // opens the table menu directly.
    static_cast<void>(platform::AwaitKeyOrClick());
}

}  // namespace shell
