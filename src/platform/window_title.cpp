/*
 * Passes the title to the backend as a zero-terminated copy; without a setTitle nothing happens.
 */
#include "platform/window_title.h"

#include <string>

#include "platform/device.h"

namespace platform {

void SetWindowTitle(std::string_view utf8) {
    const Backend& backend = detail::TheDevice().backend;
    if (backend.setTitle != nullptr) {
        backend.setTitle(std::string(utf8).c_str());
    }
}

}  // namespace platform
