// The sheet printout as text a person can open: the code page 437 bytes that
// went to the printer, as UTF-8 with Unix line ends.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Decodes a printout. CR LF, and a CR or LF on its own, end a line ("\n");
// a form feed stays "\f" and a tab "\t". Every other byte becomes its
// character as the screen shows it (the frame's box characters, umlauts,
// and the glyphs of the other control codes, 0 and 255 as a blank).
[[nodiscard]] std::string TextFromPrintout(std::string_view printout);

}  // namespace platform
