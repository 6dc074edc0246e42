#include "evaluation/screen_hardcopy.h"

#include <string_view>

#include "evaluation/hardcopy_stripe.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/printer.h"

namespace evaluation {

namespace {

void PrintString(std::string_view text) {
    for (const char c : text) {
        platform::PrintChar(static_cast<std::uint8_t>(c));
    }
}

void PrintStripe(int top, int maxX, int maxY) {
    PrintString(kStripeMargin);
    const int columns = maxX + 1;
    PrintString(BitImageHeader(columns));
    // The viewport is the whole screen meanwhile, so GetPixel(x, y) is the
    // stored pixel itself: read straight from the screen.
    const std::uint8_t* screen = platform::GraphPixels();
    const auto pixel = [screen](int x, int y) {
        return screen[static_cast<std::size_t>(y * platform::kGraphWidth + x)];
    };
    for (int x = 0; x <= maxX; ++x) {
        platform::PrintChar(ColumnByte(x, top, maxY, pixel));
    }
    PrintString(kStripeEnd);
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
    PrintString(kHardcopyStart);
    for (int top = 0; top < maxY; top += kStripeRows) {
        PrintStripe(top, maxX, maxY);
        if (platform::KeyPressed()) {
            // One byte only: an extended key's scan code stays for the caller.
            static_cast<void>(platform::ReadKey());
            break;
        }
    }
    // The hardcopy tells no printer state; a job that went nowhere is told
    // on standard error by the printer itself.
    static_cast<void>(platform::EndPrintJob());

    platform::SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
}

}  // namespace evaluation
