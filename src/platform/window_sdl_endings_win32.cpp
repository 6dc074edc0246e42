// The window's endings on Windows: a console closed, a log-off or a shutdown
// reported to a program started from a console ends it as the window's close
// does. (Without a console, Windows asks the window itself, which SDL hands
// on as its quit event.) There is no X display to lose.
#include <windows.h>

#include <atomic>

#include "platform/window_sdl_endings.h"

namespace platform::window {

namespace {

// Set on the console handler's thread, read on the window's.
std::atomic<bool> endSignal{false};
// Called to end the window's wait for events; null once the window closes.
std::atomic<void (*)()> waker{nullptr};

// Windows calls this on a thread of its own, so it may wake the window.
BOOL WINAPI OnConsoleEnd(DWORD event) {
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT ||
        event == CTRL_BREAK_EVENT) {
        endSignal = true;
        if (void (*wake)() = waker.load(); wake != nullptr) {
            wake();
        }
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void WatchEndSignals(void (*wake)()) {
    waker = wake;
    ::SetConsoleCtrlHandler(OnConsoleEnd, TRUE);
}

void StopWatchingEndSignals() {
    waker = nullptr;
}

bool EndSignalArrived() {
    return endSignal;
}

void WatchDisplayConnection() {}

void IgnoreDisplayErrors() {}

void QuietDisplayEnd(int) {}

}  // namespace platform::window
