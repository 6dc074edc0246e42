// Drawing on a report page: text in the report's font (DejaVu Sans, from
// fontconfig), aligned at a point, and numbers in the report's decimal mark.
// Lengths are PDF points; y grows downwards, as on paper.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <string_view>

namespace report {

inline constexpr double kPageWidth = 595.276;  // A4, 210 mm
inline constexpr double kPageHeight = 841.89;  // A4, 297 mm
inline constexpr double kMargin = 56.0;        // about 2 cm

enum class Align : std::uint8_t { Left, Right, Centre };

struct Page {
    cairo_t* cr = nullptr;
    bool germanNumbers = false;
};

// Sets the font: size in points, bold or not.
void UseFont(const Page& page, double size, bool bold = false);
// Draws UTF-8 text with its baseline at y, aligned at x; returns its width.
double Text(const Page& page, double x, double y, std::string_view text, Align align = Align::Left);
[[nodiscard]] double TextWidth(const Page& page, std::string_view text);

// The number with that many decimals, in the page's decimal mark.
[[nodiscard]] std::string Number(const Page& page, double value, int decimals);
// The same for a value that may be missing: empty then.
[[nodiscard]] std::string Number(const Page& page, const std::optional<double>& value,
                                 int decimals);
// A text as typed, its decimal points shown in the page's decimal mark.
[[nodiscard]] std::string AsTyped(const Page& page, std::string_view text);

// A thin line, solid or dashed, in grey g (0 black … 1 white).
void Rule(const Page& page, double x1, double y1, double x2, double y2, double width = 0.5,
          double grey = 0.0);

}  // namespace report
