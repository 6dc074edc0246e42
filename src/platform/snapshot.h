// Snapshots of the screen as files: NAME.png of what the screen shows and, in
// text mode, NAME.txt with the cursor, window, colours, characters and
// attributes. The scripted run writes them; tests read them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// The NAME.txt text of the current text screen:
//   cursor C R window X1 Y1 X2 Y2 colors F B
//   one line per screen row, in UTF-8
//   one line per screen row of attributes, two uppercase hex digits a cell
[[nodiscard]] std::string TextSnapshotText();

// The palette of a picture of the screen: the 16 standard colours, with index
// 0 showing the given background colour (SetBkColor in graphics mode).
[[nodiscard]] std::array<std::uint32_t, 16> ScreenPalette(int backgroundColor);

// Writes NAME.png and, in text mode, NAME.txt into dir (created if missing);
// in graphics mode a NAME.txt left from an earlier snapshot is removed. False
// with a reason in errorText when a file cannot be written.
[[nodiscard]] bool WriteSnapshotFiles(const std::string& dir, const std::string& name,
                                      std::string& errorText);

// The same for the scripted run: false, told on standard error, when a file
// could not be written.
[[nodiscard]] bool WriteSnapshot(const std::string& dir, const std::string& name);

}  // namespace platform
