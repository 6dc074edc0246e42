/*
 * Text is walked one UTF-8 sequence at a time: a sequence that decodes to an ordinary character is
 * copied whole, while control characters and undecodable bytes turn into escapes. The decoder
 * signals failure with length 0, and the walk then moves on by one byte, so it always ends and
 * picks up the next valid sequence. Messages for standard error take the same path before the line
 * end is added, so a newline inside one shows as \x0a.
 */
#include "platform/message_text.h"

#include <cstdint>
#include <cstdio>

namespace platform {

namespace {

void AppendEscaped(std::uint8_t byte, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

// The length of the valid UTF-8 sequence at text[at] (1 to 4) and its code
// point, or 0 when the bytes there are no valid sequence.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        // The smallest code point that needs this length. Anything below it is an overlong form,
        // such as C0 80 for NUL, and is refused after decoding.
        minimum = 0x80;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past a sequence cut off by the end.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Six bits per following byte: C3 A9 gives 3 * 64 + 41 = 233.
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) {
        return 0;
    }
    return length;
}

bool IsControl(std::uint32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8Sequence(text, at, codePoint);
        if (length == 0 || IsControl(codePoint)) {
            // A C1 control escapes each of its two bytes, as an invalid byte would.
            const std::size_t bytes = length == 0 ? 1 : length;
            for (std::size_t i = 0; i < bytes; ++i) {
                AppendEscaped(static_cast<std::uint8_t>(text[at + i]), out);
            }
            at += bytes;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

void ReportProblem(std::string_view message) {
    const std::string line = "fermentalyskopie: " + Printable(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace platform
