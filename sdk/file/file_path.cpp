/*
 * Keeps the SDK current directory in one process-wide string and applies the SDK's path rules
 * against it. Every scan over a path steps by whole Shift_JIS characters, so a trail byte equal to
 * a slash or backslash is never taken for a separator. SetCurrentDir and MakeFullPath both rely on
 * ToParentPath, which cuts at the last or the second-to-last separator.
 */
#include "sdk/file/file_path.h"

#include <cstdio>

#include "platform/files/file_system.h"
#include "sdk/core/function_callback.h"
#include "sdk/core/init_exit_callbacks.h"
#include "sdk/file/shift_jis.h"

namespace tamskGameSDK3rd {
namespace {

// Empty until set; once set it always ends with a separator, which MakeFullPath relies on when it
// appends the rest of a name directly.
std::string g_current_directory;

void RemoveOrphanedTemporaryFiles() {
  platform::RemoveOrphanedTemporaryFiles(platform::GetTempPath(), kTemporaryFilePrefix, "");
}

// When the SDK starts, the SDK current directory is taken from the process,
// and the temporary files of killed runs are deleted.
const bool g_init_registered = [] {
  CInitExitCallbacks::GetInstance()->AddInitCallback(CreateFunctionCallback(&InitCurrentDirectory));
  CInitExitCallbacks::GetInstance()->AddInitCallback(CreateFunctionCallback(&RemoveOrphanedTemporaryFiles));
  return true;
}();

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The offsets of the separators at character boundaries from `from` on.
template <typename Visit>
void ForEachSeparator(const std::string& path, size_t from, Visit visit) {
  for (size_t i = from; i < path.size(); i += ShiftJISCharLength(path, i)) {
    if (IsSeparator(path[i])) visit(i);
  }
}

// Whether the last character of the path is a separator (and not the
// second byte of a double-byte character).
bool EndsWithSeparator(const std::string& path) {
  bool last = false;
  for (size_t i = 0; i < path.size(); i += ShiftJISCharLength(path, i)) last = IsSeparator(path[i]);
  return last;
}

void EnsureTrailingSeparator(std::string& path) {
  if (!EndsWithSeparator(path)) path += '\\';
}

}  // namespace

bool FileExists(const std::string& path) { return platform::FileExists(path); }

void SetCurrentDir(const std::string& path) {
  std::string directory = path;
  // A quoted command line such as "C:\game\run.exe" -w loses its opening quote and everything from
  // the closing one, giving C:\game\run.exe; its last name has an extension, so it is cut back to
  // C:\game\. A quoted path without an extension falls through and only gets a trailing separator.
  if (!directory.empty() && directory[0] == '"') {
    directory.erase(0, 1);
    if (const size_t quote = directory.find('"'); quote != std::string::npos) directory.resize(quote);
    if (!GetPathExtension(directory).empty()) {
      ToParentPath(directory);
      g_current_directory = directory;
      return;
    }
  }
  EnsureTrailingSeparator(directory);
  g_current_directory = directory;
}

std::string GetCurrentDir() {
  if (g_current_directory.empty()) InitCurrentDirectory();
  return g_current_directory;
}

void InitCurrentDirectory() { SetCurrentDir(platform::GetCurrentDirectory()); }

std::string MakeFullPath(const std::string& name) {
  std::string full;
  const bool network = name.size() >= 2 && name[0] == '\\' && name[1] == '\\';
  if (network || name.find(':') != std::string::npos) {
    full = name;
  } else {
    std::string base = GetCurrentDir();
    size_t rest = 0;
    // Leading ".." steps climb one level each, while leading "." steps and bare separators are
    // skipped; only this prefix is consumed, so a ".." later in the name stays as written. With
    // the current directory C:\g\d\, the name ..\a/b.txt becomes C:\g\a\b.txt.
    for (;;) {
      const std::string_view tail(name.data() + rest, name.size() - rest);
      if (tail.size() >= 2 && tail[0] == '.' && tail[1] == '.' && (tail.size() == 2 || IsSeparator(tail[2]))) {
        rest += tail.size() == 2 ? 2 : 3;
        ToParentPath(base);
      } else if (!tail.empty() && tail[0] == '.' && (tail.size() == 1 || IsSeparator(tail[1]))) {
        rest += tail.size() == 1 ? 1 : 2;
      } else if (!tail.empty() && IsSeparator(tail[0])) {
        rest += 1;
      } else {
        break;
      }
    }
    full = base + name.substr(rest);
  }
  for (size_t i = 0; i < full.size(); i += ShiftJISCharLength(full, i)) {
    if (full[i] == '/') full[i] = '\\';
  }
  return full;
}

int ToParentPath(std::string& path) {
  if (path.empty()) return 1;
  size_t scan_from = 0;
  if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
    // A network path keeps its server name: \\server\share\ is its top.
    if (path.size() == 2) return 1;
    size_t server_end = std::string::npos;
    ForEachSeparator(path, 2, [&](size_t i) {
      if (server_end == std::string::npos) server_end = i;
    });
    scan_from = server_end == std::string::npos ? path.size() : server_end + 1;
  }
  size_t last = std::string::npos, before_last = std::string::npos;
  ForEachSeparator(path, scan_from, [&](size_t i) {
    before_last = last;
    last = i;
  });
  // A path that does not end in a separator names a file and is cut back to its last separator;
  // one that does end in a separator drops its last folder by cutting at the separator before it.
  if (!EndsWithSeparator(path)) {
    if (last == std::string::npos) {
      path += '\\';
    } else {
      path.resize(last + 1);
    }
    return 0;
  }
  if (before_last == std::string::npos) return 1;
  path.resize(before_last + 1);
  return 0;
}

std::string GetPathFileName(const std::string& path) {
  size_t start = 0;
  ForEachSeparator(path, 0, [&](size_t i) { start = i + 1; });
  return path.substr(start);
}

std::string GetPathExtension(const std::string& path) {
  const std::string file_name = GetPathFileName(path);
  const size_t dot = file_name.rfind('.');
  return dot == std::string::npos ? std::string() : file_name.substr(dot + 1);
}

int GetTemporaryFileName(std::string& path) {
  FILE* stream = platform::CreateTemporaryFile(kTemporaryFilePrefix, &path);
  if (stream == nullptr) return 2;
  // Only the name is needed: the stream is closed, and the empty file stays on disk under that
  // name.
  std::fclose(stream);
  return 0;
}

std::string GetModulePath() { return platform::GetModuleFileName(); }

}  // namespace tamskGameSDK3rd
