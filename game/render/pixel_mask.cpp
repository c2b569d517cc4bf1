#include "game/render/pixel_mask.h"

#include <cstdint>
#include <cstring>

#include "game/render/locked_pixels.h"
#include "game/render/rect_ops.h"
#include "game/render/render_tables.h"

namespace table {

void CPixelMask::Allocate(int w, int h) {
  Free();
  if (w <= 0 || h <= 0) return;
  bytes_.reset(new std::uint8_t[static_cast<std::size_t>(w) * static_cast<std::size_t>(h)]);
  width_ = w;
  height_ = h;
}

void CPixelMask::Free() {
  bytes_.reset();
  width_ = 0;
  height_ = 0;
}

void CPixelMask::ClearRect(const RECT& rect) {
  const RECT r = IntersectRects(rect, Bounds());
  if (IsEmptyRect(r)) return;
  const std::size_t rowBytes = static_cast<std::size_t>(r.right - r.left);
  if (r.left == 0 && r.right == width_) {
    std::memset(&bytes_[static_cast<std::ptrdiff_t>(r.top) * width_], 0, rowBytes * (r.bottom - r.top));
    return;
  }
  for (int y = r.top; y < r.bottom; ++y) {
    std::memset(&bytes_[static_cast<std::ptrdiff_t>(y) * width_ + r.left], 0, rowBytes);
  }
}

void CPixelMask::ApplyShade(tamskGameSDK3rd::Draw::CPlaneBase* dst, const RECT& rect) const {
  if (bytes_ == nullptr) return;
  CLockedPixels pixels(dst);
  if (!pixels) return;
  const RECT r = IntersectRects(IntersectRects(rect, Bounds()), pixels.Bounds());
  if (IsEmptyRect(r)) return;
  const ShadeTable& shade = GetShadeTable();
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint8_t* mask = &bytes_[static_cast<std::ptrdiff_t>(y) * width_];
    std::uint32_t* row = pixels.Row(y);
    for (int x = r.left; x < r.right; ++x) {
      // Most of the screen lies in no shadow, where the shade is the
      // identity: eight such pixels at a time only become opaque.
      std::uint64_t eight = 1;
      if (x + 8 <= r.right) std::memcpy(&eight, mask + x, 8);
      if (eight == 0) {
        for (int k = 0; k < 8; ++k) row[x + k] |= 0xFF000000u;
        x += 7;
        continue;
      }
      if (mask[x] == 0) {
        row[x] |= 0xFF000000u;
        continue;
      }
      const auto& t = shade[mask[x]];
      const std::uint32_t p = row[x];
      row[x] = 0xFF000000u | static_cast<std::uint32_t>(t[p >> 16 & 0xFF]) << 16 |
               static_cast<std::uint32_t>(t[p >> 8 & 0xFF]) << 8 | t[p & 0xFF];
    }
  }
}

}  // namespace table
