// The SDK's process-wide objects that other globals depend on. They are built
// together, in a fixed order, the first time any of them is asked for (and
// before main at the latest), and torn down together in reverse order at
// process exit.
#pragma once

#include <cstdint>

#include "sdk/core/critical_section.h"
#include "sdk/core/thread_local_map.h"

namespace tamskGameSDK3rd {

class CThread;

// Which CThread the calling code runs on (null on the main thread).
CThreadLocalMap<CThread*>& CurrentThreadMap();
// How often each thread has initialised COM, and the lock around it.
CThreadLocalMap<std::int32_t>& ComInitializeCounts();
CCriticalSection& ComLock();
// Serialises window creation.
CCriticalSection& WindowCreationLock();

}  // namespace tamskGameSDK3rd
