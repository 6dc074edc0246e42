// A front end for unit tests: keys come from an in-memory queue that the test
// fills beforehand, the clock is virtual and every tone is recorded. Nothing
// is shown and nothing waits, so a test of any screen or key loop runs fast
// and the same way every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mouse.h"

namespace platform {

struct Tone {
    int hz = 0;
    long ms = 0;
    bool operator==(const Tone&) const = default;
};

// Installs the key-queue front end with an empty queue, the clock at 0, no
// tones recorded and a graphics screen that can be started.
void InstallKeyQueueBackend();

// Appends keys, one byte each (an extended key is 0 and its scan code; write
// such texts with std::string_view literals so that the 0 is kept).
void PushKeys(std::string_view bytes);
void PushKey(std::uint8_t key);
// Appends a mouse event behind the keys pushed so far.
void PushMouse(const MouseEvent& event);
// Keys and mouse events pushed but not read yet.
[[nodiscard]] std::size_t PendingKeys();

// Milliseconds of Delay since the front end was installed.
[[nodiscard]] long VirtualTimeMs();

// The tones that ended since the last call (a tone ends with NoSound or the
// next Sound), oldest first; the record is emptied.
[[nodiscard]] std::vector<Tone> TakeTones();

// The last window title set, UTF-8 (empty before any).
[[nodiscard]] std::string LastWindowTitle();

// Whether InitGraph may make a graphics screen (true after installing).
void SetGraphicsAvailable(bool available);

// The text screen read back for comparing with literal rows: screen row `row`,
// columns x1..x2 (screen coordinates), as UTF-8 in the glyphs of the snapshots ...
[[nodiscard]] std::string ScreenRowText(int row, int x1 = 1, int x2 = 80);
// ... and as two hex digits a cell, text colour then background ("E1" is
// Yellow on Blue).
[[nodiscard]] std::string ScreenRowAttrs(int row, int x1 = 1, int x2 = 80);

}  // namespace platform
