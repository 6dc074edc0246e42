#include "editor/editor_help.h"

#include <array>

#include "cp437/cp437.h"
#include "editor/editor_colors.h"
#include "platform/box_glyphs.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"

namespace editor {

using namespace platform::glyph;

namespace {

constexpr int kX1 = 25, kY1 = 32;

// The arrows stand in column 7; every description from row 5 on starts in column 18.
// Below the frame, beside the closing key, the evaluation's key for the
// values from the table, where students look for keys.
constexpr std::array<platform::HelpLine, 14> kLines = {{
    {20, 2, 0, "Hilfe"},
    {19, 3, 0, "======="},
    {4, 4, 0, "Folgende Editierfunktionen sind möglich:"},
    {7, 5, kArrowLeft, "          Cursor ein Zeichen nach links"},
    {7, 6, kArrowRight, "          Cursor ein Zeichen nach rechts"},
    {7, 7, kArrowUp, "          Cursor eine Zeile nach oben"},
    {7, 8, kArrowDown, "          Cursor eine Zeile nach unten"},
    {5, 9, 0, "<Tab>        Cursor eine Spalte nach rechts"},
    {5, 10, 0, "<Shft>+<Tab> Cursor eine Spalte nach links"},
    {5, 11, 0, "<Pos1>       Cursor an Zahlenanfang"},
    {5, 12, 0, "<Ende>       Cursor an Zahlenende"},
    {5, 13, 0, "<Entf>       Löscht Zeichen an Cursorposition"},
    {5, 14, 0, "<Strg>+<D>   Ausdruck der Tabelle"},
    {22, 16, 0, "Auswertung: <g> Pixel/Tabelle"},
}};

}  // namespace

void DrawHelpWindow(const std::uint8_t& colorMode, int x1, int y1,
                    std::span<const platform::HelpLine> lines) {
    if (colorMode != 0) {
        platform::TextColor(kYellow);
        platform::TextBackground(kMagenta);
    } else {
        platform::TextColor(kBlack);
        platform::TextBackground(kLightGray);
    }
    platform::Window(x1, y1, x1 + platform::kHelpWidth - 1, y1 + platform::kHelpHeight - 1);
    platform::ClrScr();
    // Cell by cell, blanks left to the cleared window: writing the window's
    // last cell would scroll it.
    const platform::HelpRows rows = platform::HelpWindowRows(lines);
    for (int y = 1; y <= platform::kHelpHeight; ++y) {
        const std::string& row = rows[static_cast<std::size_t>(y - 1)];
        for (int x = 1; x <= platform::kHelpWidth; ++x) {
            const auto ch = static_cast<std::uint8_t>(row[static_cast<std::size_t>(x - 1)]);
            if (ch != ' ') {
                platform::GotoXY(x, y);
                platform::WriteGlyph(ch);
            }
        }
    }
    platform::GotoXY(1, 1);
}

void ShowEditorHelp(const std::uint8_t& colorMode) {
    DrawHelpWindow(colorMode, kX1, kY1, kLines);
    // A key stays waiting for the editor; a click only closes the help.
    static_cast<void>(platform::AwaitKeyOrClick());
}

}  // namespace editor
