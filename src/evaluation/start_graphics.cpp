#include "evaluation/start_graphics.h"

#include <array>
#include <cstdio>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/text_screen.h"

namespace evaluation {

namespace {

constexpr std::array kFonts{platform::StrokedFont::Gothic, platform::StrokedFont::SansSerif,
                            platform::StrokedFont::Small, platform::StrokedFont::Triplex};

// The one fatal stop of the program. The text screen is still showing, so the
// message goes there; standard error gets it too, for when nobody sees the screen.
[[noreturn]] void GraphicsFailure() {
    platform::Write("Graphikfehler\r\n");
    std::fputs("Graphikfehler\n", stderr);
    std::fflush(stderr);
    platform::Terminate(1);
}

}  // namespace

void StartGraphics() {
    if (platform::RegisterBGIdriver() < 0) {
        GraphicsFailure();
    }
    for (const platform::StrokedFont font : kFonts) {
        if (platform::RegisterBGIfont(font) < 0) {
            GraphicsFailure();
        }
    }
    // Without a 640 x 480 screen nothing of the evaluation could be shown or
    // read back, so this ends the program like a failed registration.
    if (!platform::InitGraph()) {
        GraphicsFailure();
    }
}

}  // namespace evaluation
