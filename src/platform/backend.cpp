/*
 * Keeps the front end's callbacks and the display-lost handler in the device record and calls them
 * for the program, passing over those that are null.
 */
#include "platform/backend.h"

#include <unistd.h>

#include <cstdio>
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

void SetDisplayLostHandler(void (*handler)()) {
    detail::TheDevice().displayLost = handler;
}

void DisplayLost() {
    if (detail::TheDevice().displayLost != nullptr) {
        detail::TheDevice().displayLost();
    }
    // _exit flushes no stdio buffers and runs no exit handlers or static destructors, so stderr is
    // flushed by hand first.
    std::fflush(stderr);
    ::_exit(kExitDisplayLost);
}

}  // namespace platform
