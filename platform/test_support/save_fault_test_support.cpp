#include "platform/test_support/save_fault_test_support.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <random>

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

int KillChildrenAtRandomMoments(int runs, const std::function<void()>& work, const std::function<bool()>& after_kill) {
  constexpr uint32_t kFirstLongestDelay = 20000;
  constexpr uint32_t kMostLongestDelay = 2000000;
  constexpr int kRunsPerLongestDelay = 20;
  std::mt19937 random(static_cast<uint32_t>(runs));
  uint32_t longest = kFirstLongestDelay;
  bool progressed = false;
  int killed = 0;
  for (int run = 0; run < runs; ++run) {
    if (!progressed && run > 0 && run % kRunsPerLongestDelay == 0) longest = std::min(longest * 2, kMostLongestDelay);
    killed += KillChildAfter(work, std::uniform_int_distribution<uint32_t>(0, longest)(random));
    progressed = after_kill() || progressed;
  }
  return killed;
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
