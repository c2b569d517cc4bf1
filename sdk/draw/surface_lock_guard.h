// Holds one locked surface and unlocks it when the scope ends, also when an
// exception passes.
#pragma once

#include "sdk/draw/surface_info.h"

namespace tamskGameSDK3rd::Draw {

class CSurfaceLockGuard {
 public:
  // `surface` is already locked.
  explicit CSurfaceLockGuard(CSurfaceInfo& surface) : surface_(surface) {}
  // A surface that something in the scope has unlocked already is left as
  // it is: Unlock would throw on it, and a throwing destructor terminates.
  ~CSurfaceLockGuard() {
    if (surface_.locked) {
      surface_.Unlock();
    }
  }
  CSurfaceLockGuard(const CSurfaceLockGuard&) = delete;
  CSurfaceLockGuard& operator=(const CSurfaceLockGuard&) = delete;

 private:
  CSurfaceInfo& surface_;
};

}  // namespace tamskGameSDK3rd::Draw
