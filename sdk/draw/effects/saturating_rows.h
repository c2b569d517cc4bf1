// The wide row kernel of the saturating add and subtract between four-byte
// formats, AVX2 (eight pixels to a vector), for every scaling of the source and every rule for byte 3: the scaling and the
// channel order are fixed per instance, the rest of what a pair does is a
// few masks.
#pragma once

#include <cstdint>

#include "sdk/draw/effects/pixel_add_sub.h"

namespace tamskGameSDK3rd::Draw {

// What the source colour is multiplied by before it saturates, as a byte
// factor f making each channel c floor(c x f / 255): nothing, the level, the
// source's own alpha, or floor(level x alpha / 255).
enum class SourceScale : std::uint8_t { None, Level, Alpha, LevelAlpha };

struct SaturatingRowMasks {
  std::uint32_t level;    // the level of SourceScale::Level and LevelAlpha
  std::uint32_t wrapped;  // 0xFF000000 where byte 3 takes the sum or difference modulo
                          // 256 (unscaled, one channel order, keep and set doing
                          // nothing), else 0
  std::uint32_t keep;     // each result v is written as (v & keep) | set
  std::uint32_t set;
  std::uint32_t tested;   // with kKeyed, source pixels p with (p & tested) == key
  std::uint32_t key;      // leave their destination as it was
};

// Bytes 0-2 of each destination pixel d take d_k + c_k saturated at 255 (or
// d_k - c_k at 0), c the source colour in the destination's channel order
// (kCrossed swaps bytes 0 and 2), scaled; byte 3 takes the source's byte 3
// added or subtracted modulo 256 where the masks say so, and is then kept or
// set by them. Works the longest run of whole groups of eight pixels of the
// row's n and answers how many pixels it did. Only for a processor with AVX2.
template <Saturation K, bool kCrossed, SourceScale kScale, bool kKeyed>
int SaturatingRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n, const SaturatingRowMasks& masks);

// For the kernel's own file: what a row does to byte 3 beyond the
// saturation, which leaves it as it was.
enum class Byte3 : std::uint8_t { Kept, Masked, Wrapped };

// Calls rows.template operator()<scale, byte3>() with the form of the row
// that the masks ask for: a level of 255 scales nothing (floor(c x 255 /
// 255) = c), so a levelled row below runs with a level under 255 only;
// byte 3 is wrapped, masked or kept.
template <SourceScale kScale, bool kCrossed, class Rows>
decltype(auto) WithRowForm(const SaturatingRowMasks& masks, const Rows& rows) {
  if constexpr (kScale == SourceScale::Level || kScale == SourceScale::LevelAlpha) {
    if (masks.level == 255) {
      constexpr SourceScale kUnlevelled =
          kScale == SourceScale::Level ? SourceScale::None : SourceScale::Alpha;
      return WithRowForm<kUnlevelled, kCrossed>(masks, rows);
    }
  }
  if constexpr (kScale == SourceScale::None && !kCrossed) {
    if (masks.wrapped != 0) {
      return rows.template operator()<kScale, Byte3::Wrapped>();
    }
  }
  if (masks.keep != 0xFFFFFFFFu || masks.set != 0) {
    return rows.template operator()<kScale, Byte3::Masked>();
  }
  return rows.template operator()<kScale, Byte3::Kept>();
}

}  // namespace tamskGameSDK3rd::Draw

// Every instance of a kernel that the steps call: ROW(K, crossed, scale, keyed).
#define KV_SATURATING_SCALES(ROW, K, crossed, keyed)                              \
  ROW(K, crossed, SourceScale::None, keyed) ROW(K, crossed, SourceScale::Level, keyed) \
  ROW(K, crossed, SourceScale::Alpha, keyed) ROW(K, crossed, SourceScale::LevelAlpha, keyed)
#define KV_SATURATING_INSTANCES(ROW)                                 \
  KV_SATURATING_SCALES(ROW, Saturation::Add, false, false)           \
  KV_SATURATING_SCALES(ROW, Saturation::Add, true, false)            \
  KV_SATURATING_SCALES(ROW, Saturation::Sub, false, false)           \
  KV_SATURATING_SCALES(ROW, Saturation::Sub, true, false)            \
  KV_SATURATING_SCALES(ROW, Saturation::Add, false, true)            \
  KV_SATURATING_SCALES(ROW, Saturation::Add, true, true)             \
  KV_SATURATING_SCALES(ROW, Saturation::Sub, false, true)            \
  KV_SATURATING_SCALES(ROW, Saturation::Sub, true, true)
