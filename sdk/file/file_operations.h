// The file operations the game makes outside of whole-file saves: appending
// to a log, making a folder, moving a file aside, deleting one. Paths are
// Windows paths as everywhere in the SDK; each answers whether it worked,
// so that a failed write is never taken for a written one.
#pragma once

#include <string>
#include <string_view>

namespace tamskGameSDK3rd {

// Appends the bytes to the file, creating it when missing; a symbolic link
// at its last name is never followed. True only when every byte was written
// and the file closed without error.
bool AppendToFile(const std::string& path, std::string_view bytes);

// Makes the folder; true when it exists afterwards.
bool MakeFolder(const std::string& path);

// Moves the file to the new path, replacing what was there, and returns
// once the move is on the disk; true on success.
bool MoveFileReplacing(const std::string& from, const std::string& to);

// Moves the file to the new path unless something lies there already, which
// then stays as it was, and returns once the move is on the disk; true on
// success.
bool MoveFileKeeping(const std::string& from, const std::string& to);

// Deletes the file; true when it was removed.
bool DeleteFileAt(const std::string& path);

// Whether anything at all lies at the path: a file, a folder or a broken
// link. A path that cannot be mapped counts as taken.
bool SomethingAtPath(const std::string& path);

// Whether the path, its links followed, names something that is no regular
// file: a folder, a device, a named pipe or a socket. Such a thing is never
// read as a file.
bool SomethingButAFileAt(const std::string& path);

// The path as the host system names it, in Shift_JIS as every text of the
// program, for telling the player where a file lies; the path as given when
// it maps to none.
std::string HostPathText(const std::string& path);

}  // namespace tamskGameSDK3rd
