/*
 * Draws text and lines through the page's cairo context and formats numbers for it. The font is
 * state of that context: UseFont sets it, and TextWidth and Text measure and draw in whatever was
 * set last, so it has to be called before them. Both Number overloads leave the decimal mark to
 * AsTyped.
 */
#include "report/pdf/page.h"

#include <cstdio>

namespace report {

void UseFont(const Page& page, double size, bool bold) {
    cairo_select_font_face(page.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(page.cr, size);
}

double TextWidth(const Page& page, std::string_view text) {
    // Cairo wants a null-terminated string, which a string_view does not promise.
    const std::string owned(text);
    cairo_text_extents_t extents{};
    cairo_text_extents(page.cr, owned.c_str(), &extents);
    // The advance rather than the inked width, so blanks at the ends count too.
    return extents.x_advance;
}

double Text(const Page& page, double x, double y, std::string_view text, Align align) {
    const std::string owned(text);
    const double width = TextWidth(page, owned);
    double left = x;
    if (align == Align::Right) {
        left = x - width;
    } else if (align == Align::Centre) {
        left = x - width / 2.0;
    }
    cairo_move_to(page.cr, left, y);
    cairo_show_text(page.cr, owned.c_str());
    return width;
}

std::string Number(const Page& page, double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // -0.04 with one decimal prints as "-0.0" and becomes "0.0"; "-0.5" keeps its sign because of
    // the 5.
    if (text == "-0" || text.rfind("-0.", 0) == 0) {
        // A value that rounds to zero shows no sign.
        bool allZero = true;
        for (const char c : text.substr(1)) {
            allZero = allZero && (c == '0' || c == '.');
        }
        if (allZero) {
            text.erase(0, 1);
        }
    }
    return AsTyped(page, text);
}

std::string Number(const Page& page, const std::optional<double>& value, int decimals) {
    return value ? Number(page, *value, decimals) : std::string();
}

std::string AsTyped(const Page& page, std::string_view text) {
    std::string out(text);
    if (page.germanNumbers) {
        for (char& c : out) {
            if (c == '.') {
                c = ',';
            }
        }
    }
    return out;
}

void Rule(const Page& page, double x1, double y1, double x2, double y2, double width, double grey) {
    // Save and restore keep the grey and the line width from reaching text drawn later.
    cairo_save(page.cr);
    cairo_set_source_rgb(page.cr, grey, grey, grey);
    cairo_set_line_width(page.cr, width);
    cairo_move_to(page.cr, x1, y1);
    cairo_line_to(page.cr, x2, y2);
    cairo_stroke(page.cr);
    cairo_restore(page.cr);
}

}  // namespace report
