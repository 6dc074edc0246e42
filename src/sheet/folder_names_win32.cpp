/*
 * Lists a folder by searching for everything in it, with the path converted to UTF-16 for the call
 * and each name back to UTF-8.
 */
#include <windows.h>

#include "files/utf16.h"
#include "sheet/folder_names.h"

namespace sheet {

namespace {

struct FindCloser {
    HANDLE find;
    explicit FindCloser(HANDLE handle) : find(handle) {}
    FindCloser(const FindCloser&) = delete;
    FindCloser& operator=(const FindCloser&) = delete;
    ~FindCloser() { ::FindClose(find); }
};

}  // namespace

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::wstring pattern = files::Utf16FromUtf8(folder.empty() ? "." : folder);
    // An empty folder became "." above, since back() needs a character. "C:\data" ends up as
    // "C:\data\*"; "C:/data/" gets no second separator.
    if (pattern.back() != L'\\' && pattern.back() != L'/') {
        pattern += L'\\';
    }
    pattern += L'*';
    // Basic information and large fetches: no short 8.3 names, fewer round
    // trips to a server for a shared folder.
    WIN32_FIND_DATAW entry{};
    const HANDLE find =
        ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                           FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
        return names;
    }
    // Made only after the check, as it must own a valid handle.
    const FindCloser closer(find);
    // The opening call already filled entry, so it is used before the next fetch.
    do {
        const std::wstring_view name(entry.cFileName);
        if (name != L"." && name != L"..") {
            names.push_back(files::Utf8FromUtf16(name));
        }
    } while (::FindNextFileW(find, &entry) != 0);
    return names;
}

}  // namespace sheet
