#include "game/render/sprite_record.h"

#include <tuple>

#include "game/render/sprite_bounds.h"

namespace table {

void SpriteRecord::Setup(CFastPlane* newPlane, int newX, int newY, int newAngle, int newZ, int newShadowMode,
                         int newSubX, int newSubY, int newKind, int newWidth, int newHeight,
                         std::uint32_t newColour, int newMode, std::string_view newTag) {
  plane = newPlane;
  x = newX;
  y = newY;
  subX = newSubX;
  subY = newSubY;
  angle = newAngle & 1023;
  z = newZ;
  shadowMode = newShadowMode;
  kind = newKind;
  width = newWidth;
  height = newHeight;
  colour = newColour;
  mode = newMode;
  done = false;
  changed = true;
  // x in bits 22..31, y in 12..21, angle in 2..11, shadow mode in 0..1 for
  // on-screen values; others spill over, wrapping, and the raw fields of the
  // comparison keep such sprites apart.
  const auto u = [](int v) { return static_cast<std::uint32_t>(v); };
  key1 = ((((u(x) << 10) | u(y)) << 10) | u(angle)) * 4 + u(shadowMode);
  key2 = (((u(width) << 10) | u(height)) << 12) + u(mode);
  tag.assign(newTag);  // keeps the string's capacity when the record is reused
  switch (kind) {
    case SPRITE_RECT:
      bounds = {x, y, x + width, y + height};
      break;
    case SPRITE_PLANE:
      PlaneSpriteBounds(x, y, plane, bounds, angle / 4);
      break;
    default:
      ImageSpriteBounds(bounds, plane, angle, x, y);
      break;
  }
}

bool SpriteRecordLess::operator()(const SpriteRecord& a, const SpriteRecord& b) const {
  // Field by field, leaving at the first that differs: most pairs differ in
  // key1 already, and the set compares every added sprite with several.
  if (a.key1 != b.key1) return a.key1 < b.key1;
  if (a.key2 != b.key2) return a.key2 < b.key2;
  if (a.z != b.z) return a.z < b.z;
  if (a.angle != b.angle) return a.angle < b.angle;
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.colour != b.colour) return a.colour < b.colour;
  const auto planeA = reinterpret_cast<std::uintptr_t>(a.plane);
  const auto planeB = reinterpret_cast<std::uintptr_t>(b.plane);
  if (planeA != planeB) return planeA < planeB;
  if (a.tag.size() != b.tag.size()) return a.tag.size() < b.tag.size();
  if (const int order = a.tag.compare(b.tag); order != 0) return order < 0;
  return std::tie(a.x, a.y, a.width, a.height, a.mode, a.shadowMode) <
         std::tie(b.x, b.y, b.width, b.height, b.mode, b.shadowMode);
}

}  // namespace table
