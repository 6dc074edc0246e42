#include "cp437/cp437.h"

#include <array>
#include <cstddef>
#include <utility>

namespace cp437 {

namespace {

// Code page 437 as the screen shows it. The control codes 1..31 and 127 have
// glyphs of their own on the screen; 0 shows as a blank, 255 is the
// no-break space.
// clang-format off
constexpr std::array<char32_t, 256> kCp437 = {
    /* 0x00 */ U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    /* 0x10 */ U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    /* 0x20 */ U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    /* 0x30 */ U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    /* 0x40 */ U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    /* 0x50 */ U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    /* 0x60 */ U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    /* 0x70 */ U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    /* 0x80 */ U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    /* 0x90 */ U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    /* 0xA0 */ U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    /* 0xB0 */ U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    /* 0xC0 */ U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    /* 0xD0 */ U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    /* 0xE0 */ U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    /* 0xF0 */ U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

// Look-alikes people type for a few of the Greek letters of the chart.
struct Alias {
    char32_t unicode;
    std::uint8_t cp437;
};
constexpr std::array<Alias, 3> kAliases = {{
    {U'\u03B2', 225},  // Greek beta for the sharp s
    {U'\u03BC', 230},  // Greek mu for the micro sign
    {U'\u2126', 234},  // ohm sign for Omega
}};

void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 character at pos. On success returns the number of bytes
// used; on a malformed sequence (overlong, surrogate, truncated, out of range)
// returns 0.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp) {
    const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byteAt(pos);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = byteAt(pos + i);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    cp = value;
    return length;
}

}  // namespace

char32_t ToUnicode(std::uint8_t ch) {
    // 255 is a no-break space in the chart, but the screen shows it as a blank.
    return ch == 255 ? U' ' : kCp437[ch];
}

bool FromUnicode(char32_t cp, std::uint8_t& out) {
    // Plain ASCII and the control codes stand for themselves, so that a text
    // like "\x1b" or "\r\n" keeps its meaning.
    if (cp < 0x80) {
        out = static_cast<std::uint8_t>(cp);
        return true;
    }
    for (std::size_t i = 128; i < kCp437.size(); ++i) {
        if (kCp437[i] == cp) {
            out = static_cast<std::uint8_t>(i);
            return true;
        }
    }
    for (std::size_t i = 1; i < 32; ++i) {
        if (kCp437[i] == cp) {
            out = static_cast<std::uint8_t>(i);
            return true;
        }
    }
    if (cp == kCp437[127]) {
        out = 127;
        return true;
    }
    for (const Alias& alias : kAliases) {
        if (alias.unicode == cp) {
            out = alias.cp437;
            return true;
        }
    }
    return false;
}

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        AppendUtf8(ToUnicode(static_cast<std::uint8_t>(c)), out);
    }
    return out;
}

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const std::size_t used = DecodeUtf8(utf8, pos, cp);
        std::uint8_t ch = '?';
        if (used == 0) {
            pos += 1;  // skip one bad byte and go on
        } else {
            pos += used;
            if (!FromUnicode(cp, ch)) {
                ch = '?';
            }
        }
        out.push_back(static_cast<char>(ch));
    }
    return out;
}

bool FromUtf8Strict(std::string_view utf8, std::string& out) {
    std::string result;
    result.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const std::size_t used = DecodeUtf8(utf8, pos, cp);
        std::uint8_t ch = 0;
        if (used == 0 || !FromUnicode(cp, ch)) {
            return false;
        }
        pos += used;
        result.push_back(static_cast<char>(ch));
    }
    out = std::move(result);
    return true;
}

}  // namespace cp437
