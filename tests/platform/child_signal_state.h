// The signal state a child of the game starts with. SignalsAsTheGameHolds
// sets, for its lifetime, what the game holds in its threads (SIGTERM and
// SIGINT blocked, taken by a thread of its own) and what a game started in
// the background may inherit (SIGINT and SIGPIPE ignored). A child script
// made by SignalReportScript writes its own blocked and ignored sets.
#pragma once

#include <pthread.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace platform::test_support {

class SignalsAsTheGameHolds {
 public:
  SignalsAsTheGameHolds() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGINT);
    pthread_sigmask(SIG_BLOCK, &held, &saved_mask_);
    saved_int_ = signal(SIGINT, SIG_IGN);
    saved_pipe_ = signal(SIGPIPE, SIG_IGN);
  }
  ~SignalsAsTheGameHolds() {
    signal(SIGPIPE, saved_pipe_);
    signal(SIGINT, saved_int_);
    pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
  }
  SignalsAsTheGameHolds(const SignalsAsTheGameHolds&) = delete;
  SignalsAsTheGameHolds& operator=(const SignalsAsTheGameHolds&) = delete;

 private:
  sigset_t saved_mask_;
  void (*saved_int_)(int);
  void (*saved_pipe_)(int);
};

// An executable script at `path` that writes the SigBlk and SigIgn lines of
// its own /proc status to `report` and ends with success. The shell execs
// the reader, which so reads the state the script started with: a shell
// waiting for a command blocks every signal meanwhile.
inline void SignalReportScript(const std::filesystem::path& path, const std::filesystem::path& report) {
  std::ofstream(path) << "#!/bin/sh\n"
                      << "exec grep -E '^Sig(Blk|Ign)' /proc/self/status > '" << report.string() << "'\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The blocked and ignored sets that an ended script reported, bit n - 1 for
// signal n; nullopt when it reported nothing readable.
struct ReportedSignals {
  unsigned long long blocked;
  unsigned long long ignored;
};

inline std::optional<ReportedSignals> ReadReport(const std::filesystem::path& report) {
  std::ifstream in(report);
  std::string blocked_name, blocked, ignored_name, ignored;
  if (!(in >> blocked_name >> blocked >> ignored_name >> ignored) || blocked_name != "SigBlk:" ||
      ignored_name != "SigIgn:")
    return std::nullopt;
  return ReportedSignals{std::stoull(blocked, nullptr, 16), std::stoull(ignored, nullptr, 16)};
}

// The signals the game blocks or ignores, which a child must not inherit.
// (glibc leaves its own two internal signals ignored in a spawned child,
// which no program sees as SIGTERM or SIGINT.)
inline constexpr unsigned long long kHeldByTheGame =
    1ull << (SIGTERM - 1) | 1ull << (SIGINT - 1) | 1ull << (SIGPIPE - 1);

}  // namespace platform::test_support
