// Times several pieces of work against each other in one run: each runs a
// few times, in turns, so that a busy machine slows all of them alike, and
// the fastest run of each counts.
#pragma once

#include <algorithm>
#include <array>
#include <ctime>

namespace kv_bench {

inline double Now() {
  std::timespec t{};
  std::timespec_get(&t, TIME_UTC);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The fastest of 15 runs of each of `fs`, in seconds.
template <class... F>
std::array<double, sizeof...(F)> FastestRuns(const F&... fs) {
  std::array<double, sizeof...(F)> best;
  best.fill(1e9);
  for (int run = 0; run < 15; ++run) {
    std::size_t i = 0;
    const auto time = [&](const auto& f) {
      const double start = Now();
      f();
      best[i] = std::min(best[i], Now() - start);
      ++i;
    };
    (time(fs), ...);
  }
  return best;
}

}  // namespace kv_bench
