/*
 * Makes faults for save tests on Linux: forked children that are killed mid-work or run under a
 * file-size limit, and scoped changes to the calling process. Every fork here goes through
 * StartChild and is reaped by WaitForChild. ScopedFileSizeLimit lowers RLIMIT_FSIZE while ignoring
 * SIGXFSZ. ScopedFilePermissionsEnforced drops CAP_DAC_OVERRIDE through raw capget and capset
 * calls. Each scoped class undoes only what its constructor changed.
 */
#include "platform/test_support/save_fault_test_support.h"

#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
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
  // In the child, fork returned 0; only work's low eight bits survive, so 256 exits as 0 and -1 as
  // 255.
  if (child == 0) _exit(work() & 0xFF);
  return child;
}

// The child's wait status; false when it could not be waited for.
bool WaitForChild(pid_t child, int& status) {
  // A signal interrupting waitpid (EINTR) is retried; any other error gives up.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// The calling thread's capability sets, read or written whole.
struct Capabilities {
  // Version 3 holds two 32-bit words per set; pid 0 names the calling thread.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  bool Read() { return syscall(SYS_capget, &header, data) == 0; }
  bool Write() { return syscall(SYS_capset, &header, data) == 0; }
  // Capability n is bit n % 32 of word n / 32, so CAP_DAC_OVERRIDE (1) is bit 1 of word 0.
  bool Effective(int capability) const { return (data[capability / 32].effective >> (capability % 32) & 1) != 0; }
  void SetEffective(int capability, bool on) {
    const uint32_t bit = 1u << (capability % 32);
    uint32_t& effective = data[capability / 32].effective;
    effective = on ? effective | bit : effective & ~bit;
  }
};

}  // namespace

ScopedFileSizeLimit::ScopedFileSizeLimit(uint64_t limit_bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  previous_limit_ = limit.rlim_cur;
  // Past the limit a write fails with EFBIG instead of the signal ending
  // the process.
  previous_handler_ = signal(SIGXFSZ, SIG_IGN);
  if (previous_handler_ == SIG_ERR) return;
  limit.rlim_cur = limit_bytes;
  active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  // A refused limit undoes the signal change, so the process is left as it was.
  if (!active_) signal(SIGXFSZ, previous_handler_);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  if (!active_) return;
  rlimit limit{};
  // The hard limit is read again so that only the soft limit is put back.
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = previous_limit_;
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, previous_handler_);
}

ScopedFilePermissionsEnforced::ScopedFilePermissionsEnforced() {
  Capabilities capabilities;
  if (!capabilities.Read()) return;
  if (!capabilities.Effective(CAP_DAC_OVERRIDE)) {
    active_ = true;
    return;
  }
  capabilities.SetEffective(CAP_DAC_OVERRIDE, false);
  // restore_ is set only once the capability was really dropped, so the destructor never grants
  // one the thread lacked.
  active_ = restore_ = capabilities.Write();
}

ScopedFilePermissionsEnforced::~ScopedFilePermissionsEnforced() {
  Capabilities capabilities;
  if (!restore_ || !capabilities.Read()) return;
  capabilities.SetEffective(CAP_DAC_OVERRIDE, true);
  capabilities.Write();
}

bool KillChildAfter(const std::function<void()>& work, uint32_t delay_microseconds) {
  const pid_t child = StartChild([&] {
    work();
    return 0;
  });
  if (child < 0) return false;
  // Whole seconds and nanoseconds: 2500000 µs becomes 2 s and 500000000 ns.
  timespec delay{static_cast<time_t>(delay_microseconds / 1000000),
                 static_cast<long>(delay_microseconds % 1000000) * 1000};
  while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
  }
  kill(child, SIGKILL);
  int status = 0;
  // A child that finished before the kill exits normally, so this answers false.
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
    // Until after_kill first says yes, every 20th run doubles the bound: 20 ms, 40 ms, 80 ms, up
    // to 2 s.
    if (!progressed && run > 0 && run % kRunsPerLongestDelay == 0) longest = std::min(longest * 2, kMostLongestDelay);
    killed += KillChildAfter(work, std::uniform_int_distribution<uint32_t>(0, longest)(random));
    // after_kill is called first, so it runs after every child even once progress was seen.
    progressed = after_kill() || progressed;
  }
  return killed;
}

int RunChildWithFileSizeLimit(uint64_t limit_bytes, const std::function<int()>& work) {
  const pid_t child = StartChild([&] {
    const ScopedFileSizeLimit limit(limit_bytes);
    return limit.active() ? work() : 255;
  });
  int status = 0;
  if (child < 0 || !WaitForChild(child, status)) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform::test_support
