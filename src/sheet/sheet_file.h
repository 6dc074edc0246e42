// Sheet files: a file of 16800-byte records without header, whose first
// record is the sheet byte for byte. Bringing a file into the sheet in memory
// (or creating it from that sheet) and writing the sheet back as record 1.
// Nothing here shows anything; the outcome tells the caller what happened.
#pragma once

#include <cstdint>
#include <string>

#include "sheet/sheet.h"

namespace sheet {

enum class LoadOutcome : std::uint8_t {
    Loaded,          // the sheet holds the file's first record
    LoadedReadOnly,  // as Loaded, but the file cannot be written: a save will fail
    Created,         // there was no such file; it now holds the sheet, as one record
    NotAFile,        // the name is a folder or a device, not a file
    CannotRead,      // the file exists but cannot be opened or read
    TooShort,        // the file is shorter than one record
    CannotCreate,    // there was no such file, and it cannot be made under that name
};

// True for the outcomes after which the sheet in memory and the file agree.
[[nodiscard]] constexpr bool SheetIsInFile(LoadOutcome outcome) {
    return outcome == LoadOutcome::Loaded || outcome == LoadOutcome::LoadedReadOnly ||
           outcome == LoadOutcome::Created;
}

// Opens path (UTF-8, relative to the current folder unless absolute) and reads
// its first record into sheet; a missing file is created holding sheet. On any
// failure sheet is as it was, no file is changed, and a file this call began to
// create is removed again.
[[nodiscard]] LoadOutcome LoadOrCreateSheet(Sheet& sheet, const std::string& path);

enum class SaveOutcome : std::uint8_t {
    Saved,        // record 1 is written and on the disk
    NotAFile,     // the name is a folder or a device
    CannotOpen,   // the file cannot be opened for writing (read-only, no rights)
    WriteFailed,  // writing, flushing or closing failed: the file may not hold the sheet
};

// Writes sheet as the first record of path; any further records stay as they
// are. A file that has vanished since it was opened is made anew. The new file
// replaces the old one in one rename (atomic_replace.h): on any failure the
// old file is exactly as it was.
[[nodiscard]] SaveOutcome SaveSheet(const Sheet& sheet, const std::string& path);

}  // namespace sheet
