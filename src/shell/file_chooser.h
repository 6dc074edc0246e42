// The dialogs of the sheet files: the file list of a table kind with its
// new-file entry, and the prompt for the name of a new file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// Lists "==NEU ==" and the files and folders of the current folder that match
// pattern ("*.hfe" or "*.tb1") without regard to case, by name, at most 19,
// in a PullDownMenu at column 27, row 5. name (out, code page 437): the
// chosen entry's 8-character list name, the text typed at FileNamePrompt, or
// "." when cancelled. path (out, UTF-8): the real file behind it, extension
// included (a typed name that matches an existing file without regard to case
// gives that file); empty when cancelled.
void FileChooser(std::string_view pattern, std::string& name, std::string& path,
                 const std::uint8_t& colorMode);

// Asks for a file name under "Dateiname:" in a frame at column 15, row 10.
// name (out, code page 437): the typed text, or "." when nothing was typed.
void FileNamePrompt(std::string& name, const std::uint8_t& colorMode);

}  // namespace shell
