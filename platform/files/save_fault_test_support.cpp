#include "platform/files/save_fault_test_support.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace platform::test_support {
namespace {

// The child ends with _exit, so it never runs the parent's exit handlers
// (test frameworks, logs). -1 when it could not be started.
pid_t StartChild(const std::function<int()>& work) {
  const pid_t child = fork();
  if (child == 0) _exit(work() & 0xFF);
  return child;
}

// The child's wait status; false when it could not be waited for.
bool WaitForChild(pid_t child, int& status) {
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

bool KillChildAfter(const std::function<void()>& work, uint32_t delay_microseconds) {
  const pid_t child = StartChild([&] {
    work();
    return 0;
  });
  if (child < 0) return false;
  timespec delay{static_cast<time_t>(delay_microseconds / 1000000),
                 static_cast<long>(delay_microseconds % 1000000) * 1000};
  while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
  }
  kill(child, SIGKILL);
  int status = 0;
  return WaitForChild(child, status) && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int RunChildWithFileSizeLimit(uint64_t limit_bytes, const std::function<int()>& work) {
  const pid_t child = StartChild([&] {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit_bytes;
    // Past the limit a write fails with EFBIG instead of the signal ending
    // the process.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR) return 255;
    return work();
  });
  int status = 0;
  if (child < 0 || !WaitForChild(child, status)) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform::test_support
