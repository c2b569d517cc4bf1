// The single-plane effects CSurfaceInfo::Effect applies, and what the
// parameter of each points at.
#pragma once

#include <cstdint>

namespace tamskGameSDK3rd::Draw {

enum EffectKind : std::int32_t {
  EFFECT_CLEAR = 0,      // fill with the surface's fill colour; no parameter
  EFFECT_FADE = 1,       // an unsigned byte: the level 0-255 (255 keeps the picture)
  EFFECT_ADD_COLOR = 2,  // a 32-bit colour 0xAARRGGBB, added per channel with saturation
  EFFECT_SUB_COLOR = 3,  // a 32-bit colour, subtracted per channel, stopping at 0
  EFFECT_NEGATE = 4,     // invert the colour bits; no parameter
  EFFECT_MOSAIC = 5,     // a signed 32-bit block size, 1 or more
};

inline constexpr int kEffectKindCount = 6;

}  // namespace tamskGameSDK3rd::Draw
