/*
 * Computes the pause before the next try: a step that doubles per failed try up to 4 s, less up to
 * an eighth as jitter, never below the capped Retry-After.
 */
#include "net/retry_pause.h"

#include <algorithm>
#include <random>

namespace net {
namespace {

constexpr DWORD kFirstPauseMs = 250;
constexpr DWORD kLongestPauseMs = 4000;
// The longest Retry-After that is waited for, in seconds.
constexpr DWORD kLongestRetryAfter = 30;

std::minstd_rand& Jitter() {
  static thread_local std::minstd_rand random{std::random_device{}()};
  return random;
}

}  // namespace

DWORD RetryPause(int tries, DWORD retry_after_seconds) {
  const int doublings = std::clamp(tries - 1, 0, 16);
  // For example, at 3 tries the step is 1000 ms and the pause is 875 to 1000 ms; 1 or fewer tries
  // give 250.
  const DWORD step = std::min(kFirstPauseMs << doublings, kLongestPauseMs);
  const DWORD jitter = std::uniform_int_distribution<DWORD>(0, step / 8)(Jitter());
  return std::max(step - jitter, std::min(retry_after_seconds, kLongestRetryAfter) * 1000);
}

void SeedRetryPauses(uint32_t seed) { Jitter().seed(seed); }

}  // namespace net
