// Rectangle arithmetic of the renderer. Right and bottom are exclusive; a
// rectangle whose left is not below its right, or top not below its bottom,
// is empty and covers nothing.
#pragma once

#include <algorithm>

#include "platform/windef.h"

namespace table {

inline bool IsEmptyRect(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

inline RECT IntersectRects(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

inline RECT UnionRects(const RECT& a, const RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Touching edges do not overlap, nor does an empty rectangle.
inline bool RectsOverlap(const RECT& a, const RECT& b) {
  if (IsEmptyRect(a) || IsEmptyRect(b)) return false;
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace table
