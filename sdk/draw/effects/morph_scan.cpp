#include "sdk/draw/effects/morph_scan.h"

#include <algorithm>

namespace tamskGameSDK3rd::Draw {
namespace {

constexpr int kCoordinateLimit = 8191;

bool InRange(const POINT& p) {
  return p.x >= -kCoordinateLimit && p.x <= kCoordinateLimit && p.y >= -kCoordinateLimit &&
         p.y <= kCoordinateLimit;
}

MorphFixed ToFixed(int v) { return MorphFixed{v} << kMorphFraction; }

}  // namespace

MorphScan::MorphScan(const MorphInfo& info, SIZE destination, SIZE source)
    : flag_(info.flag != 0 ? 1 : 0) {
  const int count = info.pointCount;
  const POINT* const points = info.dstPoints;
  if (count < 2 || points == nullptr || info.srcPoints == nullptr) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    const POINT& s = info.srcPoints[i];
    if (!InRange(points[i]) || !InRange(s) || s.x < 0 || s.y < 0 || s.x >= source.cx ||
        s.y >= source.cy) {
      return;
    }
  }
  const RECT whole{0, 0, destination.cx, destination.cy};
  const RECT clip = info.clipRect != nullptr ? *info.clipRect : whole;
  clip_ = {std::max<LONG>(clip.left, 0), std::max<LONG>(clip.top, 0),
           std::min<LONG>(clip.right, destination.cx), std::min<LONG>(clip.bottom, destination.cy)};
  if (clip_.left >= clip_.right || clip_.top >= clip_.bottom) {
    return;
  }

  // Top: the smallest y, then the smallest x; bottom: the largest y, then
  // the largest x; the earliest of equal points.
  int top = 0;
  int bottom = 0;
  for (int i = 1; i < count; ++i) {
    const POINT& p = points[i];
    if (p.y < points[top].y || (p.y == points[top].y && p.x < points[top].x)) {
      top = i;
    }
    if (p.y > points[bottom].y || (p.y == points[bottom].y && p.x > points[bottom].x)) {
      bottom = i;
    }
  }
  const auto next = [count](int i) { return i + 1 == count ? 0 : i + 1; };
  const auto previous = [count](int i) { return i == 0 ? count - 1 : i - 1; };
  const POINT& t = points[top];
  const POINT& n = points[next(top)];
  const POINT& p = points[previous(top)];
  const std::int64_t c =
      std::int64_t{n.y - t.y} * (p.x - t.x) - std::int64_t{p.y - t.y} * (n.x - t.x);

  // Neither boundary holds a horizontal edge at the top or the bottom: the
  // right one starts at the right end of a horizontal top edge, the left one
  // ends at the left end of a horizontal bottom edge.
  bool built;
  if (c > 0) {  // listed counter-clockwise on the screen: forward is the left
    const int leftEnd = points[previous(bottom)].y == points[bottom].y ? previous(bottom) : bottom;
    const int rightStart = points[previous(top)].y == t.y ? previous(top) : top;
    built = BuildSide(left_, info, top, leftEnd, 1) &&
            BuildSide(right_, info, rightStart, bottom, -1);
  } else {
    const int rightStart = points[next(top)].y == t.y ? next(top) : top;
    const int leftEnd = points[next(bottom)].y == points[bottom].y ? next(bottom) : bottom;
    built = BuildSide(right_, info, rightStart, bottom, 1) &&
            BuildSide(left_, info, top, leftEnd, -1);
  }
  if (!built) {
    return;
  }

  row_ = std::max<int>(t.y, clip_.top);
  lastRow_ = std::min<int>(points[bottom].y, clip_.bottom - 1);
  if (clip_.top > t.y && row_ <= lastRow_) {
    // Start both boundaries where their walk from the top would stand on
    // the row above the clip rectangle.
    const int above = clip_.top - 1;
    for (Side* side : {&left_, &right_}) {
      int index = static_cast<int>(side->edges.size()) - 1;
      for (int i = 0; i + 1 < static_cast<int>(side->edges.size()); ++i) {
        if (side->edges[i].from.y <= above && above < side->edges[i].to.y) {
          index = i;
          break;
        }
      }
      Enter(*side, index, above);
    }
  }
}

