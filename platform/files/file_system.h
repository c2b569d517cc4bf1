// File services under the Windows path model that the SDK keeps.
//
// Paths arrive as Shift_JIS bytes with backslashes and may carry a drive.
// They map to POSIX paths as follows:
//   - a backslash or slash separates folders; the second byte of a
//     double-byte character (0x5C may be one) never does, and a name whose
//     lead byte is followed by a slash is refused (no such character exists);
//   - a path ends at its first NUL byte, and one longer than kMaxPathLength
//     bytes is refused (it maps to no host path and never opens);
//   - names are Shift_JIS in the program and UTF-8 on disk;
//   - "Z:\" is the POSIX root "/", so every host path has a Windows form
//     (the current directory, the executable and the temporary folder all
//     come back as "Z:\...");
//   - every other drive root "X:\" is the per-user folder
//     $XDG_DATA_HOME/korvane_puzzle/drives/x/ (XDG_DATA_HOME defaulting to
//     ~/.local/share, the home found in the password database when HOME is
//     unset), created on first use; ".." never climbs above it; with no
//     home at all it maps to nothing;
//   - "\rest" is "rest" on the drive of the current directory (Z:);
//   - network paths ("\\server\share") are not supported and never open;
//   - a relative path is relative to the process's current directory;
//   - a name that does not exist in its exact case is looked up
//     case-insensitively (ASCII letters), folder by folder;
//   - a path on a drive folder that leads out of it through a symbolic link
//     is refused, as ".." above its root is.
//
// Streams follow the C run-time's text mode: a mode without "b" turns LF
// into CR LF when writing and CR LF into LF when reading; "b" is binary.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The longest Windows path the layer maps: Linux's PATH_MAX less its NUL.
inline constexpr size_t kMaxPathLength = 4095;

// The host path of a Windows path, or an empty string when it cannot be
// mapped (a network path, or the drive folder cannot be made). A missing
// file keeps its name as given; its folders are resolved case-insensitively.
std::string ToHostPath(std::string_view windows_path);

// How many of the path's leading names, from its root, are existing
// folders (each found as ToHostPath finds it). One walk down the path.
size_t CountExistingFolders(std::string_view windows_path);

// Where the path really leads: every symbolic link on it followed, its last
// name's too (to the file the links finally name, which may not exist yet),
// in Windows form. Empty when it cannot be mapped or the links loop.
std::string FollowSymbolicLinks(std::string_view windows_path);

// True when the path, its symbolic links followed, is the folder or lies
// inside it (the folder's own links followed too).
bool LeadsInsideFolder(std::string_view windows_path, std::string_view windows_folder);

// What a path names, its symbolic links followed.
enum class FileKind { kMissing, kRegular, kFolder, kDevice, kPipe, kSocket, kUnreachable };
FileKind GetFileKind(std::string_view windows_path);

// The Windows form (Shift_JIS, backslashes) of an absolute host path.
std::string FromHostPath(std::string_view host_path);

// fopen of a Windows path with the C run-time's text-mode semantics.
// Only a regular file opens: a folder, a device or a named pipe is refused
// at once, never waited on. Null on failure.
FILE* OpenFile(std::string_view windows_path, const char* mode);

// Size in bytes of an open stream's file.
std::optional<uint64_t> GetFileSize(FILE* stream);

// Reads `size` bytes at `offset` of an open stream's file without moving the
// stream or filling its buffer: true when all of them were read.
bool ReadFileAt(FILE* stream, uint64_t offset, void* buffer, size_t size);

// What tells a file from another put under the same name: its device and
// inode, size and modification time.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modified_nanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of an open stream's file.
std::optional<FileIdentity> GetFileIdentity(FILE* stream);

// True when the path names an existing regular file that can be read.
bool FileExists(std::string_view windows_path);

// DeleteFile: true when the file was removed.
bool DeleteFile(std::string_view windows_path);

// CreateDirectory: true when the folder was made (mode 0700: it may hold
// private files); false when it exists or cannot be made.
bool CreateDirectory(std::string_view windows_path);

// GetTempPath: the temporary folder ($TMPDIR or /tmp), ending in a backslash.
std::string GetTempPath();

// GetModuleFileName of the executable.
std::string GetModuleFileName();

// GetCurrentDirectory of the process, without a trailing separator (but
// "Z:\" for the root).
std::string GetCurrentDirectory();

// SetCurrentDirectory of the process; true on success.
bool SetCurrentDirectory(std::string_view windows_path);

// Temporary files that a killed process leaves behind carry its process id
// in their names, "<prefix><pid>-<anything><suffix>", so that a later
// process can tell those whose process has ended.
// The part of such a name that stands for this process: "<pid>-".
std::string TemporaryNameTag();
// Deletes the files of the folder named <prefix><pid>-...<suffix> whose
// process has ended (a Shift_JIS prefix, as every name).
void RemoveOrphanedTemporaryFiles(std::string_view windows_folder, std::string_view prefix,
                                  std::string_view suffix);

// A new, empty file made with mkstemp in the temporary folder, named
// <prefix><pid>-XXXXXX. Returns a binary stream open for writing on it
// (never reopened by name) and stores its Windows path; null on failure.
FILE* CreateTemporaryFile(std::string_view prefix, std::string* windows_path);

// Creates a file that must not exist yet (O_EXCL, no symbolic link followed),
// binary, for writing. Null on failure.
FILE* CreateNewFile(std::string_view windows_path);

// The per-user folder that a drive root other than Z: maps to; empty when
// no home can be found (see UserDataHome), when such a drive maps to no
// host path.
std::string DriveFolder(char drive_letter);

}  // namespace platform
