#include "app/window_start.h"

#ifdef FERMENT_WITH_SDL
#include "platform/window_sdl.h"
#endif

namespace app {

bool StartWindowFrontEnd(std::string& errorText) {
#ifdef FERMENT_WITH_SDL
    return platform::StartWindow(errorText);
#else
    errorText = "this build has no window; run a key script with --play SCRIPT";
    return false;
#endif
}

}  // namespace app
