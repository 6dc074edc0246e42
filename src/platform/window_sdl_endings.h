// The ways a desktop ends a program besides the window's close button, for
// the window: closing its terminal (SIGHUP), SIGQUIT, and the display going
// away (logout, a crashed X server, xkill). The first two end the program as
// the close button does, saving the open edit; a lost display cannot be
// drawn on any more, so it hands over to DisplayLost at once.
#pragma once

namespace platform::window {

// Installs the handlers for SIGHUP and SIGQUIT.
void WatchEndSignals();

// True once SIGHUP or SIGQUIT arrived.
[[nodiscard]] bool EndSignalArrived();

// Installs the X I/O error handler when the window runs on X11.
void WatchDisplayConnection();

}  // namespace platform::window
