// A front end for unit tests: keys come from an in-memory queue that the test
// fills beforehand, the clock is virtual and every tone is recorded. Nothing
// is shown and nothing waits, so a test of any screen or key loop runs fast
// and the same way every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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
// Keys pushed but not read yet.
[[nodiscard]] std::size_t PendingKeys();

// Milliseconds of Delay since the front end was installed.
[[nodiscard]] long VirtualTimeMs();

// The tones that ended since the last call (a tone ends with NoSound or the
// next Sound), oldest first; the record is emptied.
[[nodiscard]] std::vector<Tone> TakeTones();

// Whether InitGraph may make a graphics screen (true after installing).
void SetGraphicsAvailable(bool available);

}  // namespace platform
