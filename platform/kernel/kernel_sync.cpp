#include "platform/kernel_sync.h"

#include <pthread.h>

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
  // The standard library's mutex never destroys its native mutex on this
  // system. Destroying it here tells the thread checker that the lock is
  // gone, so a later lock at the same address is not taken for this one.
  if (section->mutex) pthread_mutex_destroy(section->mutex->native_handle());
  section->mutex.reset();
}

DWORD platform::detail::NextThreadId() {
  static std::atomic<DWORD> next_id{1};
  return next_id.fetch_add(1, std::memory_order_relaxed);
}
