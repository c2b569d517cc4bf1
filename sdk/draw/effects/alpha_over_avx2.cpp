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

namespace {

// The even and the odd bytes of each pixel in 16-bit lanes.
U16x16 EvenBytes(U32x8 v) { return reinterpret_cast<U16x16>(v & 0x00FF00FFu); }
U16x16 OddBytes(U32x8 v) { return reinterpret_cast<U16x16>((v >> 8) & 0x00FF00FFu); }

// Bytes 0-2 of MixOctets(sv, sa, dv, 255 - sa), sa the source pixels'
// alphas: each colour byte c becomes floor(c x a / 255) + floor(d x (255 -
// a) / 255), d the destination's byte, which is d at a = 0 and c at 255.
// Between them, for a byte c and a factor f below 255, floor(c x f / 255) is
// the high half of c x (257 f + 1), and the two multipliers 257 a + 1 and
// 257 (255 - a) + 1 = 65536 - 257 a both fit 16 bits: one multiply-high a
// byte. Byte 3 is left undefined.
U32x8 MixByAlpha(U32x8 sv, U32x8 sa, U32x8 dv) {
  // 257 a in both 16-bit lanes of each pixel: byte 3 copied into all four.
  const I8x32 alphaBytes = {3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15,
                            3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15};
  const U16x16 a257 = reinterpret_cast<U16x16>(
      __builtin_ia32_pshufb256(reinterpret_cast<I8x32>(sv), alphaBytes));
  const U16x16 sourceWeight = a257 + 1;
  const U16x16 destinationWeight = U16x16{} - a257;
  const U16x16 even =
      MulHigh(EvenBytes(sv), sourceWeight) + MulHigh(EvenBytes(dv), destinationWeight);
  const U16x16 odd =
      MulHigh(OddBytes(sv), sourceWeight) + MulHigh(OddBytes(dv), destinationWeight);
  const U32x8 mixed = reinterpret_cast<U32x8>(even) | reinterpret_cast<U32x8>(odd) << 8;
  return Select8(EqualLanes8(sa, U32x8{} + 255), sv,
                 Select8(EqualLanes8(sa, U32x8{}), dv, mixed));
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
      dv = MixByAlpha(sv, sa, dv) | 0xFF000000u;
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
    const U32x8 blended = AllLanes8(EqualLanes8(a, U32x8{} + 255)) ? sv : MixByAlpha(sv, a, dv);
    const U32x8 v = Select8(same, dv, blended & 0x00FFFFFFu);
    std::memcpy(d + 4 * i, &v, 32);
  }
  return i;
}

}  // namespace tamskGameSDK3rd::Draw

#pragma GCC pop_options
