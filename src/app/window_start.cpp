#include "app/window_start.h"

#ifdef FERMENT_WITH_SDL
#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <string>
#endif

namespace app {

#ifdef FERMENT_WITH_SDL
namespace {

// The window module lies in lib/fermentalyskopie beside the program's own
// folder (bin/), in the build tree as where it is installed, so that any
// prefix works.
std::string WindowModulePath() {
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    std::string self = length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : "";
    const std::size_t slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) +
           "/../lib/fermentalyskopie/fermentalyskopie-window.so";
}

}  // namespace
#endif

bool StartWindowFrontEnd(std::string& errorText) {
#ifdef FERMENT_WITH_SDL
    // Loaded here, and kept for the rest of the run, so that a scripted run
    // never loads SDL at all.
    void* module = dlopen(WindowModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    using StartWindow = bool (*)(std::string&);
    auto start = module != nullptr
                     ? reinterpret_cast<StartWindow>(dlsym(module, "FermentStartWindow"))
                     : nullptr;
    if (start == nullptr) {
        errorText = std::string("das Fenster lässt sich nicht öffnen (") + dlerror() +
                    "); ohne Bildschirm läuft das Programm mit --play SKRIPT";
        return false;
    }
    return start(errorText);
#else
    errorText = "this build has no window; run a key script with --play SCRIPT";
    return false;
#endif
}

}  // namespace app
