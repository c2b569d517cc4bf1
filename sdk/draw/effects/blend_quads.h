// Vector forms of the mixing steps (pixel_blend.h) for four-byte pixels, four
// to a vector (U32x4, quad_rows.h). Each gives exactly the bytes of its
// one-pixel step: a product x y / 255 is formed in a 16-bit lane and divided
// exactly (Div255), and the composite's weights floor(255 x / t) come from a
// correctly rounded float division of integers below 2^16, whose quotient is
// never close enough to the next integer to round up to it.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>

#include "sdk/draw/effects/pixel_blend.h"
#include "sdk/draw/effects/quad_rows.h"

namespace tamskGameSDK3rd::Draw {

using I32x4 = std::int32_t __attribute__((vector_size(16)));
using F32x4 = float __attribute__((vector_size(16)));

// floor(x / 255) in every 16-bit lane: the high half of x x 0x8081 shifted
// right by 7 (exact for every 16-bit x), or (x + 1 + (x >> 8)) >> 8 (exact up
// to 255 x 255) where the processor has no high-half product.
inline U16x8 Div255(U16x8 x) {
#if defined(__SSE2__)
  using I16x8 = short __attribute__((vector_size(16)));
  const I16x8 high = __builtin_ia32_pmulhuw128(reinterpret_cast<I16x8>(x),
                                               reinterpret_cast<I16x8>(U16x8{} + 0x8081));
  return reinterpret_cast<U16x8>(high) >> 7;
#else
  return (x + 1 + (x >> 8)) >> 8;
#endif
}

// floor(a x b / 255) per 32-bit lane, a and b at most 255.
inline U32x4 MulQuad(U32x4 a, U32x4 b) {
  // The high halves of the lanes are 0 and stay 0.
  return reinterpret_cast<U32x4>(Div255(reinterpret_cast<U16x8>(a) * reinterpret_cast<U16x8>(b)));
}

// Each byte of pixel i becomes floor(byte x w[i] / 255), MulTable[w[i]][byte]
// (w at most 255): the even bytes (0 and 2) and the odd bytes (1 and 3) in
// the 16-bit lanes where they lie.
inline U32x4 ScaleQuadBytes(U32x4 v, U32x4 w) {
  const U16x8 weight = reinterpret_cast<U16x8>(w | w << 16);
  const U16x8 x = reinterpret_cast<U16x8>(v);
  return reinterpret_cast<U32x4>(Div255((x & 0xFF) * weight) | Div255((x >> 8) * weight) << 8);
}

// Each byte of pixel i becomes floor(s x ws[i] / 255) + floor(d x wd[i] / 255)
// (weights at most 255, their sum at most 255, so no byte overflows). The
// even bytes (0 and 2) and the odd bytes (1 and 3) of every pixel are worked
// in the 16-bit lanes where they lie, each lane weighed by its pixel's weight.
inline U32x4 MixQuads(U32x4 sv, U32x4 ws, U32x4 dv, U32x4 wd) {
  const U16x8 sourceWeight = reinterpret_cast<U16x8>(ws | ws << 16);
  const U16x8 destinationWeight = reinterpret_cast<U16x8>(wd | wd << 16);
  const U16x8 s = reinterpret_cast<U16x8>(sv);
  const U16x8 d = reinterpret_cast<U16x8>(dv);
  const U16x8 even = Div255((s & 0xFF) * sourceWeight) + Div255((d & 0xFF) * destinationWeight);
  const U16x8 odd = Div255((s >> 8) * sourceWeight) + Div255((d >> 8) * destinationWeight);
  return reinterpret_cast<U32x4>(even | odd << 8);
}

// True when every lane of a comparison's mask is set.
inline bool AllLanes(U32x4 mask) {
#if defined(__SSE2__)
  return __builtin_ia32_movmskps(reinterpret_cast<F32x4>(mask)) == 15;
#else
  return (mask[0] & mask[1] & mask[2] & mask[3]) != 0;
#endif
}

// True when no lane of a comparison's mask is set.
inline bool NoLanes(U32x4 mask) {
#if defined(__SSE2__)
  return __builtin_ia32_movmskps(reinterpret_cast<F32x4>(mask)) == 0;
#else
  return (mask[0] | mask[1] | mask[2] | mask[3]) == 0;
#endif
}

inline U32x4 Select(U32x4 mask, U32x4 whenSet, U32x4 otherwise) {
  return (whenSet & mask) | (otherwise & ~mask);
}

// A pixel operation with a vector form: Quad gives the new destination
// pixels from four source and four destination pixels.
template <class Op>
concept QuadOp = requires(const Op& op, U32x4 v) {
  { op.Quad(v, v) } -> std::same_as<U32x4>;
};

// The unscaled row of a QuadOp.
template <QuadOp Op>
inline void QuadOpRow(const Op& op, std::uint8_t* d, const std::uint8_t* s, int n) {
  // A copy of the operation, which no store through d can change.
  MapQuadRow(d, s, n, [op](U32x4 sv, U32x4 dv) { return op.Quad(sv, dv); });
}

// Bytes 0-2 of a source quad in the destination's channel order.
template <SurfaceType D, SurfaceType S>
inline U32x4 SourceColourQuad(U32x4 sv) {
  if constexpr (kCrossed<D, S>) {
    return (sv & 0x0000FF00u) | ((sv & 0xFFu) << 16) | ((sv >> 16) & 0xFFu);
  } else {
    return sv;
  }
}

// Byte 3 after a write, as MixColourBytes sets it.
template <SurfaceType D>
inline U32x4 WithWrittenByte3(U32x4 v) {
  static_assert(PixelFormat<D>::kAlpha == AlphaLayout::Unused ||
                PixelFormat<D>::kAlpha == AlphaLayout::Byte);
  return PixelFormat<D>::kAlpha == AlphaLayout::Byte ? (v | 0xFF000000u) : (v & 0x00FFFFFFu);
}

// PixelBlend between four-byte byte formats with the factor f.
template <SurfaceType D, SurfaceType S>
inline U32x4 BlendQuad(U32x4 sv, U32x4 dv, unsigned f) {
  U32x4 a = U32x4{} + f;
  if constexpr (PixelFormat<S>::kAlpha == AlphaLayout::Byte) {
    a = MulQuad(sv >> 24, a);
  }
  const U32x4 blended = MixQuads(SourceColourQuad<D, S>(sv), a, dv, 255u - a);
  const U32x4 same = EqualLanes((sv ^ dv) & 0x00FFFFFFu, U32x4{});
  return Select(same, dv, WithWrittenByte3<D>(blended));
}

// PixelAlpha of two ARGB8888 (or two ABGR8888) quads: the composite, with
// exact shortcuts for the common sprite cases, each giving what the general
// form gives: every source opaque (the source itself), every source
// transparent (the destination, made opaque unless its alpha is 0) and every
// destination opaque (T = 255, so the weights are SA and 255 - SA).
inline U32x4 AlphaOverQuad(U32x4 sv, U32x4 dv) {
  const U32x4 sa = sv >> 24;
  const U32x4 da = dv >> 24;
  if (AllLanes(EqualLanes(sa, U32x4{} + 255))) {
    return sv;
  }
  if (AllLanes(EqualLanes(sa, U32x4{}))) {
    return dv | (~EqualLanes(da, U32x4{}) & 0xFF000000u);
  }
  if (AllLanes(EqualLanes(da, U32x4{} + 255))) {
    return MixQuads(sv, sa, dv, 255u - sa) | 0xFF000000u;
  }
  const U32x4 w = MulQuad(da, 255u - sa);
  const U32x4 t = sa + w;
  // ws = floor(255 SA / T) by one division; wd = floor(255 W / T) follows,
  // the two quotients summing to 255 exactly, or to 254 when SA x 255 is no
  // multiple of T. T = 0 divides by 1 and keeps the pixel below.
  F32x4 divisor = __builtin_convertvector(reinterpret_cast<I32x4>(t), F32x4);
  divisor = divisor < 1.0f ? F32x4{} + 1.0f : divisor;
  const U32x4 scaledSource = (sa << 8) - sa;
  const F32x4 quotient =
      __builtin_convertvector(reinterpret_cast<I32x4>(scaledSource), F32x4) / divisor;
  const U32x4 ws = reinterpret_cast<U32x4>(__builtin_convertvector(quotient, I32x4));
  const U32x4 product =
      reinterpret_cast<U32x4>(reinterpret_cast<U16x8>(ws) * reinterpret_cast<U16x8>(t));
  const U32x4 wd = 255u - ws + ~EqualLanes(product, scaledSource);  // + (-1) where inexact
  const U32x4 blended = MixQuads(sv, ws, dv, wd) | 0xFF000000u;
  return Select(EqualLanes(t, U32x4{}), dv, blended);
}

// A row of AlphaOverQuad, eight pixels at a time, in the order a sprite over
// the composed plane meets them: sources all opaque are copied without
// reading the destination; over destinations all opaque, sources all
// transparent leave them untouched and any others take the opaque
// destination's mix (exact for every source alpha: 255 gives the source, 0
// the destination); other groups take AlphaOverQuad and are written only
// where they change.
inline void AlphaOverRow(std::uint8_t* d, const std::uint8_t* s, int n) {
  const U32x4 opaque = U32x4{} + 255;
  const auto general = [](std::uint8_t* dq, U32x4 sv, U32x4 dv) {
    const U32x4 blended = AlphaOverQuad(sv, dv);
    if (!AllLanes(EqualLanes(blended, dv))) {
      std::memcpy(dq, &blended, 16);
    }
  };
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x4 s0, s1;
    std::memcpy(&s0, s + 4 * i, 16);
    std::memcpy(&s1, s + 4 * i + 16, 16);
    if (AllLanes(EqualLanes((s0 & s1) >> 24, opaque))) {
      std::memcpy(d + 4 * i, &s0, 16);
      std::memcpy(d + 4 * i + 16, &s1, 16);
      continue;
    }
    U32x4 d0, d1;
    std::memcpy(&d0, d + 4 * i, 16);
    std::memcpy(&d1, d + 4 * i + 16, 16);
    if (AllLanes(EqualLanes((d0 & d1) >> 24, opaque))) {
      if (AllLanes(EqualLanes((s0 | s1) >> 24, U32x4{}))) {
        continue;
      }
      const U32x4 a0 = s0 >> 24;
      const U32x4 a1 = s1 >> 24;
      d0 = MixQuads(s0, a0, d0, 255u - a0) | 0xFF000000u;
      d1 = MixQuads(s1, a1, d1, 255u - a1) | 0xFF000000u;
      std::memcpy(d + 4 * i, &d0, 16);
      std::memcpy(d + 4 * i + 16, &d1, 16);
      continue;
    }
    general(d + 4 * i, s0, d0);
    general(d + 4 * i + 16, s1, d1);
  }
  if (i < n) {
    MapQuadRow(d + 4 * i, s + 4 * i, n - i, AlphaOverQuad);
  }
}

}  // namespace tamskGameSDK3rd::Draw
