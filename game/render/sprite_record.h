// SpriteRecord: one sprite of the renderer's ordered set, with the sort keys
// that make the sprites of two frames comparable and order them on screen
// (by x, then y, within a layer).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/windef.h"

namespace tamskGameSDK3rd::Draw {
class CFastPlane;
}

namespace table {

using tamskGameSDK3rd::Draw::CFastPlane;

enum SpriteKind : std::int32_t {
  SPRITE_IMAGE = 0,  // a plane centred on its position, rotated and filtered
  SPRITE_PLANE = 1,  // a plane at its top-left corner, turned by quarter turns
  SPRITE_RECT = 2,   // a coloured rectangle
};

enum ShadowMode : std::int32_t {
  SHADOW_NONE = 0,
  SHADOW_NEAR = 1,
  SHADOW_FAR = 2,
};

enum PlaneBlend : std::int32_t {
  PLANE_NORMAL = 1,     // also 0 and 4: alpha or colour-keyed
  PLANE_ADD_LEVEL = 2,  // colour-keyed saturating add scaled by angle / 4
  PLANE_SUB_LEVEL = 3,  // the same, subtracting
};

enum RectMode : std::int32_t {
  RECT_FILL = 0,   // opaque fill
  RECT_BLEND = 1,  // alpha-over by the colour's top byte
  RECT_ADD = 2,    // saturating add of the colour
  RECT_SUB = 3,    // saturating subtract of the colour
  RECT_BOX = 4,    // blend with a one-pixel opaque border
};

struct SpriteRecord {
  // Stores the fields (the angle masked to 0..1023), computes the keys and
  // the bounds, and marks the record new (changed, not done). An image or
  // plane sprite whose plane is null or has no pixels gets empty bounds.
  void Setup(CFastPlane* plane, int x, int y, int angle, int z, int shadowMode, int subX, int subY, int kind,
             int width, int height, std::uint32_t colour, int mode, std::string_view tag);

  CFastPlane* plane = nullptr;
  RECT bounds{0, 0, 0, 0};
  std::int32_t x = 0, y = 0;
  std::int32_t subX = 0, subY = 0;
  std::int32_t angle = 0;
  std::int32_t z = 0;
  std::int32_t shadowMode = SHADOW_NONE;
  std::int32_t kind = SPRITE_IMAGE;
  std::int32_t width = 0, height = 0;
  std::uint32_t colour = 0;
  std::int32_t mode = 0;
  bool done = false;
  bool changed = false;
  std::uint32_t key1 = 0;
  std::uint32_t key2 = 0;
  std::string tag;
};

// The order of the sprite set: by the keys (x, y, angle, shadow mode; then
// width, height, mode), then layer, angle, kind, colour, plane and tag; the
// raw position, size and modes last, so that different sprites never compare
// equal. The sub-pixel offsets take no part.
struct SpriteRecordLess {
  bool operator()(const SpriteRecord& a, const SpriteRecord& b) const;
};

}  // namespace table
