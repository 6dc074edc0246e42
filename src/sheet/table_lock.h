// An advisory lock on a table while it is open in the editor, so that a
// second copy of the program (another window, another computer on the
// class's shared folder) can tell the user that somebody is editing it.
// Advisory only: it keeps nobody out, and where the file system has no locks
// the table opens as usual.
#pragma once

#include <cstdint>
#include <string>

#include "sheet/file_descriptor.h"

namespace sheet {

// Held while it lives; released when it is destroyed or replaced.
struct TableLock {
    FileDescriptor file;
};

enum class LockOutcome : std::uint8_t {
    Locked,         // this copy holds the lock now
    HeldElsewhere,  // another copy holds it; lock holds nothing
    NotLocked,      // no lock could be taken (no locks here, no file): no error
};

// Locks the table at path for the editor (flock on POSIX, a byte-range lock
// on Windows: either stays with the open file and works on local disks and
// on shares that support it).
[[nodiscard]] LockOutcome LockTable(const std::string& path, TableLock& lock);

// True when another copy (or another lock of this one) holds the table's
// lock; takes none.
[[nodiscard]] bool TableIsLocked(const std::string& path);

}  // namespace sheet
