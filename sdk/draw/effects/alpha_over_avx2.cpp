#include "sdk/draw/effects/alpha_over_avx2.h"

#include <cstring>

#include "sdk/draw/effects/blend_quads.h"

// Only this file's own functions are compiled for AVX2: the shared inline
// functions of the headers above keep the default target, so no other
// caller can be linked to an AVX2 copy of them.
#pragma GCC push_options
#pragma GCC target("avx2")

namespace tamskGameSDK3rd::Draw {
namespace {

using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));
using F32x8 = float __attribute__((vector_size(32)));

U32x8 EqualLanes8(U32x8 a, U32x8 b) { return reinterpret_cast<U32x8>(a == b); }

bool AllLanes8(U32x8 mask) {
  return __builtin_ia32_movmskps256(reinterpret_cast<F32x8>(mask)) == 0xFF;
}

// floor(x / 255) in every 16-bit lane, x at most 255 x 255 (Div255's
// second form, exact there).
U16x16 Div255x16(U16x16 x) { return (x + 1 + (x >> 8)) >> 8; }

// MixQuads on eight pixels.
U32x8 MixOctets(U32x8 sv, U32x8 ws, U32x8 dv, U32x8 wd) {
  const U16x16 sourceWeight = reinterpret_cast<U16x16>(ws | ws << 16);
  const U16x16 destinationWeight = reinterpret_cast<U16x16>(wd | wd << 16);
  const U16x16 s = reinterpret_cast<U16x16>(sv);
  const U16x16 d = reinterpret_cast<U16x16>(dv);
  const U16x16 even =
      Div255x16((s & 0xFF) * sourceWeight) + Div255x16((d & 0xFF) * destinationWeight);
  const U16x16 odd = Div255x16((s >> 8) * sourceWeight) + Div255x16((d >> 8) * destinationWeight);
  return reinterpret_cast<U32x8>(even | odd << 8);
}

}  // namespace

void AlphaOverRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n) {
  const U32x8 opaque = U32x8{} + 255;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x8 sv;
    std::memcpy(&sv, s + 4 * i, 32);
    const U32x8 sa = sv >> 24;
    if (AllLanes8(EqualLanes8(sa, opaque))) {
      std::memcpy(d + 4 * i, &sv, 32);
      continue;
    }
    U32x8 dv;
    std::memcpy(&dv, d + 4 * i, 32);
    if (AllLanes8(EqualLanes8(dv >> 24, opaque))) {
      if (AllLanes8(EqualLanes8(sa, U32x8{}))) {
        continue;
      }
      dv = MixOctets(sv, sa, dv, 255u - sa) | 0xFF000000u;
      std::memcpy(d + 4 * i, &dv, 32);
      continue;
    }
    for (int half = 0; half < 32; half += 16) {
      U32x4 sq;
      U32x4 dq;
      std::memcpy(&sq, s + 4 * i + half, 16);
      std::memcpy(&dq, d + 4 * i + half, 16);
      const U32x4 blended = AlphaOverQuad(sq, dq);
      if (!AllLanes(EqualLanes(blended, dq))) {
        std::memcpy(d + 4 * i + half, &blended, 16);
      }
    }
  }
  if (i < n) {
    AlphaOverRow(d + 4 * i, s + 4 * i, n - i);
  }
}

}  // namespace tamskGameSDK3rd::Draw

#pragma GCC pop_options
