// Eight four-byte pixels to a 32-byte vector: the lane tests and the exact
// byte products of blend_quads.h at twice the width. Only the AVX2 kernels'
// own files include this, after switching their target to AVX2, so that no
// caller without AVX2 can be linked to these functions.
#pragma once

#include <cstdint>

namespace tamskGameSDK3rd::Draw::avx2 {

using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));
using I8x32 = char __attribute__((vector_size(32)));
using I16x16 = short __attribute__((vector_size(32)));

// The high half of every 16-bit product of a and b.
inline U16x16 MulHigh(U16x16 a, U16x16 b) {
  return reinterpret_cast<U16x16>(
      __builtin_ia32_pmulhuw256(reinterpret_cast<I16x16>(a), reinterpret_cast<I16x16>(b)));
}
using U8x32 = std::uint8_t __attribute__((vector_size(32)));
using F32x8 = float __attribute__((vector_size(32)));

inline U32x8 EqualLanes8(U32x8 a, U32x8 b) { return reinterpret_cast<U32x8>(a == b); }

// One bit per lane, set where the lane's top bit is.
inline int LaneBits(U32x8 mask) {
  return __builtin_ia32_movmskps256(reinterpret_cast<F32x8>(mask));
}

inline bool AllLanes8(U32x8 mask) { return LaneBits(mask) == 0xFF; }

inline U32x8 Select8(U32x8 mask, U32x8 whenSet, U32x8 otherwise) {
  return (whenSet & mask) | (otherwise & ~mask);
}

// floor(x / 255) in every 16-bit lane, x at most 255 x 255: (x + 1 +
// (x >> 8)) >> 8, exact there.
inline U16x16 Div255x16(U16x16 x) { return (x + 1 + (x >> 8)) >> 8; }

// floor(a x b / 255) per 32-bit lane, a and b at most 255 (MulTable[a][b]).
inline U32x8 MulOctet(U32x8 a, U32x8 b) {
  return reinterpret_cast<U32x8>(
      Div255x16(reinterpret_cast<U16x16>(a) * reinterpret_cast<U16x16>(b)));
}

// Each byte of pixel i becomes floor(byte x w[i] / 255) (MulTable[w[i]][byte]),
// w at most 255: the even and the odd bytes in the 16-bit lanes where they lie.
inline U32x8 ScaleOctetBytes(U32x8 v, U32x8 w) {
  const U16x16 weight = reinterpret_cast<U16x16>(w | w << 16);
  const U16x16 x = reinterpret_cast<U16x16>(v);
  return reinterpret_cast<U32x8>(Div255x16((x & 0xFF) * weight) |
                                 Div255x16((x >> 8) * weight) << 8);
}

// MixQuads on eight pixels.
inline U32x8 MixOctets(U32x8 sv, U32x8 ws, U32x8 dv, U32x8 wd) {
  const U16x16 sourceWeight = reinterpret_cast<U16x16>(ws | ws << 16);
  const U16x16 destinationWeight = reinterpret_cast<U16x16>(wd | wd << 16);
  const U16x16 s = reinterpret_cast<U16x16>(sv);
  const U16x16 d = reinterpret_cast<U16x16>(dv);
  const U16x16 even =
      Div255x16((s & 0xFF) * sourceWeight) + Div255x16((d & 0xFF) * destinationWeight);
  const U16x16 odd = Div255x16((s >> 8) * sourceWeight) + Div255x16((d >> 8) * destinationWeight);
  return reinterpret_cast<U32x8>(even | odd << 8);
}

}  // namespace tamskGameSDK3rd::Draw::avx2
