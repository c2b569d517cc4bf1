// The multimedia timer and tick count the SDK is written against, and the
// clock interface through which SDK timers read time and sleep, so that tests
// can run them on a fake clock.
#pragma once

#include "platform/windef.h"

constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT TIMERR_NOCANDO = 97;

struct TIMECAPS {
  UINT wPeriodMin;
  UINT wPeriodMax;
};

// Milliseconds of a monotonic clock, wrapping every 2^32 ms. Both read the
// same clock here: Linux timers need no raised resolution.
DWORD timeGetTime();
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

// The timer's period range (1 ms to one hour here); the period calls have
// nothing to change and always succeed.
MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size);
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);

namespace platform {

// Where a timer reads milliseconds and sleeps.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual DWORD GetTime() = 0;
  virtual void Sleep(DWORD milliseconds) = 0;
};

// timeGetTime and Sleep.
IClock& SystemClock();

}  // namespace platform
