#include "platform/keyboard.h"

#include <cstdio>
#include <cstdlib>

#include "platform/device.h"

namespace platform {

bool KeyPressed() {
    const Backend& backend = detail::TheDevice().backend;
    return backend.keyPressed != nullptr && backend.keyPressed();
}

std::uint8_t ReadKey() {
    const Backend& backend = detail::TheDevice().backend;
    if (backend.readKey == nullptr) {
        // Without a front end no key can ever come; waiting would hang forever.
        std::fputs("ReadKey: no keyboard front end installed\n", stderr);
        std::abort();
    }
    return backend.readKey();
}

}  // namespace platform
