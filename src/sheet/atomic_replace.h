// Replacing the first bytes of a file so that a crash, a kill or a power loss
// at any moment leaves either the old file or the new one, whole: the new
// file is written beside the old one, flushed to the disk and then renamed
// over it in one step. The bytes after the replaced ones, the file's rights,
// its owner, its ACL and its other extended attributes are carried over. A
// replace that cannot be done leaves the old file exactly as it was. New
// files are made the same way, so that no empty or half-written file can
// ever appear under the name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sheet {

// A name the file calls can be given at all: not empty, and no NUL inside,
// which would open a different, shorter name.
[[nodiscard]] inline bool UsableName(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

enum class ReplaceOutcome : std::uint8_t {
    Replaced,     // the file begins with the new bytes and is on the disk
    NotAFile,     // the name is a folder, a device, a pipe or a link to nothing
    NoAccess,     // the file or its folder may not be written: nothing changed
    WriteFailed,  // the disk is full or failed; the old file is as it was (but see below)
    Changed,      // not the file the caller expected (ExpectedFile): nothing written
    NameTaken,    // CreateNewFile only: a file of that name exists; nothing written
};

// The file a caller read before and means to replace: its device and inode,
// and the bytes it began with. Another file under the name (one renamed over
// it, a link put in its place) or other first bytes make the replace refuse.
struct ExpectedFile {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    const std::uint8_t* bytes = nullptr;
    std::size_t count = 0;
};

// Makes the file at path (relative to the current folder unless absolute)
// begin with count bytes, keeping whatever followed the first count bytes of
// the old file; a file that does not exist is created with just these bytes.
// A symbolic link is followed: its target is replaced, the link stays.
// With expected, only that very file is replaced (else Changed), and a file
// that is gone is made anew only while the name stays free (else Changed).
//
// The new file is a hidden temporary file in the same folder (".NAME.*.tmp"),
// made with O_EXCL, flushed with fsync, given the old file's mode and owner
// and renamed over the old one; then the folder is flushed. Only when a
// rename would break something the old file has, it is written in place
// (pwrite and fsync) instead, which a power loss mid-write could tear:
//  - a file with several hard links (a rename would split them), and
//  - a file whose owner or group the temporary file cannot take on (a file
//    of another user that we may write),
//  - a file whose extended attributes (its ACL) cannot all be carried over,
//  - a writable file in a folder that takes no new files.
// Holes of a sparse file are copied as holes. Before the temporary file is
// made, those of earlier saves killed midway (".NAME.PID.N.tmp" whose process
// is gone and that are older than ten minutes) are removed.
// On a failure why tells what went wrong (English, for logs and tests), no
// temporary file is left, and the old file is untouched, except that a
// failed in-place write may have written part of the bytes.
[[nodiscard]] ReplaceOutcome ReplaceFirstBytes(const std::string& path, const std::uint8_t* bytes,
                                               std::size_t count, std::string& why,
                                               const ExpectedFile* expected = nullptr);

// Puts a whole file of count bytes of the program's own under path (a
// folder of its own, such as the recovery copies'): written beside it and
// renamed over it, so that a crash or a kill leaves the old file or the new
// one, whole; but without flushing to the disk, nor anything carried over
// from the old file, so that it is cheap enough for every key.
[[nodiscard]] ReplaceOutcome ReplaceOwnFile(const std::string& path, const std::uint8_t* bytes,
                                            std::size_t count, std::string& why);

// Makes a new file at path holding the count bytes, the same crash-safe way,
// but never over an existing file: NameTaken when the name is in use.
[[nodiscard]] ReplaceOutcome CreateNewFile(const std::string& path, const std::uint8_t* bytes,
                                           std::size_t count, std::string& why);

}  // namespace sheet
