// Test support: the faults that a save of user data must survive, made on
// purpose in a child process (a copy of the calling one) or for a stretch of
// the calling process, so that a test can check afterwards that the saved
// file is whole and that the failure was told.
#pragma once

#include <cstdint>
#include <functional>

namespace platform::test_support {

// Runs work in a child process and kills it with SIGKILL once the delay (in
// microseconds) has passed. True when the kill ended it; false when it ended
// before or could not be started. The child never returns into the
// caller's code.
bool KillChildAfter(const std::function<void()>& work, uint32_t delay_microseconds);

// Runs work in one child process after another, runs times, killing each
// with SIGKILL after a random delay, and calls after_kill once each child is
// gone. after_kill answers whether the work had got past its first step;
// until it has, the longest delay (20 ms at first) doubles every 20 runs, so
// that where a child is slow to start (sanitizer builds) the kills still
// fall in the middle of the work. The number of children the kill ended.
int KillChildrenAtRandomMoments(int runs, const std::function<void()>& work, const std::function<bool()>& after_kill);

// While it lives, no file that the process writes may grow beyond the
// limit, so that a write past it fails as on a full disk (the signal that
// would end the process is ignored meanwhile). The limit and the signal's
// handling before are put back afterwards.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(uint64_t limit_bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
  // False when the limit could not be set.
  bool active() const { return active_; }

 private:
  bool active_ = false;
  uint64_t previous_limit_ = 0;
  void (*previous_handler_)(int) = nullptr;
};

// While it lives, the calling thread, and the threads it starts, meet file
// permissions as any user does even when the process runs as the superuser
// (the capability that overrides them is set aside), so that a folder
// without write permission is read-only to it. Put back afterwards.
class ScopedFilePermissionsEnforced {
 public:
  ScopedFilePermissionsEnforced();
  ~ScopedFilePermissionsEnforced();
  ScopedFilePermissionsEnforced(const ScopedFilePermissionsEnforced&) = delete;
  ScopedFilePermissionsEnforced& operator=(const ScopedFilePermissionsEnforced&) = delete;
  // False when the permissions could not be made to bind.
  bool active() const { return active_; }

 private:
  bool active_ = false;
  bool restore_ = false;
};

// Runs work in a child process in which no file may grow beyond the limit,
// so that a write past it fails as on a full disk. The value work returned
// (0 to 255), or -1 when the child did not end normally.
int RunChildWithFileSizeLimit(uint64_t limit_bytes, const std::function<int()>& work);

}  // namespace platform::test_support
