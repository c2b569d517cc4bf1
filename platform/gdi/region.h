// A set of pixels made of horizontal bands, each a sorted list of disjoint
// spans: the shape behind GDI's region handles and a window's outline.
#pragma once

#include <vector>

#include "platform/windef.h"

namespace platform {

class Region {
 public:
  struct Span {
    int left;
    int right;  // exclusive
    bool operator==(const Span&) const = default;
  };
  struct Band {
    int top;
    int bottom;  // exclusive
    std::vector<Span> spans;
  };
  enum class Op { kAnd, kOr, kXor, kDiff };

  Region() = default;

  // Empty when the rectangle has no area; corners given in any order.
  static Region Rectangle(int left, int top, int right, int bottom);
  // A rectangle whose corners are quarter ellipses of the given width and
  // height (clamped to the rectangle's own size).
  static Region RoundRectangle(int left, int top, int right, int bottom, int ellipse_width,
                               int ellipse_height);
  static Region Combine(const Region& a, const Region& b, Op op);

  bool IsEmpty() const { return bands_.empty(); }
  // One band with one span: a plain rectangle.
  bool IsRectangle() const { return bands_.size() == 1 && bands_[0].spans.size() == 1; }
  bool Contains(int x, int y) const;
  RECT Bounds() const;  // all zero when empty
  void Offset(int dx, int dy);
  const std::vector<Band>& Bands() const { return bands_; }

 private:
  // Appends a band, merging it into the previous one when they touch and
  // hold the same spans, so that equal shapes have equal bands.
  void AppendBand(int top, int bottom, std::vector<Span> spans);

  std::vector<Band> bands_;
};

}  // namespace platform
