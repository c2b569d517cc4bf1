/*
 * Computes the screen rectangles that turned sprites cover: image sprites centred on a point
 * through the renderer's 1024-step table, plane sprites turned about their top-left corner through
 * the SDK's table. Both empty `out` first and return false when the plane gives no positive size;
 * right and bottom lie one past the farthest pixel.
 */
#include "game/render/sprite_bounds.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "sdk/core/trig_table.h"
#include "sdk/draw/planes/fast_plane.h"

namespace table {
namespace {

using tamskGameSDK3rd::CTrigTable;

// The plane's cached size; false when it has no pixels.
bool PlaneSize(CFastPlane* plane, int& w, int& h) {
  if (plane == nullptr) return false;
  return plane->GetSize(&w, &h) == 0 && w > 0 && h > 0;
}

// A 16.16 value rounded to the nearest integer, halves of negative values
// rounded down.
std::int64_t RoundFixed(std::int64_t v) { return ((v < 0 ? v - 1 : v) + 32768) >> 16; }

}  // namespace

void RotatedHalfExtents(const RotationEntry& rotation, int hw, int hh, int& ex, int& ey) {
  const std::int64_t c = std::llabs(rotation.cos);
  const std::int64_t s = std::llabs(rotation.sin);
  // Absolute cos and sin give the same reach in every quadrant, and adding 65535 before the shift
  // rounds up: at angle 0 with hw 10 the reach is exactly 10.
  ex = static_cast<int>((hw * c + hh * s + 65535) >> 16);
  ey = static_cast<int>((hw * s + hh * c + 65535) >> 16);
}

bool ImageSpriteBounds(RECT& out, CFastPlane* plane, int angle, int x, int y) {
  out = {0, 0, 0, 0};
  int w = 0;
  int h = 0;
  if (!PlaneSize(plane, w, h)) return false;
  int ex = 0;
  int ey = 0;
  RotatedHalfExtents(RotationAt(angle), w / 2, h / 2, ex, ey);
  out = {x - ex, y - ey, x + ex + 1, y + ey + 1};
  return true;
}

bool PlaneSpriteBounds(int x, int y, CFastPlane* plane, RECT& out, int step) {
  out = {0, 0, 0, 0};
  int w = 0;
  int h = 0;
  if (!PlaneSize(plane, w, h)) return false;
  // The SDK's table has 512 steps per turn; its even entries serve 256.
  const std::int64_t c = CTrigTable::Cos((2 * step) & 511);
  const std::int64_t s = CTrigTable::Cos((2 * step - 128) & 511);
  // The four corners of the turned plane relative to (x, y): the origin, the far end of the top
  // edge, the opposite corner and the far end of the left edge.
  const std::int64_t cornersX[4] = {0, RoundFixed(w * c), RoundFixed(w * c - h * s), RoundFixed(-h * s)};
  const std::int64_t cornersY[4] = {0, RoundFixed(w * s), RoundFixed(w * s + h * c), RoundFixed(h * c)};
  const auto [minX, maxX] = std::minmax_element(std::begin(cornersX), std::end(cornersX));
  const auto [minY, maxY] = std::minmax_element(std::begin(cornersY), std::end(cornersY));
  out = {static_cast<LONG>(x + *minX), static_cast<LONG>(y + *minY), static_cast<LONG>(x + *maxX + 1),
         static_cast<LONG>(y + *maxY + 1)};
  return true;
}

}  // namespace table
