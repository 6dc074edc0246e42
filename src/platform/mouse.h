// The mouse, reported as events in the same queue as the keys: the platform
// says only where a button went down or a wheel turned; what that means is
// for the screen that knows its items. A waiting mouse event counts as a
// waiting key for KeyPressed; ReadKey passes over mouse events unused, so a
// screen that does not ask for them never sees them.
#pragma once

#include <cstdint>

namespace platform {

enum class MouseAction : std::uint8_t {
    Click,  // the left button went down at (x, y)
    Drag,   // the left button, held down, moved to (x, y)
    Wheel,  // the wheel turned by notches: up for notches > 0, down for < 0
};

struct MouseEvent {
    MouseAction action = MouseAction::Click;
    // The pixel of the screen shown: 640 x 400 for the text screen, 640 x 480
    // for the graphics screen, origin top left.
    int x = 0;
    int y = 0;
    int notches = 0;
    bool operator==(const MouseEvent&) const = default;
};

// The text cell under the event's pixel, 1-based screen coordinates.
[[nodiscard]] int MouseColumn(const MouseEvent& event);
[[nodiscard]] int MouseRow(const MouseEvent& event);
// The pixel at the centre of a text cell (1-based screen coordinates) in the
// current mode; on the graphics screen the cells are 8 x 8 pixels.
[[nodiscard]] MouseEvent ClickOnCell(int column, int row);

// When the first waiting input is a mouse event, takes it into event and
// returns true; otherwise (a key, or nothing waiting) false. Never waits.
[[nodiscard]] bool TakeMouse(MouseEvent& event);

// Waits until a key or a mouse event is waiting. A mouse event is taken into
// event (true); a key is left waiting for ReadKey (false).
[[nodiscard]] bool WaitKeyOrMouse(MouseEvent& event);

// Polls KeyPressed until a key or a click is waiting, as the windows do that
// any key closes. A key stays waiting for the caller; a click is used up, as
// it only closes the window. Drags and wheel turns are passed over. True
// when a click closed it.
bool AwaitKeyOrClick();

}  // namespace platform
