/*
 * Implements the Win32 timing calls on CLOCK_MONOTONIC, and SystemClock gives one shared IClock
 * built on them.
 */
#include "platform/clock.h"

#include <sched.h>
#include <time.h>

#include <cerrno>

DWORD timeGetTime() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  // Cutting to 32 bits wraps after 2^32 ms, about 49.7 days; unsigned differences between two
  // readings stay correct across the wrap.
  return static_cast<DWORD>(ms);
}

DWORD GetTickCount() {
  return timeGetTime();
}

void Sleep(DWORD milliseconds) {
  timespec rest{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
  // Zero yields the processor instead of sleeping.
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  // An interrupted nanosleep leaves the remaining time in rest, so the loop sleeps only what is
  // left.
  while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size) {
  if (caps == nullptr || size < sizeof(TIMECAPS)) {
    return TIMERR_NOCANDO;
  }
  caps->wPeriodMin = 1;
  caps->wPeriodMax = 3600000;
  return TIMERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT) {
  return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT) {
  return TIMERR_NOERROR;
}

namespace platform {

namespace {

class SystemClockImpl : public IClock {
 public:
  DWORD GetTime() override { return timeGetTime(); }
  void Sleep(DWORD milliseconds) override { ::Sleep(milliseconds); }
};

}  // namespace

IClock& SystemClock() {
  static SystemClockImpl clock;
  return clock;
}

}  // namespace platform
