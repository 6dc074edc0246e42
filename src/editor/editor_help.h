// The help window of the grid editor: a framed list of the editing keys,
// shown on F1 until a key is waiting.
#pragma once

#include <cstdint>
#include <span>

#include "platform/help_window.h"

namespace editor {

// Draws the help window (screen columns 25..75, rows 32..47) and returns as
// soon as a key is waiting, without reading it: that key is the caller's next
// key. A click closes it too, and is used up. The help window and its colours
// stay current; the caller redraws.
void ShowEditorHelp(const std::uint8_t& colorMode);

// A help window in the style of the editor's, from screen column x1 and row
// y1, in Yellow on Magenta (Mono: Black on LightGray). The cursor is left on
// the top left corner; the window and its colours stay current.
void DrawHelpWindow(const std::uint8_t& colorMode, int x1, int y1,
                    std::span<const platform::HelpLine> lines);

}  // namespace editor
