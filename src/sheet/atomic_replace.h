// Replacing the first bytes of a file so that a crash, a kill or a power loss
// at any moment leaves either the old file or the new one, whole: the new
// file is written beside the old one, flushed to the disk and then renamed
// over it in one step. The bytes after the replaced ones, the file's rights
// and its owner are carried over. A replace that cannot be done leaves the
// old file exactly as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sheet {

enum class ReplaceOutcome : std::uint8_t {
    Replaced,     // the file begins with the new bytes and is on the disk
    NotAFile,     // the name is a folder, a device, a pipe or a link to nothing
    NoAccess,     // the file or its folder may not be written: nothing changed
    WriteFailed,  // the disk is full or failed; the old file is as it was (but see below)
};

// Makes the file at path (relative to the current folder unless absolute)
// begin with count bytes, keeping whatever followed the first count bytes of
// the old file; a file that does not exist is created with just these bytes.
// A symbolic link is followed: its target is replaced, the link stays.
//
// The new file is a hidden temporary file in the same folder (".NAME.*.tmp"),
// made with O_EXCL, flushed with fsync, given the old file's mode and owner
// and renamed over the old one; then the folder is flushed. Only when a
// rename would break something the old file has, it is written in place
// (pwrite and fsync) instead, which a power loss mid-write could tear:
//  - a file with several hard links (a rename would split them), and
//  - a file whose owner or group the temporary file cannot take on (a file
//    of another user that we may write).
// On a failure why tells what went wrong (English, for logs and tests), no
// temporary file is left, and the old file is untouched, except that a
// failed in-place write may have written part of the bytes.
[[nodiscard]] ReplaceOutcome ReplaceFirstBytes(const std::string& path, const std::uint8_t* bytes,
                                               std::size_t count, std::string& why);

}  // namespace sheet
