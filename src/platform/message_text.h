// Texts for messages on the terminal that hold bytes from outside (a file
// name, a CSV field, a word of a key script): control bytes shown escaped, so
// that a NUL cannot cut a message short and no escape sequence reaches the
// terminal.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with every control character (C0, DEL, and the C1 range) and every
// byte that is not part of valid UTF-8 written as \xNN; all else as it stands.
[[nodiscard]] std::string Printable(std::string_view text);

// Writes "fermentalyskopie: MESSAGE" and a line end to standard error, the
// message made Printable.
void ReportProblem(std::string_view message);

}  // namespace platform
