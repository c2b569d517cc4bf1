// The calendar clock, whole seconds since 1970 as the C library's time()
// counts them, behind an interface so that code that reads the date can run
// on a fake calendar in tests, as timers run on a fake IClock.
#pragma once

#include <cstdint>

namespace platform {

class ISecondsClock {
 public:
  virtual ~ISecondsClock() = default;
  virtual std::int64_t GetSeconds() = 0;
};

// time(nullptr).
ISecondsClock& SystemSecondsClock();

}  // namespace platform
