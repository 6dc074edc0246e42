// The keyboard, a key at a time: a plain key gives its character code, an
// extended key gives 0 and then, on the next call, its scan code.
#pragma once

#include <cstdint>

namespace platform {

// True while a key is waiting; consumes nothing.
[[nodiscard]] bool KeyPressed();
// Waits for a key and returns one byte of it.
[[nodiscard]] std::uint8_t ReadKey();

}  // namespace platform
