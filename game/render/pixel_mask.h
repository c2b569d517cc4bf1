// CPixelMask: one shadow-intensity byte per screen pixel (0 none, 255
// full). Shadow stamps raise it; ApplyShade darkens a plane by it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/windef.h"

namespace tamskGameSDK3rd::Draw {
class CPlaneBase;
}

namespace table {

class CPixelMask {
 public:
  // Replaces the bytes with w x h new ones, not cleared.
  void Allocate(int w, int h);
  void Free();
  // Zeroes the bytes of `rect`, clipped to the mask.
  void ClearRect(const RECT& rect);
  // Darkens the pixels of `rect` (clipped to the mask and the plane) by the
  // shade-table row of their mask byte; they become opaque.
  void ApplyShade(tamskGameSDK3rd::Draw::CPlaneBase* dst, const RECT& rect) const;
  // Raises the byte at (x, y) to `value`; positions outside are ignored.
  void Raise(int x, int y, std::uint8_t value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t& byte = bytes_[static_cast<std::ptrdiff_t>(y) * width_ + x];
    if (byte < value) byte = value;
  }

  std::uint8_t* Row(int y) { return &bytes_[static_cast<std::ptrdiff_t>(y) * width_]; }
  std::uint8_t At(int x, int y) const { return bytes_[static_cast<std::ptrdiff_t>(y) * width_ + x]; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  RECT Bounds() const { return {0, 0, width_, height_}; }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace table
