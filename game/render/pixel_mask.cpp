#include "game/render/pixel_mask.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "game/render/locked_pixels.h"
#include "game/render/rect_ops.h"
#include "game/render/widest_row.h"

namespace table {

void CPixelMask::Allocate(int w, int h) {
  // At the same size the bytes are kept, their pages already mapped; like
  // new ones, any of them may be non-zero.
  if (w <= 0 || h <= 0 || w != width_ || h != height_) {
    Free();
    if (w <= 0 || h <= 0) return;
    bytes_.reset(new std::uint8_t[static_cast<std::size_t>(w) * static_cast<std::size_t>(h)]);
  }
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

// Pixels in no shadow are only copied opaque. Both copies take wider
// vectors where the processor has them, to keep up with the caches.
[[gnu::always_inline]] inline void CopyOpaqueRow(const std::uint32_t* __restrict from,
                                                std::uint32_t* __restrict to, int count) {
  for (int i = 0; i < count; ++i) to[i] = from[i] | 0xFF000000u;
}

void CopyOpaque(const std::uint32_t* from, std::uint32_t* to, int count) {
  RunWidestRow<CopyOpaqueRow>(from, to, count);
}

// Pixels copied darkened by their shadow intensity m and opaque: each
// channel c becomes c - floor(50 x m x c / 65536), the shade table's row m,
// in arithmetic that runs several pixels at once. m = 0 keeps the colour.
[[gnu::always_inline]] inline void CopyShadeRow(const std::uint32_t* __restrict from, std::uint32_t* __restrict to,
                                               const std::uint8_t* __restrict mask, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t p = from[i];
    const std::uint32_t k = 50u * mask[i];
    const std::uint32_t r = p >> 16 & 0xFF;
    const std::uint32_t g = p >> 8 & 0xFF;
    const std::uint32_t b = p & 0xFF;
    to[i] = 0xFF000000u | (r - (r * k >> 16)) << 16 | (g - (g * k >> 16)) << 8 | (b - (b * k >> 16));
  }
}

void CopyShade(const std::uint32_t* from, std::uint32_t* to, const std::uint8_t* mask, int count) {
  RunWidestRow<CopyShadeRow>(from, to, mask, count);
}

// Copies the pixels [left, right) of a row shaded by the row's mask bytes.
// A span may hold gaps between shadows: runs of clear blocks take the
// quick path.
void CopySpan(const std::uint32_t* from, std::uint32_t* to, const std::uint8_t* mask, int left, int right) {
  const auto clear = [&](int x) { return x + kBlock <= right && ClearBlock(mask + x); };
  for (int x = left; x < right;) {
    int end = x;
    while (clear(end)) end += kBlock;
    if (end > x) {
      CopyOpaque(from + x, to + x, end - x);
    } else {
      while (end < right && !clear(end)) end = std::min(end + kBlock, right);
      CopyShade(from + x, to + x, mask + x, end - x);
    }
    x = end;
  }
}

}  // namespace

void CPixelMask::CopyShaded(tamskGameSDK3rd::Draw::CPlaneBase* src, tamskGameSDK3rd::Draw::CPlaneBase* dst,
                            const RECT& rect) const {
  if (bytes_ == nullptr) return;
  CLockedPixels source(src);
  if (!source) return;
  CLockedPixels target(dst);
  if (!target) return;
  const RECT r = IntersectRects(IntersectRects(IntersectRects(rect, Bounds()), source.Bounds()), target.Bounds());
  if (IsEmptyRect(r)) return;
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint32_t* from = source.Row(y);
    std::uint32_t* to = target.Row(y);
    const int left = std::clamp(spans_[y].left, static_cast<int>(r.left), static_cast<int>(r.right));
    const int right = std::clamp(spans_[y].right, left, static_cast<int>(r.right));
    CopyOpaque(from + r.left, to + r.left, left - r.left);
    CopySpan(from, to, &bytes_[static_cast<std::ptrdiff_t>(y) * width_], left, right);
    CopyOpaque(from + right, to + right, r.right - right);
  }
}

}  // namespace table
