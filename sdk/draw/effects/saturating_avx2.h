// The AVX2 row kernel of the saturating add and subtract between four-byte
// formats, eight pixels to a vector, for every scaling of the source and
// every rule for byte 3: the scaling and the channel order are fixed per
// instance, the rest of what a pair does is a few masks.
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

}  // namespace tamskGameSDK3rd::Draw
