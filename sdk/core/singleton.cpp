/*
 * Holds the multi-thread flag and the creation locks that Singleton consults.
 */
#include "sdk/core/singleton.h"

namespace tamskGameSDK3rd {
namespace {

std::atomic<bool> multi_thread{false};

}  // namespace

bool IsMultiThread() {
  return multi_thread.load(std::memory_order_acquire);
}

void SetMultiThread(bool on) {
  multi_thread.store(on, std::memory_order_release);
}

CCriticalSection& GetCreationLock(CreationLock lock) {
  // One lock per CreationLock value, which starts at 1; the locks are never freed.
  static CCriticalSection* const locks = new CCriticalSection[8];
  return locks[static_cast<int>(lock) - 1];
}

}  // namespace tamskGameSDK3rd
