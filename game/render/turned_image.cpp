#include "game/render/turned_image.h"

#include <algorithm>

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

std::uint32_t Filtered(const Sample& s) {
  const std::uint32_t top = MixPixels(s.p00, s.p01, s.fx, 256 - s.fx);
  const std::uint32_t bottom = MixPixels(s.p10, s.p11, s.fx, 256 - s.fx);
  return MixPixels(top, bottom, s.fy, 256 - s.fy);
}

// Raises `shadow` at (dx, dy) from every casting pixel by its value in `cast`.
void RaiseShadow(TurnedImage& image, std::vector<std::uint8_t>& shadow, const std::vector<std::uint8_t>& cast,
                 int dx, int dy) {
  const int width = image.Width();
  for (int row = image.box.top; row < image.box.bottom; ++row) {
    const std::uint8_t* from = &cast[image.Index(image.box.left, row)];
    std::uint8_t* to = &shadow[image.ShadowIndex(image.box.left + dx, row + dy)];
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
  // The source position steps by the rotation in 16.16. Along a row the
  // positions whose neighbourhood lies in the source form one run.
  const std::int64_t c = rotation.cos;
  const std::int64_t s = rotation.sin;
  const std::int64_t dx = out.box.left - target.left;
  const std::int64_t dy = out.box.top - target.top;
  std::int64_t uRow = std::int64_t{hw} * 65536 - c * ex + s * ey + (subX & 0xFFFF) + c * dx - s * dy;
  std::int64_t vRow = std::int64_t{hh} * 65536 - c * ey - s * ex + (subY & 0xFFFF) + c * dy + s * dx;
  const std::int64_t uMax = std::int64_t{source.Width()} * 65536 - 65537;
  const std::int64_t vMax = std::int64_t{source.Height()} * 65536 - 65537;
  std::size_t index = 0;
  for (int row = out.box.top; row < out.box.bottom; ++row, uRow -= s, vRow += c) {
    std::int64_t u = uRow;
    std::int64_t v = vRow;
    bool entered = false;
    for (int col = out.box.left; col < out.box.right; ++col, u += c, v += s, ++index) {
      if (u < 0 || v < 0 || u > uMax || v > vMax) {
        if (entered) {
          index += static_cast<std::size_t>(out.box.right - col);
          break;
        }
        continue;
      }
      entered = true;
      const Sample sample = SampleAt(source, u, v);
      out.pixels[index] = Filtered(sample);
      const std::uint32_t sum = (sample.p00 >> 24) + (sample.p01 >> 24) + (sample.p10 >> 24) + (sample.p11 >> 24);
      const std::uint32_t alpha = FilteredAlpha(sample);
      out.nearCast[index] = static_cast<std::uint8_t>(sum >= 1018 ? 255 : alpha);
      const std::uint32_t far = alpha / 4 + alpha / 2;
      out.farCast[index] = static_cast<std::uint8_t>(far);
      out.farEdge[index] = static_cast<std::uint8_t>(far / 4 + far / 2);
    }
  }
}

}  // namespace table
