#include "evaluation/screen_hardcopy.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "evaluation/hardcopy_stripe.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/printer.h"

namespace evaluation {

namespace {

// One stripe's bytes: the margin, the bit-image header, the column bytes and
// CR LF, handed to the printer at once.
void PrintStripe(std::string& stripe, int top, int maxX, int maxY) {
    const int columns = maxX + 1;
    stripe.assign(kStripeMargin);
    stripe += BitImageHeader(columns);
    const std::size_t first = stripe.size();
    stripe.resize(first + static_cast<std::size_t>(columns));
    // The viewport is the whole screen meanwhile, so GetPixel(x, y) is the
    // stored pixel itself: read straight from the screen.
    StripeColumnBytes(platform::GraphPixels(), platform::kGraphWidth, top, maxY, columns,
                      reinterpret_cast<std::uint8_t*>(stripe.data() + first));
    stripe += kStripeEnd;
    platform::PrintBytes(stripe);
}

}  // namespace

void ScreenHardcopy() {
    platform::ViewPortType saved;
    platform::GetViewSettings(saved);
    const int maxY = platform::GetMaxY();
    const int maxX = platform::GetMaxX();
    // Pixel coordinates are screen coordinates from here on.
    platform::SetViewPort(0, 0, maxX, maxY, 1);

    platform::BeginPrintJob(platform::PrintJobKind::BitImage);
    platform::PrintBytes(kHardcopyStart);
    std::string stripe;
    for (int top = 0; top < maxY; top += kStripeRows) {
        PrintStripe(stripe, top, maxX, maxY);
        if (platform::KeyPressed()) {
            // One byte only: an extended key's scan code stays for the caller.
            // The mouse stops it as well, and is used up.
            platform::MouseEvent event;
            if (!platform::TakeMouse(event)) {
                static_cast<void>(platform::ReadKey());
            }
            break;
        }
    }
    // The hardcopy tells no printer state; a job that went nowhere is told
    // on standard error by the printer itself.
    static_cast<void>(platform::EndPrintJob());

    platform::SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
}

}  // namespace evaluation
