// Files and folders named by UTF-8 texts, on every system the program runs
// on. The program keeps every name as UTF-8 bytes; only these functions turn
// them into the system's own form (the same bytes on POSIX, UTF-16 on
// Windows), so that a name with umlauts means the same file everywhere.
// One implementation per system: files_posix.cpp and files_win32.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace files {

// The characters that end a folder's name inside a path.
#ifdef _WIN32
inline constexpr const char* kPathSeparators = "\\/";
#else
inline constexpr const char* kPathSeparators = "/";
#endif

// The path for a UTF-8 name, for std::filesystem and the streams.
[[nodiscard]] std::filesystem::path PathFromUtf8(std::string_view utf8);
// The UTF-8 name of a path (the inverse of PathFromUtf8).
[[nodiscard]] std::string Utf8FromPath(const std::filesystem::path& path);

// folder + "/" + name (no second "/" after one the folder ends in). A "/"
// is a separator on every system, so messages name paths alike everywhere.
[[nodiscard]] std::string JoinPath(const std::string& folder, const std::string& name);

// The last part of a UTF-8 path, its file's own name, in UTF-8.
[[nodiscard]] std::string FileNameOf(std::string_view utf8Path);

// Whether the path ends in a separator of this system (a folder's name).
[[nodiscard]] bool EndsWithSeparator(std::string_view path);

// Removes a file; false when it could not be removed (or was not there).
bool RemoveFile(const std::string& utf8Path);

// Whether the name is a regular file (links followed).
[[nodiscard]] bool IsRegularFile(const std::string& utf8Path);
// Whether anything is under the name: a file, a folder, even a link that
// leads nowhere.
[[nodiscard]] bool NameTaken(const std::string& utf8Path);

// The name with links followed and made absolute; empty when there is no
// such file.
[[nodiscard]] std::string RealPath(const std::string& utf8Path);
// Whether both names lead to one file; false when either does not exist.
[[nodiscard]] bool SameFile(const std::string& first, const std::string& second);

// The modification time of a file in nanoseconds (on one system's own
// count, for comparing two files); false when there is no such file.
[[nodiscard]] bool ModifiedTime(const std::string& utf8Path, std::int64_t& nanoseconds);

// Makes the folder and its parents, readable by the user alone where the
// system has such rights; false when it is not a folder afterwards.
[[nodiscard]] bool MakePrivateFolder(const std::string& utf8Path);

// The folder for the program's state of this user (recovery copies):
// $XDG_STATE_HOME or ~/.local/state on POSIX, %LOCALAPPDATA% on Windows;
// empty when there is none.
[[nodiscard]] std::string UserStateFolder();

// Whether new files can be made in the folder (it exists and we may write it).
[[nodiscard]] bool FolderWritable(const std::string& utf8Path);

}  // namespace files
