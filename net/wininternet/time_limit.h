// What is left of a time limit, on the tick count.
#pragma once

#include "platform/clock.h"
#include "platform/windef.h"

namespace net {

// Milliseconds left of `limit_ms` since `start` (a GetTickCount value).
inline DWORD RemainingMilliseconds(DWORD start, DWORD limit_ms) {
  const DWORD elapsed = GetTickCount() - start;
  return elapsed >= limit_ms ? 0 : limit_ms - elapsed;
}

}  // namespace net
