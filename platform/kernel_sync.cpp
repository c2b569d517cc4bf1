/*
 * Critical sections wrap an optional recursive mutex that Initialize constructs and Delete
 * destroys; thread ids come from one shared counter.
 */
#include "platform/kernel_sync.h"

#include <atomic>

namespace platform {

void InitializeCriticalSection(CRITICAL_SECTION* section) {
  section->mutex.emplace();
}

void EnterCriticalSection(CRITICAL_SECTION* section) {
  section->mutex->lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* section) {
  section->mutex->unlock();
}

void DeleteCriticalSection(CRITICAL_SECTION* section) {
  section->mutex.reset();
}

DWORD GetCurrentThreadId() {
  static std::atomic<DWORD> next_id{1};
  // Drawn once per thread on its first call, then cached.
  thread_local const DWORD id = next_id.fetch_add(1, std::memory_order_relaxed);
  return id;
}

}  // namespace platform
