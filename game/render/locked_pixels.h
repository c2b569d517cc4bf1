// The 32-bit pixels of a plane, locked for the length of a scope. Planes
// without pixels, of another pixel size, already locked or refusing the lock
// give no pixels, and the routine that asked draws nothing.
#pragma once

#include <cstdint>
#include <thread>

#include "sdk/draw/planes/plane_base.h"
#include "sdk/draw/surface_info.h"

namespace table {

using tamskGameSDK3rd::Draw::CPlaneBase;
using tamskGameSDK3rd::Draw::CSurfaceInfo;

class CLockedPixels {
 public:
  // Tries the lock up to `attempts` times, yielding between tries.
  explicit CLockedPixels(CPlaneBase* plane, int attempts = 1) {
    CSurfaceInfo* surface = plane != nullptr ? plane->GetSurfaceInfo() : nullptr;
    if (surface == nullptr || surface->initialized == 0 || surface->pixels == nullptr ||
        surface->BytesPerPixel() != 4 || surface->locked != 0) {
      return;
    }
    for (int attempt = 0; attempt < attempts; ++attempt) {
      if (attempt != 0) std::this_thread::yield();
      if (surface->Lock() == 0) {
        surface_ = surface;
        return;
      }
    }
  }
  ~CLockedPixels() {
    if (surface_ != nullptr && surface_->locked != 0) surface_->Unlock();
  }
  CLockedPixels(const CLockedPixels&) = delete;
  CLockedPixels& operator=(const CLockedPixels&) = delete;

  explicit operator bool() const { return surface_ != nullptr; }
  int Width() const { return surface_->width; }
  int Height() const { return surface_->height; }
  RECT Bounds() const { return {0, 0, surface_->width, surface_->height}; }
  std::uint32_t* Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(surface_->pixels +
                                            static_cast<std::ptrdiff_t>(y) * surface_->pitch);
  }
  std::uint32_t& At(int x, int y) const { return Row(y)[x]; }

 private:
  CSurfaceInfo* surface_ = nullptr;
};

}  // namespace table
