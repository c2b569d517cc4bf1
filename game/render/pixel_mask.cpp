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
  // The new bytes are not cleared: any of them may be non-zero.
  spans_.assign(static_cast<std::size_t>(h), Span{0, w});
  width_ = w;
  height_ = h;
}

void CPixelMask::Free() {
  bytes_.reset();
  spans_.clear();
  width_ = 0;
  height_ = 0;
}

void CPixelMask::ClearRect(const RECT& rect) {
  const RECT r = IntersectRects(rect, Bounds());
  if (IsEmptyRect(r)) return;
  for (int y = r.top; y < r.bottom; ++y) {
    Span& span = spans_[y];
    const int left = std::max(span.left, static_cast<int>(r.left));
    const int right = std::min(span.right, static_cast<int>(r.right));
    if (left >= right) continue;
    std::memset(&bytes_[static_cast<std::ptrdiff_t>(y) * width_ + left], 0, static_cast<std::size_t>(right - left));
    // The span shrinks when the clear takes one of its ends; a clear inside
    // it leaves it as it is.
    if (left == span.left && right == span.right) {
      span = Span{width_, 0};
    } else if (left == span.left) {
      span.left = right;
    } else if (right == span.right) {
      span.right = left;
    }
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

// Shades the pixels [left, right) of a row by the row's mask bytes. A span
// may hold gaps between shadows: runs of clear blocks take the quick path.
void ShadeSpan(std::uint32_t* row, const std::uint8_t* mask, int left, int right) {
  const auto clear = [&](int x) { return x + kBlock <= right && ClearBlock(mask + x); };
  for (int x = left; x < right;) {
    int end = x;
    while (clear(end)) end += kBlock;
    if (end > x) {
      MakeOpaque(row + x, end - x);
    } else {
      while (end < right && !clear(end)) end = std::min(end + kBlock, right);
      Shade(row + x, mask + x, end - x);
    }
    x = end;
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
    std::uint32_t* row = pixels.Row(y);
    const int left = std::clamp(spans_[y].left, static_cast<int>(r.left), static_cast<int>(r.right));
    const int right = std::clamp(spans_[y].right, left, static_cast<int>(r.right));
    MakeOpaque(row + r.left, left - r.left);
    ShadeSpan(row, &bytes_[static_cast<std::ptrdiff_t>(y) * width_], left, right);
    MakeOpaque(row + right, r.right - right);
  }
}

}  // namespace table
