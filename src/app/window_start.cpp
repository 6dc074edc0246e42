#include "app/window_start.h"

#include "i18n/messages.h"
#include "platform/program_module.h"

namespace app {

bool StartWindowFrontEnd(std::string& errorText) {
#ifdef FERMENT_WITH_SDL
    // Loaded here, and kept for the rest of the run, so that a scripted run
    // never loads SDL at all.
    using StartWindow = bool (*)(std::string&);
    std::string why;
    auto start = reinterpret_cast<StartWindow>(
        platform::ProgramModuleSymbol("fermentalyskopie-window", "FermentStartWindow", why));
    if (start == nullptr) {
        errorText = i18n::Format(
            i18n::Tr("the window cannot be opened ({}); without a display the program runs "
                     "with --play SCRIPT"),
            {why});
        return false;
    }
    return start(errorText);
#else
    errorText = i18n::Tr("this build has no window; run a key script with --play SCRIPT");
    return false;
#endif
}

}  // namespace app
