// The polygon of a morph command: a convex polygon of the destination and
// the matching points of the source, whose picture is stretched, turned or
// sheared to fill it.
#pragma once

#include <cstdint>

#include "platform/windef.h"

namespace tamskGameSDK3rd::Draw {

struct MorphInfo {
  const POINT* srcPoints;  // pointCount points of the source; point i matches dstPoints[i]
  const POINT* dstPoints;  // the corners in order around the polygon, either winding
  const RECT* clipRect;    // in destination coordinates; null: the whole destination
  // 0: the source end points are reached exactly; otherwise the source
  // steps divide each edge and span into one part more, so the texels stop
  // one step short of the end points. Which pixels are drawn is the same.
  std::uint8_t flag;
  std::int32_t pointCount;
};

}  // namespace tamskGameSDK3rd::Draw
