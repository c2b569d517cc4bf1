/*
 * Turns a picture into a TurnedImage and spreads its casts into whole shadows. TurnImage maps each
 * target pixel of the clipped box back to a 16.16 source position, samples the one run per row
 * whose 2 x 2 neighbourhoods fit, and leaves the rest 0. CastWholeShadows reads the box and the
 * casts that TurnImage filled, so it must come after it.
 */
#include "game/render/turned_image.h"

#include <algorithm>

#include "game/render/pixel_ops.h"
#include "game/render/rect_ops.h"
#include "game/render/render_tables.h"
#include "game/render/sprite_bounds.h"
#include "game/render/turned_run.h"

namespace table {
namespace {

// Raises `shadow` at (dx, dy) from every casting pixel by its value in `cast`.
void RaiseShadow(TurnedImage& image, std::vector<std::uint8_t>& shadow, const std::vector<std::uint8_t>& cast,
                 int dx, int dy) {
  const int width = image.Width();
  for (int row = image.box.top; row < image.box.bottom; ++row) {
    const std::uint8_t* from = &cast[image.Index(image.box.left, row)];
    // Every offset passed is at most kShadowReach right and down, so each row written stays inside
    // shadowBox, which CastWholeShadows grows by that much.
    std::uint8_t* to = &shadow[image.ShadowIndex(image.box.left + dx, row + dy)];
    // Max rather than sum: where several offsets land on one position, the strongest cast stands.
    for (int i = 0; i < width; ++i) to[i] = std::max(to[i], from[i]);
  }
}

}  // namespace

void CastWholeShadows(TurnedImage& image) {
  image.shadowBox = {image.box.left, image.box.top, image.box.right + kShadowReach, image.box.bottom + kShadowReach};
  const std::size_t count = static_cast<std::size_t>(image.shadowBox.right - image.shadowBox.left) *
                            static_cast<std::size_t>(image.shadowBox.bottom - image.shadowBox.top);
  image.nearShadow.assign(count, 0);
  image.farShadow.assign(count, 0);
  // An empty box still leaves zeroed shadows of the grown box, 7 x 7 for {0, 0, 0, 0}.
  if (IsEmptyRect(image.box)) return;
  for (int k = 1; k <= 5; ++k) RaiseShadow(image, image.nearShadow, image.nearCast, k, k);
  for (const POINT& offset : kFarShadowOffsets) RaiseShadow(image, image.farShadow, image.farCast, offset.x, offset.y);
  RaiseShadow(image, image.farShadow, image.farEdge, kShadowReach, kShadowReach);
}

void TurnImage(const CLockedPixels& source, int angle, int subX, int subY, const RECT& area, TurnedImage& out) {
  const RotationEntry& rotation = RotationAt(angle);
  const int hw = source.Width() / 2;
  const int hh = source.Height() / 2;
  int ex = 0;
  int ey = 0;
  RotatedHalfExtents(rotation, hw, hh, ex, ey);
  const RECT target{-ex, -ey, ex + 1, ey + 1};
  out.box = IntersectRects(target, area);
  // The reset gives an empty intersection a Width and Height of 0, so count is 0.
  if (IsEmptyRect(out.box)) out.box = {0, 0, 0, 0};
  const std::size_t count = static_cast<std::size_t>(out.Width()) * static_cast<std::size_t>(out.Height());
  out.pixels.assign(count, 0);
  out.nearCast.assign(count, 0);
  out.farCast.assign(count, 0);
  out.farEdge.assign(count, 0);
  out.shadowBox = {0, 0, 0, 0};
  out.nearShadow.clear();
  out.farShadow.clear();
  if (count == 0) return;
  // The source position steps by the rotation in 16.16.
  const std::int64_t c = rotation.cos;
  const std::int64_t s = rotation.sin;
  const std::int64_t dx = out.box.left - target.left;
  const std::int64_t dy = out.box.top - target.top;
  // Target (x, y) maps to source (hw + c x - s y, hh + s x + c y); here (x, y) is the box's
  // top-left corner, (-ex + dx, -ey + dy), plus the sub-pixel fraction.
  std::int64_t uRow = std::int64_t{hw} * 65536 - c * ex + s * ey + (subX & 0xFFFF) + c * dx - s * dy;
  std::int64_t vRow = std::int64_t{hh} * 65536 - c * ey - s * ex + (subY & 0xFFFF) + c * dy + s * dx;
  // This is the largest position whose right and lower neighbours are still in the source. For
  // width 4, 4 * 65536 - 65537 has integer part 2, so top[1] reads column 3.
  const std::int64_t uMax = std::int64_t{source.Width()} * 65536 - 65537;
  const std::int64_t vMax = std::int64_t{source.Height()} * 65536 - 65537;
  const auto inside = [&](std::int64_t u, std::int64_t v) { return u >= 0 && v >= 0 && u <= uMax && v <= vMax; };
  const std::ptrdiff_t pitch = source.Height() > 1 ? source.Row(1) - source.Row(0) : source.Width();
  const bool vectors = FitsVectorRuns(source.Width(), source.Height(), pitch);
  const int width = out.Width();
  // Each row down moves the source position by (-s, c), and each pixel right by (c, s).
  for (int row = 0; row < out.Height(); ++row, uRow -= s, vRow += c) {
    // The positions whose neighbourhood lies in the source form one run.
    int first = 0;
    while (first < width && !inside(uRow + c * first, vRow + s * first)) ++first;
    // The inside test is linear in the pixel number, so its true positions form one interval. The
    // scan above finds its start and this one its end.
    int end = first;
    while (end < width && inside(uRow + c * end, vRow + s * end)) ++end;
    const std::size_t index = static_cast<std::size_t>(row) * width + first;
    const TurnedRun run{source.Row(0), pitch, uRow + c * first, vRow + s * first, c, s, end - first,
                        out.pixels.data() + index, out.nearCast.data() + index, out.farCast.data() + index,
                        out.farEdge.data() + index};
    // SampleRunAvx2 declines runs under eight pixels, which then go to SampleRun; an empty run
    // samples nothing.
    if (!vectors || !SampleRunAvx2(run)) SampleRun(run);
  }
}

}  // namespace table
