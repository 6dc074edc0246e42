#include "platform/window_sdl_endings.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

#include "platform/backend.h"

#ifdef FERMENT_WITH_X11
#include <X11/Xlib.h>
#endif

namespace platform::window {

namespace {

// Set by the signal handler, read by the event loop: the one thing a
// handler may safely do.
volatile std::sig_atomic_t endSignal = 0;

void OnEndSignal(int) {
    endSignal = 1;
}

// The exit code of the ending program, for a connection that breaks meanwhile.
volatile int endingExitCode = 0;

#ifdef FERMENT_WITH_X11
// Xlib ends the program when this returns; it never does.
int OnDisplayLost(Display*) {
    DisplayLost();
}

int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

int EndAsAsked(Display*) {
    ::_exit(endingExitCode);
}
#endif

}  // namespace

void WatchEndSignals() {
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for the next event ends early, so the close
    // begins at once.
    action.sa_flags = 0;
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGQUIT, &action, nullptr);
}

bool EndSignalArrived() {
    return endSignal != 0;
}

void WatchDisplayConnection() {
#ifdef FERMENT_WITH_X11
    XSetIOErrorHandler(OnDisplayLost);
#endif
}

void IgnoreDisplayErrors() {
#ifdef FERMENT_WITH_X11
    XSetErrorHandler(IgnoreError);
#endif
}

void QuietDisplayEnd(int exitCode) {
    endingExitCode = exitCode;
#ifdef FERMENT_WITH_X11
    XSetIOErrorHandler(EndAsAsked);
#endif
}

}  // namespace platform::window
