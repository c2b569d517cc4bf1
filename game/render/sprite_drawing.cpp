#include "game/render/sprite_drawing.h"

#include <algorithm>

#include "game/render/locked_pixels.h"
#include "game/render/pixel_ops.h"
#include "game/render/rect_ops.h"
#include "game/render/render_tables.h"
#include "game/render/sprite_bounds.h"

namespace table {
namespace {

// A source position in 16.16 with its 2 x 2 neighbourhood and the weights
// of the right and lower neighbours (0..255).
struct Sample {
  std::uint32_t p00, p01, p10, p11;
  std::uint32_t fx, fy;
};

Sample SampleAt(const CLockedPixels& src, std::int64_t u, std::int64_t v) {
  const int sx = static_cast<int>(u >> 16);
  const int sy = static_cast<int>(v >> 16);
  const std::uint32_t* top = src.Row(sy) + sx;
  const std::uint32_t* bottom = src.Row(sy + 1) + sx;
  return {top[0],
          top[1],
          bottom[0],
          bottom[1],
          static_cast<std::uint32_t>(u >> 8 & 0xFF),
          static_cast<std::uint32_t>(v >> 8 & 0xFF)};
}

// The filtered alpha of a sample, as the shadows read it.
std::uint32_t FilteredAlpha(const Sample& s) {
  const std::uint32_t a00 = s.p00 >> 24, a01 = s.p01 >> 24, a10 = s.p10 >> 24, a11 = s.p11 >> 24;
  return ((a11 * s.fx + a10 * (256 - s.fx)) * s.fy + (a01 * s.fx + a00 * (256 - s.fx)) * (256 - s.fy)) >> 16;
}

// Walks the target pixels of `src` turned by `angle` about (x, y) that lie
// inside `area`, stepping the source position by the rotation in 16.16:
// visit(X, Y, sample) for every target pixel whose source neighbourhood lies
// wholly in the source. A row ends at the first position outside after one
// inside.
template <class Visit>
void WalkRotated(const CLockedPixels& src, int angle, int x, int y, int subX, int subY, const RECT& area,
                 Visit&& visit) {
  const RotationEntry& rotation = RotationAt(angle);
  const int hw = src.Width() / 2;
  const int hh = src.Height() / 2;
  int ex = 0;
  int ey = 0;
  RotatedHalfExtents(rotation, hw, hh, ex, ey);
  const RECT target{x - ex, y - ey, x + ex + 1, y + ey + 1};
  const RECT walked = IntersectRects(target, area);
  if (IsEmptyRect(walked)) return;
  const std::int64_t c = rotation.cos;
  const std::int64_t s = rotation.sin;
  const std::int64_t dx = walked.left - target.left;
  const std::int64_t dy = walked.top - target.top;
  std::int64_t uRow = std::int64_t{hw} * 65536 - c * ex + s * ey + (subX & 0xFFFF) + c * dx - s * dy;
  std::int64_t vRow = std::int64_t{hh} * 65536 - c * ey - s * ex + (subY & 0xFFFF) + c * dy + s * dx;
  const std::int64_t uMax = std::int64_t{src.Width()} * 65536 - 65537;
  const std::int64_t vMax = std::int64_t{src.Height()} * 65536 - 65537;
  for (int row = walked.top; row < walked.bottom; ++row, uRow -= s, vRow += c) {
    std::int64_t u = uRow;
    std::int64_t v = vRow;
    bool entered = false;
    for (int col = walked.left; col < walked.right; ++col, u += c, v += s) {
      if (u >= 0 && v >= 0 && u <= uMax && v <= vMax) {
        visit(col, row, SampleAt(src, u, v));
        entered = true;
      } else if (entered) {
        break;
      }
    }
  }
}

// The clip rectangle limited to `bounds`.
RECT ClipArea(const RECT* clip, const RECT& bounds) {
  return clip != nullptr ? IntersectRects(*clip, bounds) : bounds;
}

// Raises the mask along a shadow's offsets from every source pixel.
template <class Raise>
void StampShadow(CPixelMask& mask, CPlaneBase* src, int angle, int x, int y, int subX, int subY,
                 const RECT* clip, Raise&& raise) {
  CLockedPixels source(src);
  if (!source || mask.Width() == 0) return;
  // The shadow falls up to 7 pixels right of and below the pixel that casts
  // it; casting pixels up to there outside the mask still reach into it.
  const RECT reach = {-7, -7, mask.Width(), mask.Height()};
  WalkRotated(source, angle, x, y, subX, subY, ClipArea(clip, reach), raise);
}

}  // namespace

void DrawRotatedImage(CPlaneBase* dst, CPlaneBase* src, int angle, int x, int y, int subX, int subY,
                      const RECT* clip) {
  CLockedPixels source(src);
  if (!source) return;
  CLockedPixels target(dst);
  if (!target) return;
  WalkRotated(source, angle, x, y, subX, subY, ClipArea(clip, target.Bounds()),
              [&](int col, int row, const Sample& s) {
                const std::uint32_t top = MixPixels(s.p00, s.p01, s.fx, 256 - s.fx);
                const std::uint32_t bottom = MixPixels(s.p10, s.p11, s.fx, 256 - s.fx);
                PixelOver(MixPixels(top, bottom, s.fy, 256 - s.fy), target.At(col, row));
              });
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
  for (int sy = from.top; sy < from.bottom; ++sy) {
    const std::uint32_t* row = source.Row(sy);
    for (int sx = from.left; sx < from.right; ++sx) {
      switch (quarter) {
        case 0:
          PixelOver(row[sx], target.At(x + sx, y + sy));
          break;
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

void StampNearShadow(CPixelMask& mask, CPlaneBase* src, int angle, int x, int y, int subX, int subY,
                     const RECT* clip) {
  StampShadow(mask, src, angle, x, y, subX, subY, clip, [&](int col, int row, const Sample& s) {
    const std::uint32_t sum = (s.p00 >> 24) + (s.p01 >> 24) + (s.p10 >> 24) + (s.p11 >> 24);
    const auto value = static_cast<std::uint8_t>(sum >= 1018 ? 255 : FilteredAlpha(s));
    for (int k = 1; k <= 5; ++k) mask.Raise(col + k, row + k, value);
  });
}

void StampFarShadow(CPixelMask& mask, CPlaneBase* src, int angle, int x, int y, int subX, int subY,
                    const RECT* clip) {
  // (column, row) offsets of the far shadow from the casting pixel.
  static constexpr POINT kOffsets[] = {{3, 4}, {4, 5}, {5, 6}, {6, 7}, {4, 3}, {5, 4}, {6, 5}, {7, 6}};
  StampShadow(mask, src, angle, x, y, subX, subY, clip, [&](int col, int row, const Sample& s) {
    const std::uint32_t t = FilteredAlpha(s);
    const std::uint32_t v = t / 4 + t / 2;
    for (const POINT& offset : kOffsets)
      mask.Raise(col + offset.x, row + offset.y, static_cast<std::uint8_t>(v));
    mask.Raise(col + 7, row + 7, static_cast<std::uint8_t>(v / 4 + v / 2));
  });
}

void BlendFillRect(CPlaneBase* dst, const RECT& rect, std::uint32_t colour) {
  CLockedPixels target(dst);
  if (!target) return;
  const RECT area = IntersectRects(rect, target.Bounds());
  for (int row = area.top; row < area.bottom; ++row) {
    std::uint32_t* pixels = target.Row(row);
    for (int col = area.left; col < area.right; ++col) PixelOver(colour, pixels[col]);
  }
}

}  // namespace table
