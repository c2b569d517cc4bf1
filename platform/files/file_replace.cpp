/*
 * Carries out the Windows rename and flush calls with POSIX ones: both Windows paths are mapped to
 * host paths, the rename is made by rename or renameat2, and each rename that succeeds is reported
 * through NoteFolderChange. With write-through, the folders that hold the old and new names are
 * then fsynced.
 */
#include "platform/files/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/files/file_system.h"
#include "platform/files/kept_folder_walks.h"

namespace platform {
namespace {

// Examples: "a/b" gives "a", "/x" gives "/", and "x" gives ".".
std::string FolderOf(const std::string& host_path) {
  const size_t slash = host_path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host_path.substr(0, slash);
}

// A rename lasts once the folder that holds the name is on the disk.
bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

}  // namespace

BOOL MoveFileExA(const char* existing_name, const char* new_name, DWORD flags) {
  if (existing_name == nullptr || new_name == nullptr ||
      (flags & ~(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) != 0) {
    return FALSE;
  }
  const std::string from = ToHostPath(existing_name);
  const std::string to = ToHostPath(new_name);
  if (from.empty() || to.empty()) return FALSE;
  // RENAME_NOREPLACE makes the check for an existing target and the rename one step.
  const int moved = (flags & MOVEFILE_REPLACE_EXISTING) != 0
                        ? rename(from.c_str(), to.c_str())
                        : renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (moved != 0) return FALSE;
  NoteFolderChange();
  if ((flags & MOVEFILE_WRITE_THROUGH) != 0) {
    const std::string from_folder = FolderOf(from);
    const std::string to_folder = FolderOf(to);
    // The target's folder is always synced, the source's only when it differs: a rename within
    // /tmp syncs /tmp once.
    if (!SyncFolder(to_folder) || (from_folder != to_folder && !SyncFolder(from_folder))) return FALSE;
  }
  return TRUE;
}

BOOL FlushFileBuffers(FILE* stream) {
  if (stream == nullptr) return FALSE;
  // fflush moves stdio's buffer to the descriptor first, or fsync would miss those bytes.
  return std::fflush(stream) == 0 && fsync(fileno(stream)) == 0 ? TRUE : FALSE;
}

}  // namespace platform
