/*
 * Named mutexes as lock files in the runtime folder, with the per-thread last error that
 * CreateMutexA leaves. Each handle is a NamedMutex in the kernel object table owning the open
 * file, so CloseHandle drops it and its destructor closes the file, releasing the flock.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/kernel/kernel_object_table.h"
#include "platform/kernel/runtime_folder.h"
#include "platform/kernel_mutex.h"

namespace {

// Per thread, so GetLastError reports only the calling thread's calls.
thread_local DWORD last_error = ERROR_SUCCESS;

// The open lock file; closing it releases the flock.
struct NamedMutex : platform::kernel::Object {
  explicit NamedMutex(int descriptor) : fd(descriptor) {}
  ~NamedMutex() override { close(fd); }
  int fd;
};

// Refuses names that would leave the folder or name the folder itself.
bool IsPlainName(const char* name) {
  return name != nullptr && name[0] != '\0' && std::strpbrk(name, "/\\") == nullptr &&
         std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

}  // namespace

DWORD GetLastError() { return last_error; }

void SetLastError(DWORD error) { last_error = error; }

HANDLE CreateMutexA(void*, BOOL initial_owner, const char* name) {
  if (initial_owner || !IsPlainName(name)) {
    last_error = ERROR_INVALID_NAME;
    return nullptr;
  }
  const std::string folder = platform::kernel::RuntimeFolder();
  if (folder.empty()) {
    last_error = ERROR_ACCESS_DENIED;
    return nullptr;
  }
  const std::string path = folder + "/" + name + ".lock";
  // O_NOFOLLOW refuses a symbolic link at the path; mode 0600 keeps a new file to the user.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    last_error = ERROR_ACCESS_DENIED;
    return nullptr;
  }
  // A lock held elsewhere means the mutex existed; the handle is still good.
  last_error = flock(fd, LOCK_EX | LOCK_NB) == 0 ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
  // Returned whether or not this handle got the lock.
  return platform::kernel::Insert(std::make_shared<NamedMutex>(fd));
}
