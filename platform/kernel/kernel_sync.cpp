#include "platform/kernel_sync.h"

#include <atomic>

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

DWORD platform::detail::NextThreadId() {
  static std::atomic<DWORD> next_id{1};
  return next_id.fetch_add(1, std::memory_order_relaxed);
}
