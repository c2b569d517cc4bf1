// A clock that moves only when the test says so.
#pragma once

#include <atomic>

#include "platform/clock.h"

namespace platform {

class ManualClock : public IClock {
 public:
  DWORD GetTime() override { return now_.load(); }
  void Sleep(DWORD milliseconds) override { now_ += milliseconds; }
  void Advance(DWORD milliseconds) { now_ += milliseconds; }

 private:
  std::atomic<DWORD> now_{1000};
};

}  // namespace platform
