// The SDK's path rules: Windows paths in Shift_JIS, a backslash or "/" as
// separator (never the second byte of a double-byte character), and the SDK
// current directory against which relative names are made full.
#pragma once

#include <string>

namespace tamskGameSDK3rd {

// True when the path, unchanged, opens for reading as an existing file.
bool FileExists(const std::string& path);

// Sets the SDK current directory; it always ends with a separator. A path
// that begins with a double quote (a quoted command line) is unquoted and,
// when its last name has a ".", cut back to its folder.
void SetCurrentDir(const std::string& path);

// The SDK current directory, filled first from the process's current
// directory when empty.
std::string GetCurrentDir();

// Sets the SDK current directory from the process's current directory; runs
// at start-up.
void InitCurrentDirectory();

// The full path of a name against the SDK current directory, every "/"
// turned into a backslash. Network paths and names with a colon are kept.
std::string MakeFullPath(const std::string& name);

// Cuts the path back by one level (C:\a\b.txt and C:\a\b\ both become
// C:\a\); 0 done, 1 nothing to cut.
int ToParentPath(std::string& path);

// The part after the last separator; the whole path when it has none.
std::string GetPathFileName(const std::string& path);

// The part of the file name after its last ".", without the dot.
std::string GetPathExtension(const std::string& path);

// The start of the SDK's temporary files' names.
inline constexpr char kTemporaryFilePrefix[] = "TMK";

// A new, empty temporary file "TMK..." in the temporary folder; 0 ok, 2 failed.
// Those that a killed process left behind are deleted when the SDK starts.
int GetTemporaryFileName(std::string& path);

// The executable's path.
std::string GetModulePath();

}  // namespace tamskGameSDK3rd
