// The state a child of the game starts with: its signals and its open
// descriptors. SignalsAsTheGameHolds sets, for its lifetime, what the game
// holds in its threads (SIGTERM and SIGINT blocked, taken by a thread of its
// own) and what a game started in the background may inherit (SIGINT and
// SIGPIPE ignored). A child script made by SignalReportScript writes its own
// blocked and ignored sets; one made by DescriptorReportScript lists its
// open descriptors.
#pragma once

#include <pthread.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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

// An executable script at `path` that execs `reader` with its output to
// `report` and ends with success. The reader so reads the state the script
// started with, in the script's own process: a shell waiting for a command
// blocks every signal meanwhile, and a shell holds descriptors of its own.
inline void ReportScript(const std::filesystem::path& path, const std::string& reader,
                         const std::filesystem::path& report) {
  std::ofstream(path) << "#!/bin/sh\n"
                      << "exec " << reader << " > '" << report.string() << "'\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// A script that writes the SigBlk and SigIgn lines of its own /proc status.
inline void SignalReportScript(const std::filesystem::path& path, const std::filesystem::path& report) {
  ReportScript(path, "grep -E '^Sig(Blk|Ign)' /proc/self/status", report);
}

// A script that lists its own open descriptors, one "<number> -> <what it
// names>" line each. The lister adds one of its own: the folder it lists.
inline void DescriptorReportScript(const std::filesystem::path& path, const std::filesystem::path& report) {
  ReportScript(path, "ls -ln /proc/self/fd", report);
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

// What an ended script's descriptor listing shows it held of the game's:
// each descriptor above the standard three but the one the lister opened
// for its listing ("/proc/<its id>/fd"), as "<number> -> <what it names>".
// The standard three are the game's own, passed on by design, whatever they
// name (a test runner may give a socket as one). nullopt when the report
// lists nothing.
inline std::optional<std::vector<std::string>> InheritedDescriptors(const std::filesystem::path& report) {
  std::ifstream in(report);
  std::vector<std::string> inherited;
  bool listed = false, listing_seen = false;
  for (std::string line; std::getline(in, line);) {
    // "... <number> -> <what it names>"
    const size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos) continue;
    const size_t before = line.rfind(' ', arrow - 1);
    const std::string number_text = line.substr(before == std::string::npos ? 0 : before + 1,
                                                 arrow - (before == std::string::npos ? 0 : before + 1));
    if (number_text.empty() || number_text.find_first_not_of("0123456789") != std::string::npos) continue;
    listed = true;
    if (std::stoi(number_text) <= 2) continue;
    const std::string target = line.substr(arrow + 4);
    const bool is_listing = target.starts_with("/proc/") && target.ends_with("/fd") &&
                            target.size() > 9 &&
                            target.substr(6, target.size() - 9).find_first_not_of("0123456789") == std::string::npos;
    if (!listing_seen && is_listing) {
      listing_seen = true;
      continue;
    }
    inherited.push_back(number_text + " -> " + target);
  }
  if (!listed) return std::nullopt;
  return inherited;
}

// The signals the game blocks or ignores, which a child must not inherit.
// (glibc leaves its own two internal signals ignored in a spawned child,
// which no program sees as SIGTERM or SIGINT.)
inline constexpr unsigned long long kHeldByTheGame =
    1ull << (SIGTERM - 1) | 1ull << (SIGINT - 1) | 1ull << (SIGPIPE - 1);

}  // namespace platform::test_support
