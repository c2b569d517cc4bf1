#include "platform/kernel/helper_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace platform {
namespace {

// The cores of this process's affinity mask as the kernel lists them
// ("0-3,6"), counted.
unsigned CoresAllowed() {
  std::ifstream status("/proc/self/status");
  const std::string key = "Cpus_allowed_list:";
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key, 0) != 0) continue;
    unsigned count = 0;
    std::istringstream list(line.substr(key.size()));
    for (std::string range; std::getline(list, range, ',');) {
      const std::size_t dash = range.find('-');
      count += dash == std::string::npos ? 1 : std::stoul(range.substr(dash + 1)) - std::stoul(range) + 1;
    }
    return count;
  }
  return 0;
}

TEST(HelperPool, UsableCoresAreThoseOfTheAffinityMask) { EXPECT_EQ(UsableCores(), CoresAllowed()); }

// Groups of every size, from this thread and from another at once, run each
// of their tasks once and have seen every task return when Wait returns.
TEST(HelperPool, EveryTaskRunsOnceBeforeWaitReturns) {
  const auto runGroups = [] {
    for (std::size_t count : {0, 1, 2, 7, 64, 3, 200, 5}) {
      std::vector<std::atomic<int>> calls(count);
      TaskGroup group;
      for (std::size_t i = 0; i < count; ++i) group.Add([&calls, i] { calls[i].fetch_add(1); });
      group.Wait();
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(calls[i].load(), 1) << count << " " << i;
    }
  };
  std::thread other(runGroups);
  runGroups();
  other.join();
}

// The pool runs as many tasks at once as the process may use cores: each
// task of a group of that many waits until all have started, which needs
// the waiting thread and every helper.
TEST(HelperPool, RunsATaskOnEveryUsableCoreAtOnce) {
  const unsigned cores = UsableCores();
  std::atomic<unsigned> started{0};
  std::atomic<unsigned> met{0};
  {
    TaskGroup group;
    for (unsigned i = 0; i < cores; ++i) {
      group.Add([&] {
        started.fetch_add(1);
        for (const DWORD start = GetTickCount(); started.load() < cores && GetTickCount() - start < 10000;) {
          std::this_thread::yield();
        }
        if (started.load() == cores) met.fetch_add(1);
      });
    }
  }  // the group waits as it goes
  EXPECT_EQ(met.load(), cores);
}

}  // namespace
}  // namespace platform
