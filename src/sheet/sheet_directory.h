// Finding sheet files: the directory search behind the file list, and the way
// from a name as the program holds it (code page 437, perhaps padded, perhaps
// in other letter case) to the real file on disk, whose name is UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sheet {

// One entry the directory search found.
struct SheetFileEntry {
    std::string ListName;  // code page 437, exactly 8 characters, as the file list shows it
    std::string DiskName;  // the entry's real name in its folder (UTF-8)
};

// The entries of folder whose names match pattern (such as "*.hfe") without
// regard to letter case, files and folders alike, sorted by name without
// regard to case; at most maxCount of them (the first ones in that order).
[[nodiscard]] std::vector<SheetFileEntry> FindSheetFiles(const std::string& folder,
                                                         std::string_view pattern,
                                                         std::size_t maxCount);

// The list name of a file: its name without the extension, in code page 437,
// padded with blanks or cut to 8 characters. A "." inside the name shows as
// the middle dot, so that the name's first "." is always its extension's.
// Control codes show as "?".
[[nodiscard]] std::string ListNameOf(std::string_view diskName);

// "*" and "?" wildcards; letters match without regard to case (ASCII and the
// Latin-1 letters such as umlauts).
[[nodiscard]] bool MatchesPattern(std::string_view name, std::string_view pattern);

// The file to open for a name with extension as the program holds it (code
// page 437): the blanks in front of its first "." dropped, in UTF-8, and when
// an entry of that name exists in its folder without regard to letter case,
// that entry's real name. Relative to folder, as the name was. Empty when the
// name before the "." is blanks alone.
[[nodiscard]] std::string DiskPathForName(std::string_view nameCp437,
                                          const std::string& folder = ".");

}  // namespace sheet
