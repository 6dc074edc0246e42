#include "app/window_start.h"

#include "i18n/messages.h"

#ifdef FERMENT_WITH_SDL
#include <dlfcn.h>

#include <string>

#include "app/program_folder.h"
#endif

namespace app {

#ifdef FERMENT_WITH_SDL
namespace {

// The window module lies in lib/fermentalyskopie beside the program's own
// folder (bin/), so that any install prefix works.
std::string WindowModulePath() {
    return ProgramFolder() + "/../lib/fermentalyskopie/fermentalyskopie-window.so";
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
        errorText = i18n::Format(
            i18n::Tr("the window cannot be opened ({}); without a display the program runs "
                     "with --play SCRIPT"),
            {dlerror()});
        return false;
    }
    return start(errorText);
#else
    errorText = i18n::Tr("this build has no window; run a key script with --play SCRIPT");
    return false;
#endif
}

}  // namespace app