bool MorphScan::BuildSide(Side& side, const MorphInfo& info, int from, int to,
                          int direction) const {
  const int count = info.pointCount;
  for (int i = from; i != to;) {
    const int j = (i + direction + count) % count;
    const Edge edge{info.dstPoints[i], info.dstPoints[j], info.srcPoints[i], info.srcPoints[j]};
    if (edge.to.y <= edge.from.y) {
      return false;  // a boundary must descend on every edge
    }
    side.edges.push_back(edge);
    i = j;
  }
  return !side.edges.empty();
}

void MorphScan::Enter(Side& side, int index, int row) const {
  const Edge& e = side.edges[index];
  const int rows = e.to.y - e.from.y;  // 1 or more
  const int steps = rows + flag_;
  const int along = row - e.from.y;
  side.current = index;
  side.stepX = ToFixed(e.to.x - e.from.x) / rows;
  side.sourceStepX = ToFixed(e.sourceTo.x - e.sourceFrom.x) / steps;
  side.sourceStepY = ToFixed(e.sourceTo.y - e.sourceFrom.y) / steps;
  side.x = along * side.stepX + ToFixed(e.from.x) + kMorphHalf;
  side.sourceX = along * side.sourceStepX + ToFixed(e.sourceFrom.x) + kMorphHalf;
  side.sourceY = along * side.sourceStepY + ToFixed(e.sourceFrom.y) + kMorphHalf;
}

void MorphScan::Advance(Side& side, int row) const {
  const int following = side.current + 1;
  if (following < static_cast<int>(side.edges.size()) && side.edges[following].from.y == row) {
    Enter(side, following, row);
    return;
  }
  side.x += side.stepX;
  side.sourceX += side.sourceStepX;
  side.sourceY += side.sourceStepY;
}

bool MorphScan::Next(MorphSpan* span) {
  while (row_ <= lastRow_) {
    const int row = row_++;
    Advance(left_, row);
    Advance(right_, row);
    const int xl = static_cast<int>(left_.x >> kMorphFraction);
    const int xr = static_cast<int>(right_.x >> kMorphFraction);
    if (xr < xl) {
      continue;  // the boundaries cross on this row
    }
    const MorphFixed clipLeft = ToFixed(clip_.left) + kMorphHalf;
    const MorphFixed clipRight = ToFixed(clip_.right) - kMorphHalf;
    if (clipRight < left_.x || right_.x < clipLeft) {
      continue;
    }
    const int baseX = static_cast<int>(left_.sourceX >> kMorphFraction);
    const int baseY = static_cast<int>(left_.sourceY >> kMorphFraction);
    MorphFixed stepX = 0;
    MorphFixed stepY = 0;
    if (xr != xl) {
      // Only the integer parts of the two ends' source points count.
      const int parts = xr - xl + flag_;
      stepX = ToFixed(static_cast<int>(right_.sourceX >> kMorphFraction) - baseX) / parts;
      stepY = ToFixed(static_cast<int>(right_.sourceY >> kMorphFraction) - baseY) / parts;
    }
    span->y = row;
    span->baseX = baseX;
    span->baseY = baseY;
    span->stepX = stepX;
    span->stepY = stepY;
    if (left_.x >= clipLeft) {
      span->first = xl;
      span->startX = kMorphHalf;
      span->startY = kMorphHalf;
    } else {
      // Cut at the clip rectangle: k whole steps in, without the half texel.
      const MorphFixed k = (clipLeft - left_.x) >> kMorphFraction;
      span->first = clip_.left;
      span->startX = k * stepX;
      span->startY = k * stepY;
    }
    span->last = right_.x <= clipRight ? xr : clip_.right - 1;
    if (span->first <= span->last) {
      return true;
    }
  }
  return false;
}

}  // namespace tamskGameSDK3rd::Draw
