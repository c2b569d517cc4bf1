// A recursive lock that records its owning thread and how often the owner has
// entered it, and reports misuse.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/kernel_sync.h"
#include "sdk/core/lock.h"

namespace tamskGameSDK3rd {

class CCriticalSection : public ILock {
 public:
  // The owner id while no thread holds the lock.
  static constexpr std::uint32_t kNoOwner = 0xFFFFFFFFu;

  CCriticalSection();
  // Destroying a lock that is still entered is a bug of the caller: it is
  // logged (and asserted in debug builds), never thrown from here. When the
  // destroying thread is the owner, its levels are left first.
  ~CCriticalSection() override;
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  // Blocks until the calling thread holds the lock; recursive.
  void Enter() override;
  // Gives up one level. Throws OKR::CRuntimeException when the calling
  // thread does not hold the lock; nothing changes then.
  void Leave() override;
  bool IsLockedByCurrentThread() const override;

  std::uint32_t GetOwnerThreadId() const { return owner_.load(std::memory_order_relaxed); }
  // Levels the owner has entered and not yet left (0 while free).
  int GetLockCount() const { return count_.load(std::memory_order_relaxed); }

 private:
  CRITICAL_SECTION section_;
  // Written only by the holder; atomic so other threads may read them.
  std::atomic<std::uint32_t> owner_{kNoOwner};
  std::atomic<int> count_{0};
};

}  // namespace tamskGameSDK3rd
