#include "report/pdf/text_lines.h"

#include <algorithm>

namespace report {

namespace {

constexpr std::string_view kEllipsis = "…";

// The byte after the UTF-8 character that starts at pos.
std::size_t NextCharacter(std::string_view text, std::size_t pos) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) {
        ++pos;
    }
    return pos;
}

// The byte where the UTF-8 character before end starts.
std::size_t PreviousCharacter(std::string_view text, std::size_t end) {
    std::size_t pos = end == 0 ? 0 : end - 1;
    while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) {
        --pos;
    }
    return pos;
}

// The longest start of the word that fits, at least one character, so that
// a line always takes something.
std::size_t FittingPrefix(const Page& page, std::string_view word, double width) {
    std::size_t end = NextCharacter(word, 0);
    while (end < word.size()) {
        const std::size_t next = NextCharacter(word, end);
        if (TextWidth(page, word.substr(0, next)) > width) {
            break;
        }
        end = next;
    }
    return end;
}

// The line, and when the word is wider than any line, as much of it as fits
// after the line (word losing that part): it is broken anyway, so it starts
// where the line stands.
std::string FilledWith(const Page& page, const std::string& line, std::string_view& word,
                       double width, double fullWidth) {
    if (TextWidth(page, word) <= fullWidth) {
        return line;
    }
    const std::string start = line + " ";
    const std::size_t cut = FittingPrefix(page, word, width - TextWidth(page, start));
    std::string filled = start + std::string(word.substr(0, cut));
    if (TextWidth(page, filled) > width) {
        return line;
    }
    word.remove_prefix(cut);
    return filled;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        pos = end;
    }
    return words;
}

// Greedy: each line takes words while they fit.
std::vector<std::string> Wrapped(const Page& page, std::string_view text,
                                 const LineWidths& widths) {
    std::vector<std::string> lines;
    std::string line;
    auto width = [&] { return lines.empty() ? widths.first : widths.rest; };
    for (std::string_view word : Words(text)) {
        while (!word.empty()) {
            const std::string longer =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (TextWidth(page, longer) <= width()) {
                line = longer;
                break;
            }
            if (!line.empty()) {
                lines.push_back(FilledWith(page, line, word, width(), widths.rest));
                line.clear();
                continue;
            }
            const std::size_t cut = FittingPrefix(page, word, width());
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
    }
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// The line shortened until "…" fits after it.
std::string WithEllipsis(const Page& page, std::string line, double width) {
    while (!line.empty() && TextWidth(page, line + std::string(kEllipsis)) > width) {
        line.erase(PreviousCharacter(line, line.size()));
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line + std::string(kEllipsis);
}

}  // namespace

std::vector<std::string> TextLines(const Page& page, std::string_view text,
                                   const LineWidths& widths, std::size_t maxLines) {
    if (TextWidth(page, text) <= widths.first) {
        return {std::string(text)};
    }
    std::vector<std::string> lines = Wrapped(page, text, widths);
    if (maxLines > 0 && lines.size() > maxLines) {
        lines.resize(maxLines);
        lines.back() = WithEllipsis(page, lines.back(), maxLines == 1 ? widths.first : widths.rest);
    }
    return lines;
}

}  // namespace report
