#include "platform/backend.h"

#include <cstdlib>

#include "platform/device.h"

namespace platform {

void InstallBackend(const Backend& backend) {
    detail::TheDevice().backend = backend;
}

bool CloseRequested() {
    const Backend& backend = detail::TheDevice().backend;
    return backend.closeRequested != nullptr && backend.closeRequested();
}

void Terminate(int exitCode) {
    const Backend& backend = detail::TheDevice().backend;
    if (backend.shutdown != nullptr) {
        backend.shutdown(exitCode);
    }
    std::exit(exitCode);
}

}  // namespace platform
