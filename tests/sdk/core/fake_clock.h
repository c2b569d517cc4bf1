// Test helper: a clock that moves only when told to, or when slept on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/clock.h"

namespace tamskGameSDK3rd::testing {

class FakeClock : public platform::IClock {
 public:
  explicit FakeClock(std::uint32_t start = 1000) : now_(start) {}

  std::uint32_t GetTime() override { return now_; }
  // Sleeping advances the clock by exactly the time asked for.
  void Sleep(std::uint32_t milliseconds) override {
    sleeps_.push_back(milliseconds);
    now_ += milliseconds;
  }

  void Advance(std::uint32_t milliseconds) { now_ += milliseconds; }
  const std::vector<std::uint32_t>& sleeps() const { return sleeps_; }

 private:
  std::uint32_t now_;
  std::vector<std::uint32_t> sleeps_;
};

}  // namespace tamskGameSDK3rd::testing
