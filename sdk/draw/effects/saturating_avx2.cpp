#include "sdk/draw/effects/saturating_rows.h"

#include <cstring>

// Only this file's own functions are compiled for AVX2 (see
// alpha_over_avx2.cpp).
#pragma GCC push_options
#pragma GCC target("avx2")

#include "sdk/draw/effects/avx2_octets.h"

namespace tamskGameSDK3rd::Draw {

using namespace avx2;

namespace {

U8x32 Shuffle(U32x8 v, I8x32 index) {
  return reinterpret_cast<U8x32>(__builtin_ia32_pshufb256(reinterpret_cast<I8x32>(v), index));
}

// Byte k of every pixel taken from byte b_k of the same pixel, or 0 for
// b_k = -1: the same pattern for all eight pixels.
constexpr char PickedByte(int pixel, int b) { return static_cast<char>(b < 0 ? -1 : 4 * pixel + b); }
constexpr I8x32 PixelPattern(int b0, int b1, int b2, int b3) {
#define KV_PICK(p) PickedByte(p, b0), PickedByte(p, b1), PickedByte(p, b2), PickedByte(p, b3)
  // The processor shuffles within each half of the vector: pixels 0-3 twice.
  return I8x32{KV_PICK(0), KV_PICK(1), KV_PICK(2), KV_PICK(3),
               KV_PICK(0), KV_PICK(1), KV_PICK(2), KV_PICK(3)};
#undef KV_PICK
}

// The multiplier m of a factor f (at most 255) in every 16-bit lane: for
// every byte c, floor(c x f / 255) is the high half of c x m with m = 257 f
// + 1, exact because 257 f + 1 exceeds 65536 f / 255 by less than one, and
// 255 of that excess stays below 1/255 of 65536. For f = 255, m wraps to 0,
// and the caller takes c itself.
U16x16 Multiplier(U16x16 factor) { return (factor << 8 | factor) + 1; }

// floor(c x f / 255) for every colour byte c of the pixels (byte 3 of
// `colour` is 0), f the pixel's factor with multiplier m in both of its
// 16-bit lanes: the even bytes in the low halves of the lanes, byte 1 in
// the high half of the low lane.
U32x8 ScaleColour(U32x8 colour, U16x16 m) {
  const auto lanes = reinterpret_cast<U16x16>(colour);
  const U16x16 even = MulHigh(lanes & 0x00FF, m);
  const U16x16 odd = MulHigh(lanes & 0xFF00, m) & 0xFF00;
  return reinterpret_cast<U32x8>(even | odd);
}

template <Saturation K>
U32x8 Saturate(U32x8 d, U32x8 c) {
  const auto d8 = reinterpret_cast<I8x32>(d);
  const auto c8 = reinterpret_cast<I8x32>(c);
  return reinterpret_cast<U32x8>(K == Saturation::Add ? __builtin_ia32_paddusb256(d8, c8)
                                                      : __builtin_ia32_psubusb256(d8, c8));
}

U32x8 BlendBytes(U32x8 otherwise, U32x8 whenSet, U32x8 mask) {
  return reinterpret_cast<U32x8>(__builtin_ia32_pblendvb256(reinterpret_cast<I8x32>(otherwise),
                                                            reinterpret_cast<I8x32>(whenSet),
                                                            reinterpret_cast<I8x32>(mask)));
}

// The row with the scaling and byte 3 fixed; for SourceScale::Level and
// LevelAlpha the level is below 255 (at 255 they are None and Alpha).
template <Saturation K, bool kCrossed, SourceScale kScale, bool kKeyed, Byte3 kByte3>
int Rows(std::uint8_t* d, const std::uint8_t* s, int n, const SaturatingRowMasks& masks) {
  const U16x16 level = U16x16{} + static_cast<std::uint16_t>(masks.level);
  const U16x16 levelMultiplier = Multiplier(level);
  const U32x8 keep = U32x8{} + masks.keep;
  const U32x8 set = U32x8{} + masks.set;
  const U32x8 tested = U32x8{} + masks.tested;
  const U32x8 key = U32x8{} + masks.key;
  // The colour in the destination's order with byte 3 cleared, and each
  // pixel's alpha in both bytes of both of its 16-bit lanes, or in their low
  // bytes alone.
  constexpr I8x32 kColour = kCrossed ? PixelPattern(2, 1, 0, -1) : PixelPattern(0, 1, 2, -1);
  constexpr I8x32 kAlphaTwice = PixelPattern(3, 3, 3, 3);
  constexpr I8x32 kAlphaOnce = PixelPattern(3, -1, 3, -1);
  constexpr I8x32 kLowBytesTwice = PixelPattern(0, 0, 2, 2);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x8 sv;
    U32x8 dv;
    std::memcpy(&sv, s + 4 * i, 32);
    std::memcpy(&dv, d + 4 * i, 32);
    U32x8 colour = kCrossed ? reinterpret_cast<U32x8>(Shuffle(sv, kColour)) : sv & 0x00FFFFFFu;
    if constexpr (kScale == SourceScale::Level) {
      colour = ScaleColour(colour, levelMultiplier);
    } else if constexpr (kScale == SourceScale::Alpha) {
      // 257 A, and the pixels with A = 255, whose colour is taken whole.
      const auto alpha = reinterpret_cast<U16x16>(Shuffle(sv, kAlphaTwice));
      const auto opaque = reinterpret_cast<U32x8>(alpha == 0xFFFF);
      colour = BlendBytes(ScaleColour(colour, alpha + 1), colour, opaque);
    } else if constexpr (kScale == SourceScale::LevelAlpha) {
      // f = floor(L x A / 255), at most 254 as L is below 255.
      // Its multiplier 257 f + 1 from f copied into both bytes of the lanes.
      const auto alpha = reinterpret_cast<U16x16>(Shuffle(sv, kAlphaOnce));
      const auto factor = reinterpret_cast<U32x8>(MulHigh(alpha, levelMultiplier));
      colour = ScaleColour(colour, reinterpret_cast<U16x16>(Shuffle(factor, kLowBytesTwice)) + 1);
    }
    U32x8 v;
    if constexpr (kByte3 == Byte3::Wrapped) {
      // Every byte saturated but byte 3, which takes the plain sum or difference.
      const auto d8 = reinterpret_cast<U8x32>(dv);
      const auto s8 = reinterpret_cast<U8x32>(sv);
      const auto plain = reinterpret_cast<U32x8>(K == Saturation::Add ? d8 + s8 : d8 - s8);
      v = BlendBytes(Saturate<K>(dv, sv), plain, U32x8{} + 0xFF000000u);
    } else if constexpr (kByte3 == Byte3::Masked) {
      v = (Saturate<K>(dv, colour) & keep) | set;
    } else {
      v = Saturate<K>(dv, colour);
    }
    if constexpr (kKeyed) {
      v = BlendBytes(v, dv, EqualLanes8(sv & tested, key));
    }
    std::memcpy(d + 4 * i, &v, 32);
  }
  return i;
}

}  // namespace

template <Saturation K, bool kCrossed, SourceScale kScale, bool kKeyed>
int SaturatingRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n,
                      const SaturatingRowMasks& masks) {
  return WithRowForm<kScale, kCrossed>(masks, [&]<SourceScale kForm, Byte3 kByte3>() {
    return Rows<K, kCrossed, kForm, kKeyed, kByte3>(d, s, n, masks);
  });
}

#define KV_SATURATING_ROW(K, crossed, scale, keyed)          \
  template int SaturatingRowAvx2<K, crossed, scale, keyed>( \
      std::uint8_t*, const std::uint8_t*, int, const SaturatingRowMasks&);
KV_SATURATING_INSTANCES(KV_SATURATING_ROW)
#undef KV_SATURATING_ROW

}  // namespace tamskGameSDK3rd::Draw

#pragma GCC pop_options
