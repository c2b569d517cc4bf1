/*
 * Starts an opener program on one address without waiting on a shell, then polls for its end every
 * 10 ms until the deadline. If it ends in time, its exit status gives the answer. Otherwise a
 * detached thread waits for it, so that it does not stay a zombie.
 */
#include "platform/shell/url_opener.h"

#include <sys/wait.h>

#include <thread>

#include "platform/kernel/child_spawn.h"

namespace platform::detail {

bool RunOpener(const char* program, const std::string& url, int wait_ms) {
  std::string name = program;
  std::string argument = url;
  char* argv[] = {name.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (SpawnChild(&child, program, argv, true) != 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    // Only exit code 0 counts as success; ending by a signal is a failure.
    if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended < 0) return true;  // reaped elsewhere: nothing says it failed
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

}  // namespace platform::detail
