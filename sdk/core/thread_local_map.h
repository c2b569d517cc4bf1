// One value per thread, keyed by the thread's SDK id. Ids are never reused,
// so a new thread never finds a value that an ended thread left behind.
// Every map is listed in the thread-local registry, which detaches them all
// before the process's globals are destroyed.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/kernel_sync.h"
#include "sdk/core/critical_section.h"
#include "sdk/core/scoped_lock.h"
#include "sdk/core/thread_local_registry.h"

namespace tamskGameSDK3rd {

class CThreadLocalBase {
 public:
  // Forgets the calling thread's value.
  virtual void RemoveCurrentThread() = 0;
  // Forgets every thread's value.
  virtual void Clear() = 0;
  // A detached map no longer reaches the registry when it is destroyed.
  virtual void SetDetached(bool detached) = 0;
  virtual ~CThreadLocalBase() = default;
};

template <class T>
class CThreadLocalMap : public CThreadLocalBase {
 public:
  CThreadLocalMap() { GetThreadLocalRegistry().Add(this); }
  ~CThreadLocalMap() override {
    Clear();
    if (!detached_.load(std::memory_order_acquire)) {
      GetThreadLocalRegistry().Remove(this);
    }
  }
  CThreadLocalMap(const CThreadLocalMap&) = delete;
  CThreadLocalMap& operator=(const CThreadLocalMap&) = delete;

  void Set(const T& value) {
    CScopedLock guard(&lock_);
    std::unique_ptr<T>& cell = cells_[GetCurrentThreadId()];
    if (cell == nullptr) {
      cell = std::make_unique<T>(value);
    } else {
      *cell = value;
    }
  }
  // The calling thread's value, made zero when it has none yet. The cell
  // stays where it is until the thread's value is removed.
  T& Get() {
    CScopedLock guard(&lock_);
    std::unique_ptr<T>& cell = cells_[GetCurrentThreadId()];
    if (cell == nullptr) {
      cell = std::make_unique<T>();
    }
    return *cell;
  }
  // The calling thread's value, or null when it has none.
  T* Find() {
    CScopedLock guard(&lock_);
    const auto found = cells_.find(GetCurrentThreadId());
    return found == cells_.end() ? nullptr : found->second.get();
  }

  void RemoveCurrentThread() override {
    CScopedLock guard(&lock_);
    cells_.erase(GetCurrentThreadId());
  }
  void Clear() override {
    CScopedLock guard(&lock_);
    cells_.clear();
  }
  void SetDetached(bool detached) override { detached_.store(detached, std::memory_order_release); }
  bool IsDetached() const { return detached_.load(std::memory_order_acquire); }

 private:
  std::map<std::uint32_t, std::unique_ptr<T>> cells_;
  CCriticalSection lock_;
  std::atomic<bool> detached_{false};
};

}  // namespace tamskGameSDK3rd
