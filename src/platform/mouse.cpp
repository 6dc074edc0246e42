/*
 * Pixels and 1-based text cells are converted into each other by a cell height that follows the
 * current screen mode, and events come through backend hooks that may be absent.
 */
#include "platform/mouse.h"

#include "platform/device.h"
#include "platform/keyboard.h"

namespace platform {

namespace {

constexpr int kCellWidth = 8;
constexpr int kTextHeight = 400;

// Text cells are 8 pixels tall with the 8 x 8 font (50 rows), 16 with 25.
int CellHeight() {
    const detail::Device& device = detail::TheDevice();
    if (device.graph.active || device.text.rows <= 0) {
        return 8;
    }
    return kTextHeight / device.text.rows;
}

}  // namespace

int MouseColumn(const MouseEvent& event) {
    return event.x / kCellWidth + 1;
}

int MouseRow(const MouseEvent& event) {
    return event.y / CellHeight() + 1;
}

MouseEvent ClickOnCell(int column, int row) {
    MouseEvent event;
    // The half cell lands inside the cell, so MouseColumn gives the column back: column 3 gives x
    // = 20, and 20 / 8 + 1 = 3.
    event.x = (column - 1) * kCellWidth + kCellWidth / 2;
    event.y = (row - 1) * CellHeight() + CellHeight() / 2;
    return event;
}

bool TakeMouse(MouseEvent& event) {
    const Backend& backend = detail::TheDevice().backend;
    return backend.takeMouse != nullptr && backend.takeMouse(event);
}

bool WaitKeyOrMouse(MouseEvent& event) {
    const Backend& backend = detail::TheDevice().backend;
    if (backend.waitInput != nullptr) {
        backend.waitInput();
    }
    return TakeMouse(event);
}

bool AwaitKeyOrClick() {
    for (;;) {
        while (!KeyPressed()) {
        }
        MouseEvent event;
        // KeyPressed is also true for a mouse event, so a refusal here means a key comes first; it
        // stays queued.
        if (!TakeMouse(event)) {
            return false;
        }
        if (event.action == MouseAction::Click) {
            return true;
        }
    }
}

}  // namespace platform
