// Lookups into the blend tables that the pixel steps share: products by a
// factor, alpha levels as weights, the level-table row of a 16-bit colour,
// and which byte formats pair their channels crossed.
#pragma once

#include <cstdint>

#include "sdk/draw/blend_tables.h"
#include "sdk/draw/pixel_format.h"

namespace tamskGameSDK3rd::Draw {

// floor(c x a / 255) and floor(c x (255 - a) / 255).
inline unsigned Mul(unsigned a, unsigned c) { return MulTable[a][c]; }
inline unsigned InvMul(unsigned a, unsigned c) { return InvMulTable[a][c]; }

// An alpha level as a weight on 0-255: (level & 15) x 16.
constexpr unsigned LevelWeight(std::uint8_t level) { return (level & 15u) << 4; }

// Row `level` (0-15, 15 the identity) of the level table of T's colour word.
template <SurfaceType T>
inline const std::uint16_t* LevelRow(unsigned level) {
  static_assert(PixelFormat<T>::kIsWordColor);
  if constexpr (PixelFormat<T>::kColor == ColorLayout::Rgb565) {
    return LevelTable565[level];
  } else {
    return LevelTable555[level];
  }
}

// Byte formats of opposite channel order: destination byte k pairs with
// source byte 2 - k.
template <SurfaceType D, SurfaceType S>
inline constexpr bool kCrossed = kPixelFormats[D].redByte != kPixelFormats[S].redByte;

}  // namespace tamskGameSDK3rd::Draw
