#include "platform/kernel/child_spawn.h"

#include <signal.h>
#include <spawn.h>

extern char** environ;

namespace platform {

int SpawnWithDefaultSignals(pid_t* child, const char* program, char* const argv[], bool search_path) {
  posix_spawnattr_t attributes;
  if (const int error = posix_spawnattr_init(&attributes); error != 0) return error;
  sigset_t none;
  sigemptyset(&none);
  // SIGKILL and SIGSTOP cannot be caught or ignored, and cannot be set.
  sigset_t every;
  sigfillset(&every);
  sigdelset(&every, SIGKILL);
  sigdelset(&every, SIGSTOP);
  int error = posix_spawnattr_setsigmask(&attributes, &none);
  if (error == 0) error = posix_spawnattr_setsigdefault(&attributes, &every);
  if (error == 0) error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  if (error == 0) {
    error = search_path ? posix_spawnp(child, program, nullptr, &attributes, argv, environ)
                        : posix_spawn(child, program, nullptr, &attributes, argv, environ);
  }
  posix_spawnattr_destroy(&attributes);
  return error;
}

}  // namespace platform
