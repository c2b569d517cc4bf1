// A counted_ptr guarded by its own lock: every operation holds the lock for
// its whole duration, so several threads may share one holder object.
#pragma once

#include <cstdint>

#include "sdk/core/counted_ptr.h"
#include "sdk/core/critical_section.h"
#include "sdk/core/scoped_lock.h"

namespace tamskGameSDK3rd {

template <class T>
class locked_counted_ptr {
 public:
  locked_counted_ptr() = default;
  // A null pointer leaves the holder empty.
  locked_counted_ptr(T* object, bool owner) {
    if (object != nullptr) {
      pointer_.Reset(object, owner, 1, false, nullptr);
    }
  }
  locked_counted_ptr(const locked_counted_ptr& other) { *this = other; }
  // Takes a reference to the source's object. The source's lock is not
  // taken: the caller keeps the source from changing meanwhile.
  locked_counted_ptr& operator=(const locked_counted_ptr& other) {
    if (this != &other) {
      CScopedLock guard(&lock_);
      pointer_ = other.pointer_;
    }
    return *this;
  }
  ~locked_counted_ptr() { Release(); }

  void Release() {
    CScopedLock guard(&lock_);
    pointer_.Release();
  }
  // Checked pointer to the element `offset` after the current one (see
  // counted_ptr::At).
  T* Get(std::int32_t offset = 0) {
    CScopedLock guard(&lock_);
    return pointer_.At(offset);
  }
  T* ElementAt(std::int32_t offset) {
    CScopedLock guard(&lock_);
    return pointer_.ElementAt(offset);
  }
  // The lock that guards the holder, for callers that must keep the object
  // from being released while they use it.
  CCriticalSection& GetLock() { return lock_; }

 private:
  CCriticalSection lock_;
  counted_ptr<T> pointer_;
};

}  // namespace tamskGameSDK3rd
