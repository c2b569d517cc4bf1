#include "game/render/pixel_mask.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "game/render/locked_pixels.h"
#include "game/render/rect_ops.h"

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

namespace {

constexpr int kBlock = 16;

// Whether the kBlock mask bytes at `mask` are all zero.
bool ClearBlock(const std::uint8_t* mask) {
  std::uint64_t halves[2];
  std::memcpy(halves, mask, kBlock);
  return (halves[0] | halves[1]) == 0;
}

// Pixels in no shadow only become opaque.
void MakeOpaque(std::uint32_t* __restrict pixels, int count) {
  for (int i = 0; i < count; ++i) pixels[i] |= 0xFF000000u;
}

// Pixels darkened by their shadow intensity m and made opaque: each channel
// c becomes c - floor(50 x m x c / 65536), the shade table's row m, in
// arithmetic that runs several pixels at once. m = 0 leaves the colour.
void Shade(std::uint32_t* __restrict pixels, const std::uint8_t* __restrict mask, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t p = pixels[i];
    const std::uint32_t k = 50u * mask[i];
    const std::uint32_t r = p >> 16 & 0xFF;
    const std::uint32_t g = p >> 8 & 0xFF;
    const std::uint32_t b = p & 0xFF;
    pixels[i] = 0xFF000000u | (r - (r * k >> 16)) << 16 | (g - (g * k >> 16)) << 8 | (b - (b * k >> 16));
  }
}

}  // namespace

void CPixelMask::ApplyShade(tamskGameSDK3rd::Draw::CPlaneBase* dst, const RECT& rect) const {
  if (bytes_ == nullptr) return;
  CLockedPixels pixels(dst);
  if (!pixels) return;
  const RECT r = IntersectRects(IntersectRects(rect, Bounds()), pixels.Bounds());
  if (IsEmptyRect(r)) return;
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint8_t* mask = &bytes_[static_cast<std::ptrdiff_t>(y) * width_];
    std::uint32_t* row = pixels.Row(y);
    // Most of the screen lies in no shadow: runs of clear blocks take the
    // quick path, the rest is shaded.
    const auto clear = [&](int x) { return x + kBlock <= r.right && ClearBlock(mask + x); };
    for (int x = r.left; x < r.right;) {
      int end = x;
      while (clear(end)) end += kBlock;
      if (end > x) {
        MakeOpaque(row + x, end - x);
      } else {
        while (end < r.right && !clear(end)) end = std::min(end + kBlock, static_cast<int>(r.right));
        Shade(row + x, mask + x, end - x);
      }
      x = end;
    }
  }
}

}  // namespace table
