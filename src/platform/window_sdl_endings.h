// The ways a desktop ends a program besides the window's close button, for
// the window: closing its terminal (SIGHUP), SIGQUIT, and the display going
// away (logout, a crashed X server, xkill). The first two end the program as
// the close button does, saving the open edit; a lost display cannot be
// drawn on any more, so it hands over to DisplayLost at once.
#pragma once

namespace platform::window {

// Installs the handlers for SIGHUP and SIGQUIT. wake is called, on a thread
// of its own, after each of them arrived: it ends the window's wait for
// events, which has no timeout while the window is idle.
void WatchEndSignals(void (*wake)());
// Before SDL closes: no wake calls any more.
void StopWatchingEndSignals();

// True once SIGHUP or SIGQUIT arrived.
[[nodiscard]] bool EndSignalArrived();

// Before SDL starts: an error the X server reports (a request for a window
// just gone, say) is ignored instead of ending the program at once, which
// Xlib's own handler does, throwing away the open edit. SDL hands errors
// it does not expect on to this handler, and puts it back when it closes
// the display.
void IgnoreDisplayErrors();

// Installs the X I/O error handler when the window runs on X11.
void WatchDisplayConnection();

// For the program's end: a connection that breaks while the window closes
// ends the program with exitCode, as asked.
void QuietDisplayEnd(int exitCode);

}  // namespace platform::window
