// A text of the report's head broken into lines that fit a width, in the
// page's current font: at blanks, and inside a word only when the word alone
// is wider than the line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "report/pdf/page.h"

namespace report {

struct LineWidths {
    double first = 0.0;  // the first line's, which may share its line with other text
    double rest = 0.0;   // every further line's
};

// The lines of the UTF-8 text, at most maxLines of them; when it needs more,
// the last one ends in "…". A text that fits the first line comes back as it
// is, blanks and all.
[[nodiscard]] std::vector<std::string> TextLines(const Page& page, std::string_view text,
                                                 const LineWidths& widths, std::size_t maxLines);

}  // namespace report
