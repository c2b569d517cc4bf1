// Blends of two packed pixels, each a 32-bit word of four 8-bit lanes, with
// the weight k/256 (k = 0-255) on the second operand and (256 - k)/256 on the
// first, computed on the whole word with shifts, lane masks, additions and
// subtractions only. Every lane is treated alike, whatever it holds.
//
// The weight is taken apart into its bits: bit j stands for the term
// floor(lane / 2^(8 - j)), each term truncated on its own, so a scaled lane
// falls short of lane x k / 256 by up to one less than the number of set
// bits (an odd k from 3 on scales as k - 1 does). The operand of the smaller
// weight contributes its scaled value, the other one itself minus its own
// terms; a blend lies within 1665/256 (about 6.5) of the exact mix, and
// exchanging the operands while replacing k by 256 - k gives the same
// result. No lane carries into or borrows from its neighbour: every partial
// sum and difference stays within 0-255.
#pragma once

#include <cstdint>
#include <utility>

namespace tamskGameSDK3rd::Draw {

// Every lane shifted right by N (1-7), truncating: floor(lane / 2^N).
template <int N>
constexpr std::uint32_t PackedShr(std::uint32_t x) {
  static_assert(N >= 1 && N <= 7);
  constexpr std::uint32_t kLaneMask = (0xFFu >> N) * 0x01010101u;
  return x >> N & kLaneMask;
}

// floor(lane / 2) in every lane.
constexpr std::uint32_t PackedHalf(std::uint32_t x) { return PackedShr<1>(x); }

// The sum of the terms of the set bits of K (1-127); bit 0's term,
// floor(lane / 256), is always 0.
template <unsigned K>
constexpr std::uint32_t PackedScale(std::uint32_t x) {
  static_assert(K >= 1 && K <= 127);
  return [x]<int... J>(std::integer_sequence<int, J...>) {
    return ((((K >> J) & 1u) != 0 ? PackedShr<8 - J>(x) : 0u) + ...);
  }
  (std::integer_sequence<int, 1, 2, 3, 4, 5, 6>{});
}

// Every lane minus its terms of K: never less than lane x (256 - K) / 256.
template <unsigned K>
constexpr std::uint32_t PackedScaleInv(std::uint32_t x) {
  return x - PackedScale<K>(x);
}

// a x (256 - K) / 256 + b x K / 256, lane by lane, as above.
template <unsigned K>
constexpr std::uint32_t BlendPacked(std::uint32_t a, std::uint32_t b) {
  static_assert(K <= 255);
  if constexpr (K == 0) {
    return a;
  } else if constexpr (K < 128) {
    return PackedScaleInv<K>(a) + PackedScale<K>(b);
  } else if constexpr (K == 128) {
    return PackedHalf(a) + PackedHalf(b);
  } else {
    return PackedScale<256 - K>(a) + PackedScaleInv<256 - K>(b);
  }
}

// BlendPacked<k & 0xFF>(a, b) for a weight known at run time; the bits of k
// above the lowest eight are ignored.
std::uint32_t BlendPackedDispatch(std::uint32_t a, std::uint32_t b, std::int32_t k);

}  // namespace tamskGameSDK3rd::Draw
