// Holds an ILock for a scope and leaves it as often as it entered.
#pragma once

#include "sdk/core/lock.h"

namespace tamskGameSDK3rd {

class CScopedLock {
 public:
  explicit CScopedLock(ILock* lock) : lock_(lock) {
    lock_->Enter();
    count_ = 1;
  }
  ~CScopedLock() {
    for (; count_ > 0; --count_) {
      lock_->Leave();
    }
  }
  CScopedLock(const CScopedLock&) = delete;
  CScopedLock& operator=(const CScopedLock&) = delete;

  // Leaves one level this guard entered; with none left it does nothing, so
  // the guard can never leave a level it did not take.
  void Leave() {
    if (count_ > 0) {
      --count_;
      lock_->Leave();
    }
  }
  void Enter() {
    lock_->Enter();
    ++count_;
  }
  int GetCount() const { return count_; }

 private:
  ILock* lock_;
  int count_ = 0;
};

}  // namespace tamskGameSDK3rd
