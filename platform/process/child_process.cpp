/*
 * Runs host programs for CreateProcessA and tracks each one as a kernel object holding its pid and
 * a pidfd. Waiting polls the pidfd, which becomes readable when the child ends, and then reaps the
 * child with waitpid. Reaping records the exit code once, under the object's mutex.
 * TerminateProcess kills and reaps, GetExitCodeProcess reaps only a child that has ended, and a
 * handle dropped while its child runs hands the pidfd to a detached thread that reaps the child
 * later.
 */
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>  // brings <chrono>, which CP932 literals keep from compiling alone
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/kernel/child_spawn.h"
#include "platform/kernel/kernel_object_table.h"
#include "platform/process/command_line.h"
#include "platform/processes.h"

namespace platform {
namespace {

int OpenProcessDescriptor(pid_t pid) {
  // pidfd_open through its raw syscall number; -1 on failure.
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

DWORD ExitCodeOf(int status) {
  if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
  // A child killed by signal N reports 128 + N, so SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + static_cast<DWORD>(WTERMSIG(status));
  return 0;
}

struct ChildProcess : kernel::Object {
  pid_t pid = 0;
  int pidfd = -1;
  std::mutex mutex;
  bool reaped = false;
  DWORD exit_code = STILL_ACTIVE;

  ~ChildProcess() override {
    std::lock_guard lock(mutex);
    // ReapIfEnded has already closed pidfd for a child that ended, hence the early return.
    if (!reaped && ReapIfEnded()) return;
    if (!reaped) {
      // The handle goes while the child runs: a watcher reaps it when it ends.
      std::thread([pid = pid, pidfd = pidfd] {
        pollfd entry{pidfd, POLLIN, 0};
        while (::poll(&entry, 1, -1) < 0 && errno == EINTR) {
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(pidfd);
      }).detach();
      return;
    }
    ::close(pidfd);
  }

  bool IsExternal() const override { return true; }

  // Needs the mutex.
  void Reap() {
    // Blocks until the child is reaped, retrying on EINTR; the pidfd stays open for the destructor
    // to close.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    reaped = true;
    exit_code = ExitCodeOf(status);
  }

  // Needs the mutex. Reaps the child when it has ended; false while it runs.
  bool ReapIfEnded() {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs.
    if (::waitpid(pid, &status, WNOHANG) != pid) return false;
    reaped = true;
    exit_code = ExitCodeOf(status);
    ::close(pidfd);
    pidfd = -1;
    return true;
  }

  DWORD WaitExternal(DWORD milliseconds) override {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (reaped) return WAIT_OBJECT_0;
      }
      int left = -1;
      if (milliseconds != INFINITE) {
        // Rounded up, so 0.3 ms left polls for 1 ms rather than 0 and does not end the wait early.
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        left = rest.count() > 0 ? static_cast<int>(rest.count()) : 0;
      }
      pollfd entry{pidfd, POLLIN, 0};
      // Polled without the mutex, so another thread may reap the child meanwhile; the reaped
      // checks before and after cover that.
      const int ready = ::poll(&entry, 1, left);
      if (ready < 0 && errno != EINTR) return WAIT_FAILED;
      if (ready > 0) {
        std::lock_guard lock(mutex);
        if (!reaped) Reap();
        return WAIT_OBJECT_0;
      }
      // Only a poll that ran out with nothing left ends the wait; EINTR, or a poll ending before
      // the rounded deadline, goes round again.
      if (ready == 0 && left == 0) return WAIT_TIMEOUT;
    }
  }

  void Kill() {
    std::lock_guard lock(mutex);
    if (reaped) return;
    ::kill(pid, SIGKILL);
    // Waits for the killed child, so its exit code is 137 whatever TerminateProcess was asked to
    // set.
    Reap();
  }
};

std::shared_ptr<ChildProcess> FindChild(HANDLE process) {
  // Null for a handle that is not a child process.
  return std::dynamic_pointer_cast<ChildProcess>(kernel::Lookup(process));
}

}  // namespace
}  // namespace platform

BOOL CreateProcessA(const char* application, char* command_line, void* /*process_security*/,
                    void* /*thread_security*/, BOOL /*inherit_handles*/, DWORD /*creation_flags*/, void* environment,
                    const char* current_directory, STARTUPINFOA* /*startup*/, PROCESS_INFORMATION* information) {
  // A custom environment or working directory fails before anything starts.
  if (environment != nullptr || current_directory != nullptr || information == nullptr) return FALSE;
  std::vector<std::string> arguments = platform::SplitCommandLine(command_line != nullptr ? command_line : "");
  // SplitCommandLine always returns the program name first, even for an empty line, so
  // arguments[0] exists; without application it names the program.
  const std::string program = application != nullptr ? application : arguments[0];
  if (arguments[0].empty()) arguments[0] = program;
  const std::string path = platform::ToHostPath(program);
  // Only an absolute host path is run.
  if (path.empty() || path[0] != '/') return FALSE;
  std::vector<char*> argv;
  // argv points into the strings in arguments, which stay alive until SpawnChild has returned.
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (platform::SpawnChild(&pid, path.c_str(), argv.data(), false) != 0) return FALSE;
  auto child = std::make_shared<platform::ChildProcess>();
  child->pid = pid;
  child->pidfd = platform::OpenProcessDescriptor(pid);
  if (child->pidfd < 0) {
    // Without its descriptor the child cannot be waited for with a time-out.
    ::kill(pid, SIGKILL);
    std::lock_guard lock(child->mutex);
    child->Reap();
    return FALSE;
  }
  {
    std::lock_guard lock(platform::kernel::Mutex());
    information->hProcess = platform::kernel::Insert(child);
  }
  information->hThread = nullptr;
  information->dwProcessId = static_cast<DWORD>(pid);
  information->dwThreadId = 0;
  return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT /*exit_code*/) {
  const auto child = platform::FindChild(process);
  if (child == nullptr) return FALSE;
  child->Kill();
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exit_code) {
  const auto child = platform::FindChild(process);
  if (child == nullptr || exit_code == nullptr) return FALSE;
  std::lock_guard lock(child->mutex);
  // A child still running leaves exit_code at STILL_ACTIVE.
  if (!child->reaped) child->ReapIfEnded();
  *exit_code = child->exit_code;
  return TRUE;
}

DWORD GetCurrentProcessId() {
  return static_cast<DWORD>(::getpid());
}
