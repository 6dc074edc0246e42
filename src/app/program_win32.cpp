#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "app/program_system.h"
#include "files/utf16.h"

namespace app {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (words == nullptr) {
        return {argv, argv + argc};
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(files::Utf8FromUtf16(words[i]));
    }
    ::LocalFree(words);
    return arguments;
}

void ConnectConsole() {
    // What the program writes is the same bytes on every system: a CSV on
    // standard output keeps its CRLF lines, a message its LF.
    (void)::_setmode(::_fileno(stdout), _O_BINARY);
    (void)::_setmode(::_fileno(stderr), _O_BINARY);
    (void)::_setmode(::_fileno(stdin), _O_BINARY);
    // Redirected output (a file, a pipe) already has its handles.
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
    const bool outMissing = out == nullptr || out == INVALID_HANDLE_VALUE;
    const bool errMissing = err == nullptr || err == INVALID_HANDLE_VALUE;
    if ((!outMissing && !errMissing) || ::AttachConsole(ATTACH_PARENT_PROCESS) == 0) {
        return;
    }
    // The console shows UTF-8 as it is, like a terminal elsewhere.
    ::SetConsoleOutputCP(CP_UTF8);
    if (outMissing && std::freopen("CONOUT$", "wb", stdout) != nullptr) {
        (void)::_setmode(::_fileno(stdout), _O_BINARY);
    }
    if (errMissing && std::freopen("CONOUT$", "wb", stderr) != nullptr) {
        (void)::_setmode(::_fileno(stderr), _O_BINARY);
    }
}

}  // namespace app
