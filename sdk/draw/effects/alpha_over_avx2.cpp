#include "sdk/draw/effects/alpha_over_avx2.h"

#include <cstring>

#include "sdk/draw/effects/blend_quads.h"

// Only this file's own functions are compiled for AVX2: the shared inline
// functions of the headers above keep the default target, so no other
// caller can be linked to an AVX2 copy of them.
#pragma GCC push_options
#pragma GCC target("avx2")

#include "sdk/draw/effects/avx2_octets.h"

namespace tamskGameSDK3rd::Draw {

using namespace avx2;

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

int AlphaOntoXRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x8 sv;
    U32x8 dv;
    std::memcpy(&sv, s + 4 * i, 32);
    std::memcpy(&dv, d + 4 * i, 32);
    // Pixels of equal colour are kept whole; the others take the mix with
    // byte 3 cleared. Groups all transparent keep their colour, groups all
    // opaque take the source's, each without the mix.
    const U32x8 a = sv >> 24;
    const U32x8 same = EqualLanes8((sv ^ dv) & 0x00FFFFFFu, U32x8{});
    if (AllLanes8(EqualLanes8(a, U32x8{}))) {
      const U32x8 v = dv & (same | 0x00FFFFFFu);
      if (!AllLanes8(EqualLanes8(v, dv))) {
        std::memcpy(d + 4 * i, &v, 32);
      }
      continue;
    }
    const U32x8 blended = AllLanes8(EqualLanes8(a, U32x8{} + 255))
                              ? sv & 0x00FFFFFFu
                              : MixOctets(sv, a, dv, 255u - a) & 0x00FFFFFFu;
    const U32x8 v = Select8(same, dv, blended);
    std::memcpy(d + 4 * i, &v, 32);
  }
  return i;
}

}  // namespace tamskGameSDK3rd::Draw

#pragma GCC pop_options
