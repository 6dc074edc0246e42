#include "platform/device.h"

namespace platform::detail {

namespace {

// The screen the program finds at start: blanks in LightGray on Black.
bool StartScreen(Device& device) {
    device.text.chars.fill(' ');
    device.text.attrs.fill(0x07);
    return true;
}

}  // namespace

Device& TheDevice() {
    static Device device;
    static const bool started = StartScreen(device);
    (void)started;
    return device;
}

}  // namespace platform::detail
