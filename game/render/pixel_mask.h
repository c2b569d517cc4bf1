// CPixelMask: one shadow-intensity byte per screen pixel (0 none, 255
// full). Shadow stamps raise it; CopyShaded copies a plane darkened by it.
//
// Shadows cover a small part of the screen, so each row keeps the span of
// columns that may hold non-zero bytes (every byte outside it is zero):
// clearing and shading look only at the spans.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/windef.h"

namespace tamskGameSDK3rd::Draw {
class CPlaneBase;
}

namespace table {

class CPixelMask {
 public:
  // Readies w x h bytes, not cleared: new ones, or the same ones when the
  // size is unchanged.
  void Allocate(int w, int h);
  void Free();
  // Zeroes the bytes of `rect`, clipped to the mask.
  void ClearRect(const RECT& rect);
  // Copies the pixels of `rect` (clipped to the mask and both planes) from
  // `src` onto `dst`, a different plane, darkened by the shade-table row of
  // their mask byte and made opaque.
  void CopyShaded(tamskGameSDK3rd::Draw::CPlaneBase* src, tamskGameSDK3rd::Draw::CPlaneBase* dst,
                  const RECT& rect) const;
  // Raises the byte at (x, y) to `value`; positions outside are ignored.
  void Raise(int x, int y, std::uint8_t value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    RaiseRow(x, y, &value, 1);
  }
  // Raises the `count` bytes from (x, y) rightwards to those of `values`,
  // each to the larger; they must lie inside the mask.
  void RaiseRow(int x, int y, const std::uint8_t* values, int count) {
    if (count <= 0) return;
    std::uint8_t* to = RowToRaise(y, x, x + count) + x;
    for (int i = 0; i < count; ++i) to[i] = std::max(to[i], values[i]);
  }
  // The first byte of row y, for a caller that raises bytes of [left, right)
  // itself and never lowers one: the row's span takes the range in. The
  // range must lie inside the mask.
  std::uint8_t* RowToRaise(int y, int left, int right) {
    Span& span = spans_[y];
    span.left = std::min(span.left, left);
    span.right = std::max(span.right, right);
    return &bytes_[static_cast<std::ptrdiff_t>(y) * width_];
  }

  std::uint8_t At(int x, int y) const { return bytes_[static_cast<std::ptrdiff_t>(y) * width_ + x]; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  RECT Bounds() const { return {0, 0, width_, height_}; }

 private:
  // The columns [left, right) of a row that may hold non-zero bytes.
  struct Span {
    int left;
    int right;
  };

  std::unique_ptr<std::uint8_t[]> bytes_;
  std::vector<Span> spans_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace table
