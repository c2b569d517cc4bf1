/*
 * Wraps platform file calls so that each gives a single true-or-false answer, letting callers
 * outside whole-file saves tell a failed operation from a finished one. Writing, moving and
 * deleting go through the platform layer, while the two existence checks map the path to its host
 * form and ask std::filesystem.
 */
#include "sdk/file/file_operations.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/files/append_file.h"
#include "platform/files/code_page.h"
#include "platform/files/file_replace.h"
#include "platform/files/file_system.h"

namespace tamskGameSDK3rd {

bool AppendToFile(const std::string& path, std::string_view bytes) {
  FILE* file = platform::OpenForAppend(path);
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose flushes the buffer: a full disk shows here as often as in fwrite.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

bool MakeFolder(const std::string& path) {
  // CreateDirectory fails for a folder that already exists, so that case is checked afterwards; a
  // path with no host form counts as failure.
  if (platform::CreateDirectory(path)) return true;
  const std::string host = platform::ToHostPath(path);
  std::error_code error;
  return !host.empty() && std::filesystem::is_directory(host, error);
}

bool MoveFileReplacing(const std::string& from, const std::string& to) {
  return platform::MoveFileExA(from.c_str(), to.c_str(),
                               platform::MOVEFILE_REPLACE_EXISTING | platform::MOVEFILE_WRITE_THROUGH) != 0;
}

bool MoveFileKeeping(const std::string& from, const std::string& to) {
  // Without the replace flag the move fails when the target already exists, which is what leaves
  // that target as it was.
  return platform::MoveFileExA(from.c_str(), to.c_str(), platform::MOVEFILE_WRITE_THROUGH) != 0;
}

bool DeleteFileAt(const std::string& path) { return platform::DeleteFile(path); }

bool SomethingAtPath(const std::string& path) {
  const std::string host = platform::ToHostPath(path);
  std::error_code error;
  // symlink_status does not follow links, so a broken link counts as something; an error other
  // than not-found leaves the type as none, which also counts as taken.
  return host.empty() || std::filesystem::symlink_status(host, error).type() != std::filesystem::file_type::not_found;
}

bool SomethingButAFileAt(const std::string& path) {
  switch (platform::GetFileKind(path)) {
    case platform::FileKind::kFolder:
    case platform::FileKind::kDevice:
    case platform::FileKind::kPipe:
    case platform::FileKind::kSocket: return true;
    case platform::FileKind::kMissing:
    case platform::FileKind::kRegular:
    case platform::FileKind::kUnreachable: break;
  }
  return false;
}

std::string HostPathText(const std::string& path) {
  const std::string host = platform::ToHostPath(path);
  return host.empty() ? path : platform::Utf8ToShiftJis(host);
}

}  // namespace tamskGameSDK3rd
