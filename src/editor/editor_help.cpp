#include "editor/editor_help.h"

#include <array>
#include <string_view>

#include "cp437/cp437.h"
#include "editor/editor_colors.h"
#include "platform/box_glyphs.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"

namespace editor {

using namespace platform::glyph;

namespace {

// Window-relative positions inside the 51 x 16 window.
constexpr int kX1 = 25, kY1 = 32, kX2 = 75, kY2 = 47;
constexpr int kFrameRight = 51;
constexpr int kFrameBottom = 15;

struct HelpLine {
    int x;
    int y;
    std::uint8_t arrow;  // 0: none; else written as a glyph before the text
    std::string_view text;
};

// The arrows stand in column 7; every description from row 5 on starts in column 18.
constexpr std::array<HelpLine, 14> kLines = {{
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
}};

void PutGlyphAt(int x, int y, std::uint8_t glyph) {
    platform::GotoXY(x, y);
    platform::WriteChar(glyph);
}

void DrawHelpFrame() {
    for (int x = 1; x <= kFrameRight - 1; ++x) {
        PutGlyphAt(x, 1, kDoubleHorizontal);
        PutGlyphAt(x, kFrameBottom, kDoubleHorizontal);
    }
    for (int y = 2; y <= kFrameBottom; ++y) {
        PutGlyphAt(1, y, kDoubleVertical);
        PutGlyphAt(kFrameRight, y, kDoubleVertical);
    }
    PutGlyphAt(1, 1, kTopLeft);
    PutGlyphAt(1, kFrameBottom, kBottomLeft);
    PutGlyphAt(kFrameRight, 1, kTopRight);
    PutGlyphAt(kFrameRight, kFrameBottom, kBottomRight);
}

}  // namespace

void ShowEditorHelp(const std::uint8_t& colorMode) {
    if (colorMode != 0) {
        platform::TextColor(kYellow);
        platform::TextBackground(kMagenta);
    } else {
        platform::TextColor(kBlack);
        platform::TextBackground(kLightGray);
    }
    platform::Window(kX1, kY1, kX2, kY2);
    platform::ClrScr();
    for (const HelpLine& line : kLines) {
        platform::GotoXY(line.x, line.y);
        if (line.arrow != 0) {
            platform::WriteGlyph(line.arrow);
        }
        platform::Write(cp437::FromUtf8(line.text));
    }
    DrawHelpFrame();
    platform::GotoXY(2, 16);
    platform::Write("<ESC> Hilfe beenden");
    platform::GotoXY(1, 1);
    while (!platform::KeyPressed()) {
    }
}

}  // namespace editor
