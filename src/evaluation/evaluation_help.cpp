/*
 * Opens a help window in the middle of the graphics screen, waits for one key or click and then
 * puts the covered pixels back. ShowEvaluationHelp drives the steps: it notes the drawing colour
 * and viewport, copies the pixels, draws the window from one of two constant line tables and, once
 * it is closed, writes the copy back. The copy must be taken before the window is drawn, and
 * saving and restoring must walk the same rectangle in the same order.
 */
#include "evaluation/evaluation_help.h"

#include <array>
#include <span>
#include <vector>

#include "platform/box_glyphs.h"
#include "platform/graphics.h"
#include "platform/help_window.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace evaluation {

namespace {

using namespace platform::glyph;

constexpr int kGlyph = 8;
constexpr int kWidth = platform::kHelpWidth * kGlyph;
constexpr int kHeight = platform::kHelpHeight * kGlyph;
// Centred on the 640 x 480 screen.
constexpr int kLeft = (640 - kWidth) / 2;
constexpr int kTop = (480 - kHeight) / 2;

// Pixel value 0 shows the background colour, so Mono writes in Blue, not Black.
constexpr int kColorText = 14, kColorFill = 5;
constexpr int kMonoText = 1, kMonoFill = 7;

// Every description starts in column 18, as in the editor's help.
constexpr std::array<platform::HelpLine, 15> kCourseLines = {{
    {20, 2, 0, "Hilfe"},
    {19, 3, 0, "======="},
    {4, 4, 0, "Folgende Tasten sind möglich:"},
    {7, 5, kArrowRight, "          Cursor einen Schritt nach rechts"},
    {7, 6, kArrowLeft, "          Cursor einen Schritt nach links"},
    {5, 7, 0, "<Bild"},
    {10, 7, kArrowUp, ">      Cursor 5 Schritte nach rechts"},
    {5, 8, 0, "<Bild"},
    {10, 8, kArrowDown, ">      Cursor 5 Schritte nach links"},
    {5, 9, 0, "<g>          Werte: Pixel oder Tabelle"},
    {5, 10, 0, "<r>          Bericht als PDF"},
    {5, 11, 0, "<Strg>+<D>   Ausdruck des Bildschirms"},
    {5, 12, 0, "<t>          zurück zur Tabelle"},
    {5, 13, 0, "<Esc>        zurück zum Menü"},
    {5, 14, 0, "Maus, Rad    Cursor setzen, 1 Schritt"},
}};
constexpr std::array<platform::HelpLine, 7> kXyLines = {{
    {20, 2, 0, "Hilfe"},
    {19, 3, 0, "======="},
    {4, 4, 0, "Folgende Tasten sind möglich:"},
    {5, 6, 0, "<Strg>+<D>   Ausdruck des Bildschirms"},
    {5, 7, 0, "<r>          Bericht als PDF"},
    {5, 8, 0, "<t>          zurück zur Tabelle"},
    {5, 9, 0, "<Esc>        zurück zum Menü"},
}};

// The two tables differ in length, so the caller gets a span; it stays valid after the return
// because both arrays are constants at namespace scope.
std::span<const platform::HelpLine> LinesFor(HelpScreen screen) {
    if (screen == HelpScreen::Course) {
        return kCourseLines;
    }
    return kXyLines;
}

// The pixels under the window, as GetPixel gives them.
std::vector<std::uint8_t> SaveArea() {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(kWidth * kHeight));
    for (int y = kTop; y < kTop + kHeight; ++y) {
        for (int x = kLeft; x < kLeft + kWidth; ++x) {
            pixels.push_back(static_cast<std::uint8_t>(platform::GetPixel(x, y)));
        }
    }
    return pixels;
}

void RestoreArea(const std::vector<std::uint8_t>& pixels) {
    // No coordinates are stored with the pixels: entry i belongs to row i / kWidth and column i %
    // kWidth of the window, so the copy must hold kWidth * kHeight entries.
    std::size_t i = 0;
    for (int y = kTop; y < kTop + kHeight; ++y) {
        for (int x = kLeft; x < kLeft + kWidth; ++x) {
            platform::PutPixel(x, y, pixels[i++]);
        }
    }
}

void DrawWindow(const std::uint8_t& colorMode, HelpScreen screen) {
    platform::SetFillStyle(1, colorMode != 0 ? kColorFill : kMonoFill);
    // Both corners belong to the bar, hence the - 1: it covers just the rectangle that SaveArea
    // copied, and a larger one would leave traces after the restore.
    platform::Bar(kLeft, kTop, kLeft + kWidth - 1, kTop + kHeight - 1);
    platform::SetColor(colorMode != 0 ? kColorText : kMonoText);
    const platform::HelpRows rows = platform::HelpWindowRows(LinesFor(screen));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        platform::OutTextXY(kLeft, kTop + static_cast<int>(row) * kGlyph, rows[row]);
    }
}

// The key is used up whole: an extended key's scan code would act on the
// screen in the next pass.
void TakeClosingKey() {
    // True ends the wait without a key to fetch, so ReadKey is not called; it would wait for a
    // further key.
    if (platform::AwaitKeyOrClick()) {
        return;
    }
    if (platform::ReadKey() == 0) {
        static_cast<void>(platform::ReadKey());
    }
}

}  // namespace

void ShowEvaluationHelp(const std::uint8_t& colorMode, HelpScreen screen) {
    platform::ViewPortType view;
    platform::GetViewSettings(view);
    const int color = platform::GetColor();
    // kLeft and kTop count from the corner of the whole screen, so a smaller viewport set by the
    // caller would shift or clip the window.
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), 1);

    const std::vector<std::uint8_t> below = SaveArea();
    DrawWindow(colorMode, screen);
    TakeClosingKey();
    RestoreArea(below);

    platform::SetColor(color);
    platform::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
}

}  // namespace evaluation
