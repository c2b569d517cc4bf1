#include "sdk/draw/clip_blt.h"

#include <algorithm>

#include "sdk/draw/surface_info.h"


namespace tamskGameSDK3rd::Draw {
namespace {

// Placements far off the surface overflow 32 bits, so the edges and error
// terms are worked out in 64 bits; what is stored lies inside the surfaces.
using Wide = std::int64_t;

struct WideRect {
  Wide left, top, right, bottom;
};

RECT Narrow(const WideRect& r) {
  return RECT{static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
              static_cast<LONG>(r.bottom)};
}

// The offset of the named point from the left top of a w x h rectangle.
void BasePointOffset(BasePoint basePoint, Wide w, Wide h, Wide* dx, Wide* dy) {
  const Wide halfW = w >> 1;  // arithmetic shift, also for negative sizes
  const Wide halfH = h >> 1;
  switch (basePoint) {
    case BP_CENTER_TOP:    *dx = halfW; *dy = 0; return;
    case BP_RIGHT_TOP:     *dx = w;     *dy = 0; return;
    case BP_LEFT_CENTER:   *dx = 0;     *dy = halfH; return;
    case BP_CENTER:        *dx = halfW; *dy = halfH; return;
    case BP_RIGHT_CENTER:  *dx = w;     *dy = halfH; return;
    case BP_LEFT_BOTTOM:   *dx = 0;     *dy = h; return;
    case BP_CENTER_BOTTOM: *dx = halfW; *dy = h; return;
    case BP_RIGHT_BOTTOM:  *dx = w;     *dy = h; return;
    default:               *dx = 0;     *dy = 0; return;
  }
}

// The start of a stretched axis clipped `skipped` cells in: the source
// advances past every cell the unclipped walk would have passed, so the first
// visible cell reads what it reads unclipped. The error advances the source
// when it is 0 or above, as the walk does.
Wide StretchStart(Wide drawn, Wide sourceSize, Wide skipped, Wide* sourceStart) {
  Wide error = -drawn;
  if (skipped > 0) {
    error += skipped * sourceSize;
    if (error >= 0) {
      const Wide advance = error / drawn + 1;
      *sourceStart += advance;
      error -= advance * drawn;
    }
  }
  return error;
}

}  // namespace

int ClipBlt(SIZE destination, SIZE source, const BltInfo& info, ClipResult* out) {
  WideRect src{0, 0, source.cx, source.cy};
  if (info.srcRect != nullptr) {
    src.left = std::max<Wide>(src.left, info.srcRect->left);
    src.top = std::max<Wide>(src.top, info.srcRect->top);
    src.right = std::min<Wide>(src.right, info.srcRect->right);
    src.bottom = std::min<Wide>(src.bottom, info.srcRect->bottom);
  }
  if (src.left >= src.right || src.top >= src.bottom) {
    return 1;
  }
  const Wide sw = src.right - src.left;
  const Wide sh = src.bottom - src.top;

  Wide x = info.dstPoint != nullptr ? info.dstPoint->x : 0;
  Wide y = info.dstPoint != nullptr ? info.dstPoint->y : 0;
  const Wide w = info.dstSize != nullptr ? info.dstSize->cx : sw;
  const Wide h = info.dstSize != nullptr ? info.dstSize->cy : sh;
  Wide dx = 0;
  Wide dy = 0;
  BasePointOffset(info.basePoint, w, h, &dx, &dy);
  x -= dx;
  y -= dy;

  WideRect clip{0, 0, destination.cx, destination.cy};
  if (info.clipRect != nullptr) {
    clip = WideRect{std::max<Wide>(info.clipRect->left, 0), std::max<Wide>(info.clipRect->top, 0),
                    std::min<Wide>(info.clipRect->right, destination.cx),
                    std::min<Wide>(info.clipRect->bottom, destination.cy)};
  }

  WideRect dst{x, y, x + w, y + h};
  if (w == sw && h == sh) {
    out->unscaled = 1;
    if (clip.left > dst.left) {
      src.left += clip.left - dst.left;
      dst.left = clip.left;
    }
    if (clip.top > dst.top) {
      src.top += clip.top - dst.top;
      dst.top = clip.top;
    }
    if (dst.right > clip.right) {
      src.right -= dst.right - clip.right;
      dst.right = clip.right;
    }
    if (dst.bottom > clip.bottom) {
      src.bottom -= dst.bottom - clip.bottom;
      dst.bottom = clip.bottom;
    }
    if (src.left >= src.right || src.top >= src.bottom) {
      return 1;
    }
  } else {
    out->unscaled = 0;
    // A clip starting past the drawn rectangle shows nothing; ruling it out
    // here also bounds the products of StretchStart.
    if (w <= 0 || h <= 0 || clip.left - dst.left >= w || clip.top - dst.top >= h) {
      return 1;
    }
    const Wide xError = StretchStart(w, sw, clip.left - dst.left, &src.left);
    const Wide yError = StretchStart(h, sh, clip.top - dst.top, &src.top);
    dst.left = std::max(dst.left, clip.left);
    dst.top = std::max(dst.top, clip.top);
    dst.right = std::min(dst.right, clip.right);
    dst.bottom = std::min(dst.bottom, clip.bottom);
    if (src.left >= src.right || src.top >= src.bottom || dst.left >= dst.right ||
        dst.top >= dst.bottom) {
      return 1;
    }
    out->xDivisor = static_cast<std::int32_t>(w);
    out->xStep = static_cast<std::int32_t>(sw / w);
    out->xRemainder = static_cast<std::int32_t>(sw - sw / w * w);
    out->xError = static_cast<std::int32_t>(xError - 1);
    out->yDivisor = static_cast<std::int32_t>(h);
    out->yStep = static_cast<std::int32_t>(sh / h);
    out->yRemainder = static_cast<std::int32_t>(sh - sh / h * h);
    out->yError = static_cast<std::int32_t>(yError - 1);
  }
  out->src = Narrow(src);
  out->dst = Narrow(dst);
  out->clip = Narrow(clip);
  return 0;
}

int ClipBlt(const CSurfaceInfo* destination, const CSurfaceInfo* source, const BltInfo* info,
            ClipResult* out) {
  return ClipBlt(SIZE{destination->width, destination->height},
                 SIZE{source->width, source->height}, *info, out);
}

}  // namespace tamskGameSDK3rd::Draw
