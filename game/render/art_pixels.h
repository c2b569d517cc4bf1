// What the generated pictures share: remaking the target plane, locking
// with a bounded wait, and per-channel arithmetic on 0x00RRGGBB colours.
#pragma once

#include <algorithm>
#include <cstdint>

#include "game/render/locked_pixels.h"
#include "sdk/draw/planes/fast_plane.h"

namespace table {

using tamskGameSDK3rd::Draw::CFastPlane;

// Memory planes grant the lock at once; a surface that keeps refusing it is
// given up after this many tries, and nothing is drawn.
inline constexpr int kArtLockAttempts = 4096;

// Makes `plane` a fresh w x h ARGB8888 memory plane, transparent, so that a
// picture whose sources are missing shows nothing rather than stale memory.
inline void RemakeArtPlane(CFastPlane& plane, int w, int h) {
  plane.Release();
  plane.SetSystemMemory(true);
  if (plane.CreateDIB(w, h, tamskGameSDK3rd::Draw::ST_ARGB8888) != 0) return;
  const CLockedPixels pixels(&plane, kArtLockAttempts);
  if (!pixels) return;
  for (int y = 0; y < h; ++y) std::fill(pixels.Row(y), pixels.Row(y) + w, 0u);
}

// op(channel value, channel index 0 blue .. 2 red) on each channel of
// `colour`; the results are kept to 0..255.
template <class Op>
std::uint32_t MapChannels(std::uint32_t colour, Op&& op) {
  std::uint32_t result = 0;
  for (int channel = 0; channel < 3; ++channel) {
    const int shift = 8 * channel;
    int value = op(static_cast<int>(colour >> shift & 0xFF), channel);
    value = value < 0 ? 0 : value > 255 ? 255 : value;
    result |= static_cast<std::uint32_t>(value) << shift;
  }
  return result;
}

// (a x weightA + b x (256 - weightA)) >> 8 on each channel.
inline std::uint32_t BlendColours(std::uint32_t a, std::uint32_t b, int weightA) {
  return MapChannels(a, [&](int ca, int channel) {
    const int cb = static_cast<int>(b >> (8 * channel) & 0xFF);
    return (ca * weightA + cb * (256 - weightA)) >> 8;
  });
}

}  // namespace table
