/*
 * Opens a file named by a Windows path for appending, creating it with mode 0600, and wraps it in
 * a stdio stream; an unmapped path, a final symbolic link or any failure gives null.
 */
#include "platform/files/append_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/files/file_system.h"
#include "platform/files/kept_folder_walks.h"

namespace platform {

FILE* OpenForAppend(std::string_view windows_path) {
  const std::string host = ToHostPath(windows_path);
  if (host.empty()) return nullptr;
  const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  NoteFolderChange();
  FILE* stream = fdopen(fd, "ab");
  if (stream == nullptr) close(fd);
  return stream;
}

}  // namespace platform
