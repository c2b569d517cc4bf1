#include "game/render/sprite_drawing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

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

// The cast values of a picture's casting pixels in `area` (relative to its
// centre), with zero margins around them wide enough that every read of a
// shadow offset, in groups of kGroup, stays inside: the margins stand for
// the pixels outside the area, which cast nothing.
class CastWindow {
 public:
  static constexpr int kGroup = 16;

  void Fill(const TurnedImage& image, const std::vector<std::uint8_t>& cast, const RECT& area) {
    area_ = area;
    width_ = area.right - area.left + 2 * kMarginColumns;
    const int height = area.bottom - area.top + 2 * kShadowReach;
    bytes_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height), 0);
    const auto rowBytes = static_cast<std::size_t>(area.right - area.left);
    for (int row = area.top; row < area.bottom; ++row) {
      std::memcpy(At(area.left, row), &cast[image.Index(area.left, row)], rowBytes);
    }
  }
  // The value at the relative position (col, row), which may lie up to
  // kShadowReach outside the area, and the kGroup - 1 values after it.
  const std::uint8_t* At(int col, int row) const {
    return &bytes_[static_cast<std::size_t>(row - area_.top + kShadowReach) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(col - area_.left + kMarginColumns)];
  }

 private:
  static constexpr int kMarginColumns = kShadowReach + kGroup;
  std::uint8_t* At(int col, int row) { return const_cast<std::uint8_t*>(std::as_const(*this).At(col, row)); }

  std::vector<std::uint8_t> bytes_;
  RECT area_{};
  int width_ = 0;
};

// One offset of a shadow: every casting pixel raises the mask (dx, dy) from
// it by its value in `cast`.
struct ShadowOffset {
  const CastWindow* cast;
  int dx;
  int dy;
};

// The most offsets a shadow has: the far shadow's eight and its edge.
constexpr std::size_t kMaxOffsets = std::size(kFarShadowOffsets) + 1;

// Raises the mask from every casting pixel of `area` (relative to the
// centre (x, y)) at each of the offsets. Each mask row is read and written
// once, in groups of kGroup bytes that take the largest value of every
// offset at once; the last group of a row overlaps the one before, which
// raises a few bytes twice to the same value.
void RaiseFrom(CPixelMask& mask, std::span<const ShadowOffset> offsets, int x, int y, const RECT& area) {
  using Group = std::uint8_t __attribute__((vector_size(CastWindow::kGroup)));
  constexpr int kGroup = CastWindow::kGroup;
  RECT reached{area.right + x, area.bottom + y, area.left + x, area.top + y};
  for (const ShadowOffset& o : offsets) {
    reached = {std::min(reached.left, area.left + x + o.dx), std::min(reached.top, area.top + y + o.dy),
               std::max(reached.right, area.right + x + o.dx), std::max(reached.bottom, area.bottom + y + o.dy)};
  }
  reached = IntersectRects(reached, mask.Bounds());
  if (IsEmptyRect(reached)) return;
  const int width = reached.right - reached.left;
  std::array<const std::uint8_t*, kMaxOffsets> from{};
  for (int row = reached.top; row < reached.bottom; ++row) {
    // Each offset's values for the row, from the row's first mask byte on.
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      from[i] = offsets[i].cast->At(reached.left - x - offsets[i].dx, row - y - offsets[i].dy);
    }
    const auto largest = [&](int at) {
      Group most{};
      for (std::size_t i = 0; i < offsets.size(); ++i) {
        Group value;
        std::memcpy(&value, from[i] + at, kGroup);
        most = most > value ? most : value;
      }
      return most;
    };
    std::uint8_t* to = mask.RowToRaise(row, reached.left, reached.right) + reached.left;
    if (width < kGroup) {
      // The window's margins hold a whole group; the mask row may not.
      std::uint8_t values[kGroup];
      const Group most = largest(0);
      std::memcpy(values, &most, kGroup);
      for (int i = 0; i < width; ++i) to[i] = std::max(to[i], values[i]);
      continue;
    }
    const auto raise = [&](int at) {
      Group kept;
      std::memcpy(&kept, to + at, kGroup);
      const Group most = largest(at);
      kept = kept > most ? kept : most;
      std::memcpy(to + at, &kept, kGroup);
    };
    int at = 0;
    for (; at + kGroup <= width; at += kGroup) raise(at);
    if (at < width) raise(width - kGroup);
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
  // Kept from stamp to stamp, so that steady frames allocate nothing.
  thread_local CastWindow cast;
  thread_local CastWindow edge;
  if (shadowMode == SHADOW_NEAR) {
    if (whole) return RaiseWhole(mask, image, image.nearShadow, x, y);
    cast.Fill(image, image.nearCast, area);
    const ShadowOffset offsets[] = {{&cast, 1, 1}, {&cast, 2, 2}, {&cast, 3, 3}, {&cast, 4, 4}, {&cast, 5, 5}};
    RaiseFrom(mask, offsets, x, y, area);
  } else if (shadowMode == SHADOW_FAR) {
    if (whole) return RaiseWhole(mask, image, image.farShadow, x, y);
    cast.Fill(image, image.farCast, area);
    edge.Fill(image, image.farEdge, area);
    std::array<ShadowOffset, kMaxOffsets> offsets{};
    for (std::size_t i = 0; i < std::size(kFarShadowOffsets); ++i) {
      offsets[i] = {&cast, static_cast<int>(kFarShadowOffsets[i].x), static_cast<int>(kFarShadowOffsets[i].y)};
    }
    offsets.back() = {&edge, kShadowReach, kShadowReach};
    RaiseFrom(mask, offsets, x, y, area);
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
