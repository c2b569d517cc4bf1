// The pause between tries of a network request that failed, shared by the
// HTTP client and the FTP upload: 250 ms doubling after each failed try up
// to 4 s, each taken between 7/8 and all of its step so that clients that
// failed together do not come back together.
#pragma once

#include <cstdint>

#include "platform/windef.h"

namespace net {

// The pause after the given number of failed tries (1 or more), at least
// the server's Retry-After (in seconds, taken up to 30 s).
DWORD RetryPause(int tries, DWORD retry_after_seconds = 0);

// Seeds the calling thread's jitter, which the system seeds otherwise, so
// that a test's pauses are the same at every run.
void SeedRetryPauses(uint32_t seed);

}  // namespace net
