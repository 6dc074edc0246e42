// The help window of the grid editor: a framed list of the editing keys,
// shown on F1 until a key is waiting.
#pragma once

#include <cstdint>

namespace editor {

// Draws the help window (screen columns 25..75, rows 32..47) and returns as
// soon as a key is waiting, without reading it: that key is the caller's next
// key. The help window and its colours stay current; the caller redraws.
void ShowEditorHelp(const std::uint8_t& colorMode);

}  // namespace editor
