/*
 * Regions are kept as bands sorted by top, each holding sorted, disjoint, non-empty spans; every
 * builder appends bands through AppendBand in top order, and every lookup relies on that order.
 * Rectangle and RoundRectangle produce bands directly, while Combine cuts both inputs at each band
 * edge and combines each strip's spans by sweeping over their edges. Contains, Bounds and Offset
 * then read or shift the bands in place.
 */
#include "platform/gdi/region.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

using Spans = std::vector<Region::Span>;

// Stops at the first span starting right of x, so spans must be sorted; x equal to a span's right
// edge is outside.
bool Inside(const Spans& spans, int x) {
  for (const Region::Span& span : spans) {
    if (x < span.left) return false;
    if (x < span.right) return true;
  }
  return false;
}

bool Apply(Region::Op op, bool in_a, bool in_b) {
  switch (op) {
    case Region::Op::kAnd: return in_a && in_b;
    case Region::Op::kOr: return in_a || in_b;
    case Region::Op::kXor: return in_a != in_b;
    case Region::Op::kDiff: return in_a && !in_b;
  }
  return false;
}

// Combines two span lists of one row by sweeping over every edge of both.
Spans CombineSpans(const Spans& a, const Spans& b, Region::Op op) {
  std::vector<int> edges;
  for (const Spans* list : {&a, &b}) {
    for (const Region::Span& span : *list) {
      edges.push_back(span.left);
      edges.push_back(span.right);
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  Spans out;
  // Between two neighbouring edges neither list changes, so its left edge decides the whole
  // interval: a {0,4} and b {2,6} with kAnd give edges 0,2,4,6, and only [2,4) holds both.
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const int x = edges[i];
    if (!Apply(op, Inside(a, x), Inside(b, x))) continue;
    // Touching intervals are joined, so spans come out maximal and AppendBand's comparison can
    // merge equal bands.
    if (!out.empty() && out.back().right == x) {
      out.back().right = edges[i + 1];
    } else {
      out.push_back({x, edges[i + 1]});
    }
  }
  return out;
}

// Stops at the first band below y, relying on top order; rows in no band get the shared empty
// list.
const Spans* SpansAt(const std::vector<Region::Band>& bands, int y) {
  static const Spans kNone;
  for (const Region::Band& band : bands) {
    if (y < band.top) break;
    if (y < band.bottom) return &band.spans;
  }
  return &kNone;
}

}  // namespace

Region Region::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  Region region;
  if (left < right && top < bottom) region.AppendBand(top, bottom, {{left, right}});
  return region;
}

Region Region::RoundRectangle(int left, int top, int right, int bottom, int ellipse_width,
                              int ellipse_height) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const double rx = std::min(std::abs(ellipse_width), right - left) / 2.0;
  const double ry = std::min(std::abs(ellipse_height), bottom - top) / 2.0;
  // A radius under a pixel would inset nothing.
  if (rx < 1.0 || ry < 1.0) return Rectangle(left, top, right, bottom);
  Region region;
  for (int y = top; y < bottom; ++y) {
    // Distance of the row's centre from the nearer corner ellipse's centre
    // line; rows between the two ellipses are not inset.
    const double centre = y + 0.5;
    // With top 0, ry 4 and rx 4, row 0's centre 0.5 gives dy 3.5, dx about 1.94, and an inset of 2
    // pixels on each side.
    const double dy = std::max({top + ry - centre, centre - (bottom - ry), 0.0});
    const double dx = rx * std::sqrt(std::max(0.0, 1.0 - (dy / ry) * (dy / ry)));
    const int inset = static_cast<int>(std::lround(rx - dx));
    // Rows where both insets meet hold no span and are left out.
    if (left + inset < right - inset) region.AppendBand(y, y + 1, {{left + inset, right - inset}});
  }
  return region;
}

Region Region::Combine(const Region& a, const Region& b, Op op) {
  std::vector<int> rows;
  for (const Region* region : {&a, &b}) {
    for (const Band& band : region->bands_) {
      rows.push_back(band.top);
      rows.push_back(band.bottom);
    }
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  Region out;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    // Every row of a strip lies in the same band of each input, so its top row stands for the
    // strip.
    Spans spans = CombineSpans(*SpansAt(a.bands_, rows[i]), *SpansAt(b.bands_, rows[i]), op);
    if (!spans.empty()) out.AppendBand(rows[i], rows[i + 1], std::move(spans));
  }
  return out;
}

bool Region::Contains(int x, int y) const { return Inside(*SpansAt(bands_, y), x); }

RECT Region::Bounds() const {
  // Reads each band's first and last span, so every band must hold at least one span.
  if (bands_.empty()) return RECT{0, 0, 0, 0};
  RECT bounds{bands_.front().spans.front().left, bands_.front().top,
              bands_.front().spans.back().right, bands_.back().bottom};
  for (const Band& band : bands_) {
    bounds.left = std::min<LONG>(bounds.left, band.spans.front().left);
    bounds.right = std::max<LONG>(bounds.right, band.spans.back().right);
  }
  return bounds;
}

void Region::Offset(int dx, int dy) {
  for (Band& band : bands_) {
    band.top += dy;
    band.bottom += dy;
    for (Span& span : band.spans) {
      span.left += dx;
      span.right += dx;
    }
  }
}

void Region::AppendBand(int top, int bottom, std::vector<Span> spans) {
  // Only a band that touches the last one and holds equal spans extends it.
  if (!bands_.empty() && bands_.back().bottom == top && bands_.back().spans == spans) {
    bands_.back().bottom = bottom;
    return;
  }
  bands_.push_back({top, bottom, std::move(spans)});
}

}  // namespace platform
