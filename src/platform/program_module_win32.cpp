// The program's folder and its modules on Windows: NAME.dll beside the
// program's own .exe, as Windows programs keep their DLLs, loaded by its
// full name so that no DLL of that name elsewhere on the search path is
// taken instead.
#include <windows.h>

#include <string>
#include <vector>

#include "files/handle_win32.h"
#include "files/utf16.h"
#include "platform/program_module.h"

namespace platform {

std::string ProgramFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return ".";
        }
        if (length < path.size()) {
            const std::wstring self(path.data(), length);
            const std::size_t slash = self.find_last_of(L"\\/");
            return slash == std::wstring::npos ? std::string(".")
                                               : files::Utf8FromUtf16(self.substr(0, slash));
        }
        path.resize(path.size() * 2);
    }
}

void* ProgramModuleSymbol(const char* module, const char* symbol, std::string& why) {
    const std::string path = ProgramFolder() + "\\" + module + ".dll";
    // LoadLibrary hands back the same module when it is loaded already; its
    // own DLLs are looked for in its folder first.
    HMODULE handle = ::LoadLibraryExW(files::Utf16FromUtf8(path).c_str(), nullptr,
                                      LOAD_WITH_ALTERED_SEARCH_PATH);
    if (handle == nullptr) {
        why = files::ErrorText(path + ": cannot be loaded", ::GetLastError());
        return nullptr;
    }
    void* address = reinterpret_cast<void*>(::GetProcAddress(handle, symbol));
    if (address == nullptr) {
        why = path + ": " + symbol + " not found";
    }
    return address;
}

}  // namespace platform
