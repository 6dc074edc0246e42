#include "platform/window_sdl_endings.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "platform/backend.h"

#ifdef FERMENT_WITH_X11
#include <X11/Xlib.h>
#endif

namespace platform::window {

namespace {

// Set by the signal handler, read by the event loop: the one thing a
// handler may safely do.
volatile std::sig_atomic_t endSignal = 0;

// An idle window waits for events without a timeout, so the handler wakes it:
// it writes a byte into this pipe (which a handler may do), and a thread
// that sleeps in read() until then hands the window its wake call.
struct SignalWaker {
    int pipe[2] = {-1, -1};
    std::thread thread;
    SignalWaker() = default;
    SignalWaker(const SignalWaker&) = delete;
    SignalWaker& operator=(const SignalWaker&) = delete;
    ~SignalWaker() { Stop(); }
    // A 0 byte ends the thread.
    void Stop() {
        if (thread.joinable()) {
            const char stop = 0;
            static_cast<void>(!::write(pipe[1], &stop, 1));
            thread.join();
        }
        for (int& end : pipe) {
            if (end >= 0) {
                ::close(end);
                end = -1;
            }
        }
    }
};

SignalWaker& Waker() {
    static SignalWaker waker;
    return waker;
}

void WakeOnSignals(int readEnd, void (*wake)()) {
    for (;;) {
        char byte = 0;
        const ssize_t got = ::read(readEnd, &byte, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got != 1 || byte == 0) {
            return;
        }
        wake();
    }
}

void OnEndSignal(int) {
    endSignal = 1;
    const int writeEnd = Waker().pipe[1];
    if (writeEnd >= 0) {
        const int saved = errno;
        const char signal = 1;
        static_cast<void>(!::write(writeEnd, &signal, 1));
        errno = saved;
    }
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

void WatchEndSignals(void (*wake)()) {
    SignalWaker& waker = Waker();
    if (!waker.thread.joinable() && ::pipe2(waker.pipe, O_CLOEXEC) == 0) {
        waker.thread = std::thread(WakeOnSignals, waker.pipe[0], wake);
    }
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait of the program's own ends early; the window's
    // wait for events is ended by the waker.
    action.sa_flags = 0;
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGQUIT, &action, nullptr);
}

void StopWatchingEndSignals() {
    Waker().Stop();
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
