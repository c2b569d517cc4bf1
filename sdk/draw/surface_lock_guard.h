// Holds one locked surface and unlocks it when the scope ends, also when an
// exception passes.
#pragma once

#include "sdk/draw/surface_info.h"

namespace tamskGameSDK3rd::Draw {

class CSurfaceLockGuard {
 public:
  // `surface` is already locked.
  explicit CSurfaceLockGuard(CSurfaceInfo& surface) : surface_(surface) {}
  ~CSurfaceLockGuard() { surface_.Unlock(); }
  CSurfaceLockGuard(const CSurfaceLockGuard&) = delete;
  CSurfaceLockGuard& operator=(const CSurfaceLockGuard&) = delete;

 private:
  CSurfaceInfo& surface_;
};

}  // namespace tamskGameSDK3rd::Draw
