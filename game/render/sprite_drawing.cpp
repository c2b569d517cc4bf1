#include "game/render/sprite_drawing.h"

#include <algorithm>

#include "game/render/locked_pixels.h"
#include "game/render/pixel_ops.h"
#include "game/render/pixel_rows.h"
#include "game/render/rect_ops.h"
#include "game/render/sprite_record.h"

namespace table {
namespace {

// The clip rectangle limited to `bounds`.
RECT ClipArea(const RECT* clip, const RECT& bounds) {
  return clip != nullptr ? IntersectRects(*clip, bounds) : bounds;
}

// `rect` moved by (dx, dy).
RECT Moved(const RECT& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// The mask positions that a shadow reaches: it falls up to 7 pixels right
// of and below the pixel that casts it, so casting pixels up to there
// outside the mask still reach into it.
RECT ShadowReach(const CPixelMask& mask) { return {-kShadowReach, -kShadowReach, mask.Width(), mask.Height()}; }

// Raises the mask at (dx, dy) from every casting pixel of `area` (relative
// to the centre (x, y)) by the pixel's value in `cast`.
void RaiseFrom(CPixelMask& mask, const TurnedImage& image, const std::vector<std::uint8_t>& cast, int x, int y,
               const RECT& area, int dx, int dy) {
  const RECT reached = IntersectRects(Moved(area, x + dx, y + dy), mask.Bounds());
  const int width = reached.right - reached.left;
  for (int row = reached.top; row < reached.bottom; ++row) {
    mask.RaiseRow(reached.left, row, &cast[image.Index(reached.left - x - dx, row - y - dy)], width);
  }
}

// Raises the mask by a whole shadow of the picture centred on (x, y).
void RaiseWhole(CPixelMask& mask, const TurnedImage& image, const std::vector<std::uint8_t>& shadow, int x, int y) {
  const RECT reached = IntersectRects(Moved(image.shadowBox, x, y), mask.Bounds());
  const int width = reached.right - reached.left;
  for (int row = reached.top; row < reached.bottom; ++row) {
    mask.RaiseRow(reached.left, row, &shadow[image.ShadowIndex(reached.left - x, row - y)], width);
  }
}

void DrawTurned(const CLockedPixels& target, const TurnedImage& image, int x, int y, const RECT* clip) {
  const RECT area = IntersectRects(ClipArea(clip, target.Bounds()), Moved(image.box, x, y));
  if (IsEmptyRect(area)) return;
  for (int row = area.top; row < area.bottom; ++row) {
    OverRow(&image.pixels[image.Index(area.left - x, row - y)], target.Row(row) + area.left,
            area.right - area.left);
  }
}

}  // namespace

void DrawTurnedImage(CPlaneBase* dst, const TurnedImage& image, int x, int y, const RECT* clip) {
  CLockedPixels target(dst);
  if (target) DrawTurned(target, image, x, y, clip);
}

void StampTurnedShadow(CPixelMask& mask, const TurnedImage& image, int shadowMode, int x, int y,
                       const RECT* clip) {
  if (mask.Width() == 0) return;
  const RECT area = Moved(IntersectRects(ClipArea(clip, ShadowReach(mask)), Moved(image.box, x, y)), -x, -y);
  if (IsEmptyRect(area)) return;
  const bool whole = !image.nearShadow.empty() && area == image.box;
  if (shadowMode == SHADOW_NEAR) {
    if (whole) return RaiseWhole(mask, image, image.nearShadow, x, y);
    for (int k = 1; k <= 5; ++k) RaiseFrom(mask, image, image.nearCast, x, y, area, k, k);
  } else if (shadowMode == SHADOW_FAR) {
    if (whole) return RaiseWhole(mask, image, image.farShadow, x, y);
    for (const POINT& offset : kFarShadowOffsets) RaiseFrom(mask, image, image.farCast, x, y, area, offset.x, offset.y);
    RaiseFrom(mask, image, image.farEdge, x, y, area, kShadowReach, kShadowReach);
  }
}

void DrawRotatedImage(CPlaneBase* dst, CPlaneBase* src, int angle, int x, int y, int subX, int subY,
                      const RECT* clip) {
  CLockedPixels source(src);
  if (!source) return;
  CLockedPixels target(dst);
  if (!target) return;
  TurnedImage image;
  TurnImage(source, angle, subX, subY, Moved(ClipArea(clip, target.Bounds()), -x, -y), image);
  DrawTurned(target, image, x, y, clip);
}

void DrawQuarterTurn(CPlaneBase* dst, CPlaneBase* src, int angle, int x, int y, const RECT* clip) {
  CLockedPixels source(src);
  if (!source) return;
  CLockedPixels target(dst);
  if (!target) return;
  const RECT area = ClipArea(clip, target.Bounds());
  if (IsEmptyRect(area)) return;
  const int quarter = (angle / 256) & 3;
  // The source pixels whose targets lie in the area, per quarter turn:
  // 0 (x + sx, y + sy), 1 (x - sy, y + sx), 2 (x - sx, y - sy), 3 (x + sy, y - sx).
  RECT from{};
  switch (quarter) {
    case 0:
      from = {area.left - x, area.top - y, area.right - x, area.bottom - y};
      break;
    case 1:
      from = {area.top - y, x - area.right + 1, area.bottom - y, x - area.left + 1};
      break;
    case 2:
      from = {x - area.right + 1, y - area.bottom + 1, x - area.left + 1, y - area.top + 1};
      break;
    default:
      from = {y - area.bottom + 1, area.left - x, y - area.top + 1, area.right - x};
      break;
  }
  from = IntersectRects(from, source.Bounds());
  if (IsEmptyRect(from)) return;
  // Unturned rows stay rows.
  if (quarter == 0) {
    for (int sy = from.top; sy < from.bottom; ++sy)
      OverRow(source.Row(sy) + from.left, target.Row(y + sy) + x + from.left, from.right - from.left);
    return;
  }
  for (int sy = from.top; sy < from.bottom; ++sy) {
    const std::uint32_t* row = source.Row(sy);
    for (int sx = from.left; sx < from.right; ++sx) {
      switch (quarter) {
        case 1:
          PixelOver(row[sx], target.At(x - sy, y + sx));
          break;
        case 2:
          PixelOver(row[sx], target.At(x - sx, y - sy));
          break;
        default:
          PixelOver(row[sx], target.At(x + sy, y - sx));
          break;
      }
    }
  }
}

namespace {

void StampShadow(CPixelMask& mask, CPlaneBase* src, int shadowMode, int angle, int x, int y, int subX, int subY,
                 const RECT* clip) {
  CLockedPixels source(src);
  if (!source || mask.Width() == 0) return;
  TurnedImage image;
  TurnImage(source, angle, subX, subY, Moved(ClipArea(clip, ShadowReach(mask)), -x, -y), image);
  StampTurnedShadow(mask, image, shadowMode, x, y, clip);
}

}  // namespace

void StampNearShadow(CPixelMask& mask, CPlaneBase* src, int angle, int x, int y, int subX, int subY,
                     const RECT* clip) {
  StampShadow(mask, src, SHADOW_NEAR, angle, x, y, subX, subY, clip);
}

void StampFarShadow(CPixelMask& mask, CPlaneBase* src, int angle, int x, int y, int subX, int subY,
                    const RECT* clip) {
  StampShadow(mask, src, SHADOW_FAR, angle, x, y, subX, subY, clip);
}

void BlendFillRect(CPlaneBase* dst, const RECT& rect, std::uint32_t colour) {
  CLockedPixels target(dst);
  if (!target) return;
  const RECT area = IntersectRects(rect, target.Bounds());
  if (IsEmptyRect(area)) return;
  for (int row = area.top; row < area.bottom; ++row) {
    OverColourRow(colour, target.Row(row) + area.left, area.right - area.left);
  }
}

}  // namespace table
