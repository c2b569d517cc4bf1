// The one-pixel operations of the sprite renderer and the button art, on
// 32-bit pixels 0xAARRGGBB, with the exact integer arithmetic the pictures
// depend on.
#pragma once

#include <array>
#include <cstdint>

namespace table {

// Alpha-over of one pixel: transparent leaves `dst`, opaque replaces it,
// anything between blends the colour by the source alpha and makes `dst`
// opaque.
inline void PixelOver(std::uint32_t src, std::uint32_t& dst) {
  const std::uint32_t a = src >> 24;
  if (a == 0) return;
  if (a == 255) {
    dst = src;
    return;
  }
  const std::uint32_t na = 256 - a;
  const std::uint32_t b = ((src & 0xFF) * a + (dst & 0xFF) * na) >> 8;
  const std::uint32_t g = (((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * na) >> 8;
  const std::uint32_t r = (((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * na) >> 8;
  dst = 0xFF000000u | r << 16 | g << 8 | b;
}

// By result alpha: floor(log2(alpha)) + 1, the shift that brings the
// alpha-weighted weights of MixPixels back under 256 in sum.
inline constexpr std::array<std::uint8_t, 256> kSaturationShift = [] {
  std::array<std::uint8_t, 256> shifts{};
  for (int alpha = 0; alpha < 256; ++alpha) {
    int shift = 1;
    while ((alpha >> shift) != 0) ++shift;
    shifts[alpha] = static_cast<std::uint8_t>(shift);
  }
  return shifts;
}();

// Mixes A and B by the weights wA and wB (wA + wB = 256 for every caller),
// each side's colour further weighted by its own alpha. A side whose
// weighted alpha is below one unit gives up its colour to the other.
inline std::uint32_t MixPixels(std::uint32_t a, std::uint32_t b, std::uint32_t wB, std::uint32_t wA) {
  // Equal pixels mix to themselves: the weights below always sum to 256.
  // The flat areas of a turned picture take this step.
  if (a == b) return a;
  const std::uint32_t aA = (a >> 24) * wA;
  const std::uint32_t aB = (b >> 24) * wB;
  const std::uint32_t alpha = (aA + aB) >> 8;
  if (aA < 256 || aB < 256) {
    const std::uint32_t colour = aB >= 256 ? b : a;
    return (colour & 0x00FFFFFF) | alpha << 24;
  }
  const std::uint32_t shift = kSaturationShift[alpha & 0xFF];
  std::uint32_t wa = aA >> shift;
  std::uint32_t wb = aB >> shift;
  // The rounding remainder goes to one side, chosen by the weights' order.
  const std::uint32_t rem = 256 - wa - wb;
  const std::uint32_t t = ((wb - wa) >> 7) - 1;
  wa += rem & ~t;
  wb += rem & t;
  const std::uint32_t green = ((a >> 8 & 0xFF) * wa + (b >> 8 & 0xFF) * wb) & 0xFF00;
  const std::uint32_t blue = ((a & 0xFF) * wa + (b & 0xFF) * wb) >> 8 & 0xFF;
  const std::uint32_t red = (((a >> 16 & 0xFF) << 8) * wa + ((b >> 16 & 0xFF) << 8) * wb) & 0xFF0000;
  return alpha << 24 | red | green | blue;
}

// The 5 x 5 soft-halo kernel of the button labels, row by row.
inline constexpr std::array<std::array<std::int32_t, 5>, 5> kGlowKernel{{
    {35, 197, 252, 197, 35},
    {197, 256, 256, 256, 197},
    {252, 256, 256, 256, 252},
    {197, 256, 256, 256, 197},
    {35, 197, 252, 197, 35},
}};

}  // namespace table
