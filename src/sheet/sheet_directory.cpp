/*
 * Translates between the UTF-8 names in a folder and the short code page 437 names the program
 * shows. FindSheetFiles goes from disk to list: it filters the folder's names by pattern, sorts
 * them and pairs each one kept with its list name. DiskPathForName goes the other way, from a
 * padded name to the entry it means. Both compare names through FoldCase, so a change there shifts
 * what the list finds and what a name opens alike. No state is kept here between calls.
 */
#include "sheet/sheet_directory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "cp437/cp437.h"
#include "files/files.h"
#include "sheet/folder_names.h"

namespace sheet {

namespace {

inline constexpr std::size_t kListNameLength = 8;

// Lower case for ASCII letters and for the Latin-1 capitals U+00C0..U+00DE
// (except the multiplication sign), working on the UTF-8 bytes directly.
[[nodiscard]] std::string FoldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte >= 'A' && byte <= 'Z') {
            out.push_back(static_cast<char>(byte + 32));
        } else if (byte == 0xC3 && i + 1 < text.size()) {
            // The capitals' second bytes 0x80..0x9E lie 0x20 below their small letters: C3 84 (Ä)
            // becomes C3 A4 (ä). 0x9F is the sharp s, already small, and 0x97 the multiplication
            // sign. Both bytes are consumed here, so the second is not looked at again as a
            // character.
            const auto next = static_cast<std::uint8_t>(text[i + 1]);
            const bool capital = next >= 0x80 && next <= 0x9E && next != 0x97;
            out.push_back(text[i]);
            out.push_back(static_cast<char>(capital ? next + 0x20 : next));
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Sorting key: case folded, and the German umlauts and sharp s sorted with
// their base letters, as a German reader looks them up.
[[nodiscard]] std::string SortKey(std::string_view name) {
    // Folding first means that only the small umlauts need testing below. The key is for order
    // alone: "Bär" and "Bar" both give "bar", yet they are different files.
    const std::string folded = FoldCase(name);
    std::string key;
    key.reserve(folded.size());
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (static_cast<std::uint8_t>(folded[i]) == 0xC3 && i + 1 < folded.size()) {
            const auto next = static_cast<std::uint8_t>(folded[i + 1]);
            const char* base = next == 0xA4   ? "a"
                               : next == 0xB6 ? "o"
                               : next == 0xBC ? "u"
                               : next == 0x9F ? "ss"
                                              : nullptr;
            if (base != nullptr) {
                key.append(base);
                ++i;
                continue;
            }
        }
        key.push_back(folded[i]);
    }
    return key;
}

// Compares byte by byte with regard to case, so callers fold both sides first. Instead of
// recursing it remembers the latest star and returns there on a mismatch, letting that star take
// one more byte. With "a1.hfe" and "*.hfe" the star takes "a", then "1", and ".hfe" matches the
// rest.
[[nodiscard]] bool GlobMatch(std::string_view name, std::string_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over at the end may stand for nothing, so "ab" fits "ab*".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    return GlobMatch(FoldCase(name), FoldCase(pattern));
}

std::string ListNameOf(std::string_view diskName) {
    const std::size_t dot = diskName.rfind('.');
    // Cut at the last point, so "a.b.hfe" has the stem "a.b"; its inner point is replaced below.
    const std::string_view stem =
        dot == std::string_view::npos ? diskName : diskName.substr(0, dot);
    std::string name = cp437::FromUtf8(stem);
    const std::string middleDot = cp437::FromUtf8("·");
    for (char& ch : name) {
        const auto byte = static_cast<std::uint8_t>(ch);
        if (ch == '.') {
            ch = middleDot[0];
        } else if (byte < 32 || byte == 127) {
            ch = '?';
        }
    }
    // Done after the conversion, when a character is one byte, so 8 counts characters. Long names
    // can become equal here: "messung-01" and "messung-02" both show as "messung-", which is why
    // an entry carries its DiskName as well.
    name.resize(kListNameLength, ' ');
    return name;
}

std::vector<SheetFileEntry> FindSheetFiles(const std::string& folder, std::string_view pattern,
                                           std::size_t maxCount) {
    // Each name's key is built once, and only the first maxCount in order are
    // sorted: a folder of many thousand files stays n log n.
    struct Candidate {
        std::string Key;
        std::string DiskName;
    };
    const std::string foldedPattern = FoldCase(pattern);
    std::vector<Candidate> found;
    for (std::string& name : FolderNames(folder)) {
        if (GlobMatch(FoldCase(name), foldedPattern)) {
            std::string key = SortKey(name);
            found.push_back({std::move(key), std::move(name)});
        }
    }
    const auto before = [](const Candidate& a, const Candidate& b) {
        // Names with equal keys, such as "Bar" and "bar", fall back to their disk names, so their
        // order does not depend on how the folder was read.
        return a.Key != b.Key ? a.Key < b.Key : a.DiskName < b.DiskName;
    };
    // Keeps the middle iterator of partial_sort within the vector when fewer names are found than
    // asked for. Entries from kept onwards are left in no particular order and are not read.
    const std::size_t kept = std::min(maxCount, found.size());
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(),
                      before);
    std::vector<SheetFileEntry> entries;
    entries.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        // The braces evaluate from left to right, so ListNameOf reads the disk name before it is
        // moved away.
        entries.push_back({ListNameOf(found[i].DiskName), std::move(found[i].DiskName)});
    }
    return entries;
}

std::string DiskPathForName(std::string_view nameCp437, const std::string& folder) {
    std::string name(nameCp437);
    // List names are padded to 8 characters; the padding is not part of the
    // file's name. A name of blanks alone names no file.
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
        // Walks back over the padding: in "TEST    .HFE" dot is 8 and start ends at 4, so four
        // blanks go and "TEST.HFE" is left. Blanks inside the name stay.
        std::size_t start = dot;
        while (start > 0 && name[start - 1] == ' ') {
            --start;
        }
        // The test of dot lets a name that begins with its point pass; only blanks before the
        // point give the empty result.
        if (start == 0 && dot > 0) {
            return {};
        }
        name.erase(start, dot - start);
    }
    const std::string path = cp437::ToUtf8(name);

    // Only the last part of the path is matched against the disk; dirPart is returned as it was
    // given, with its slash, so that the match can simply be appended.
    const std::size_t slash = path.rfind('/');
    const std::string dirPart = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    if (leaf.empty()) {
        return path;
    }
    // The folder serves the search alone and is not part of the returned path.
    const std::string searchIn = files::Utf8FromPath(
        files::PathFromUtf8(folder) / files::PathFromUtf8(dirPart.empty() ? "." : dirPart));
    const std::string wanted = FoldCase(leaf);
    std::string match;
    for (const std::string& entry : FolderNames(searchIn)) {
        if (entry == leaf) {
            return path;  // the exact name wins over any other spelling
        }
        // The search goes on after a folded match, since the exact name may still follow. Among
        // several other spellings the lowest in byte order wins, "TEST.hfe" before "Test.hfe",
        // whatever order the entries come in.
        if (FoldCase(entry) == wanted && (match.empty() || entry < match)) {
            match = entry;
        }
    }
    // Without a match the name comes back as converted, so a file that does not exist yet still
    // has a path.
    return match.empty() ? path : dirPart + match;
}

}  // namespace sheet
