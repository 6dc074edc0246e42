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
    Missing,         // ReadSheetFile only: there is no such file
};

// What a load found, so that the save can tell whether the file is still the
// one that was loaded: somebody else may have saved over it (another copy of
// the program on a class's shared folder), or put another file or a link in
// its place.
struct LoadedFile {
    bool known = false;  // false: nothing was loaded, the save does not compare
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    Sheet record{};  // the first record as it was read (or created)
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
// The same, telling in loaded what was read, for SaveSheet's comparison.
[[nodiscard]] LoadOutcome LoadOrCreateSheet(Sheet& sheet, const std::string& path,
                                            LoadedFile& loaded);

// Reads the first record of an existing file into sheet and changes no file,
// ever: for showing, evaluating and exporting a table. Loaded, or why not
// (Missing, NotAFile, CannotRead, TooShort, CannotCreate for an unusable
// name); on failure sheet is as it was. Reads only the one record, however
// long the file is.
[[nodiscard]] LoadOutcome ReadSheetFile(Sheet& sheet, const std::string& path);

enum class SaveOutcome : std::uint8_t {
    Saved,           // record 1 is written and on the disk
    NotAFile,        // the name is a folder or a device
    CannotOpen,      // the file cannot be opened for writing (read-only, no rights)
    WriteFailed,     // writing, flushing or closing failed: the file may not hold the sheet
    SavedElsewhere,  // the file changed since it was loaded: the sheet went to a new file
};

// Writes sheet as the first record of path; any further records stay as they
// are. A file that has vanished since it was opened is made anew. The new file
// replaces the old one in one rename (atomic_replace.h): on any failure the
// old file is exactly as it was.
[[nodiscard]] SaveOutcome SaveSheet(const Sheet& sheet, const std::string& path);

// The save of a loaded sheet. When the file is still the one loaded (same
// device and inode, the same first record; a gone file counts as unchanged
// while its name stays free), as above. Otherwise nothing of it is touched:
// the sheet goes to the first free name beside path ("versuch-2.hfe",
// "versuch-3.hfe", ...), a new file holding just the sheet, whose path is
// then in savedAs, and the outcome is SavedElsewhere.
[[nodiscard]] SaveOutcome SaveSheet(const Sheet& sheet, const std::string& path,
                                    const LoadedFile& loaded, std::string& savedAs);

// The name beside path for the n-th attempt at a free one: "DIR/versuch.hfe"
// gives "DIR/versuch-N.hfe".
[[nodiscard]] std::string NumberedName(const std::string& path, int n);

}  // namespace sheet
