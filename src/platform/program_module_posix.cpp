/*
 * Finds the running program's folder through /proc and loads modules by a path relative to it, so
 * the installed tree can be moved as a whole.
 */
#include "platform/program_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

#include "i18n/messages.h"

namespace platform {

std::string ProgramFolder() {
    std::array<char, 4096> path{};
    // readlink adds no closing null, so the length it returns bounds the string. A failure gives
    // -1 and ends as the folder ".".
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    const std::string self =
        length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : "";
    const std::size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string(".") : self.substr(0, slash);
}

void* ProgramModuleSymbol(const char* module, const char* symbol, std::string& why) {
    const std::string path = ProgramFolder() + "/../lib/fermentalyskopie/" + module + ".so";
    // dlopen hands back the same handle for a module already loaded.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The handle is not closed here, so the address stays valid after the return.
    void* address = handle != nullptr ? dlsym(handle, symbol) : nullptr;
    if (address == nullptr) {
        // dlerror covers a failed load as well as a missing symbol; it is null when the symbol
        // exists but its address is null.
        const char* error = dlerror();
        why = error != nullptr ? std::string(error)
                               : i18n::Format(i18n::Tr("{}: {} not found"), {path, symbol});
    }
    return address;
}

}  // namespace platform
