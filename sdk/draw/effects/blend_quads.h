// Vector forms of the mixing steps (pixel_blend.h) for four-byte pixels, four
// to a vector (U32x4, quad_rows.h). Each gives exactly the bytes of its
// one-pixel step: a product x y / 255 is formed in a 16-bit lane and divided
// exactly, floor(x / 255) = (x + 1 + (x >> 8)) >> 8 for every x up to
// 255 x 255, and the composite's weights floor(255 x / t) come from a
// correctly rounded float division of integers below 2^16, whose quotient is
// never close enough to the next integer to round up to it.
#pragma once

#include <concepts>
#include <cstdint>

#include "sdk/draw/effects/pixel_blend.h"
#include "sdk/draw/effects/quad_rows.h"

namespace tamskGameSDK3rd::Draw {

using I32x4 = std::int32_t __attribute__((vector_size(16)));
using F32x4 = float __attribute__((vector_size(16)));

// floor(x / 255) in every 16-bit lane, x at most 255 x 255.
inline U16x8 Div255(U16x8 x) { return (x + 1 + (x >> 8)) >> 8; }

// floor(a x b / 255) per 32-bit lane, a and b at most 255.
inline U32x4 MulQuad(U32x4 a, U32x4 b) {
  // The high halves of the lanes are 0 and stay 0.
  return reinterpret_cast<U32x4>(Div255(reinterpret_cast<U16x8>(a) * reinterpret_cast<U16x8>(b)));
}

// The bytes of pixels 0-1 (low) or 2-3 (high) in 16-bit lanes.
inline U16x8 WidenLow(U32x4 v) {
  return reinterpret_cast<U16x8>(__builtin_shufflevector(
      reinterpret_cast<U8x16>(v), U8x16{}, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6, 16, 7, 16));
}
inline U16x8 WidenHigh(U32x4 v) {
  return reinterpret_cast<U16x8>(__builtin_shufflevector(reinterpret_cast<U8x16>(v), U8x16{}, 8, 16,
                                                         9, 16, 10, 16, 11, 16, 12, 16, 13, 16, 14,
                                                         16, 15, 16));
}

// 16-bit lanes of at most 255 back into the bytes of four pixels.
inline U32x4 NarrowBytes(U16x8 low, U16x8 high) {
#if defined(__SSE2__)
  using I16x8 = short __attribute__((vector_size(16)));
  return reinterpret_cast<U32x4>(
      __builtin_ia32_packuswb128(reinterpret_cast<I16x8>(low), reinterpret_cast<I16x8>(high)));
#else
  return reinterpret_cast<U32x4>(
      __builtin_shufflevector(reinterpret_cast<U8x16>(low), reinterpret_cast<U8x16>(high), 0, 2, 4,
                              6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30));
#endif
}

// Each byte of pixel i becomes floor(s x ws[i] / 255) + floor(d x wd[i] / 255)
// (weights at most 255, their sum at most 255, so no byte overflows).
inline U32x4 MixQuads(U32x4 sv, U32x4 ws, U32x4 dv, U32x4 wd) {
  const U16x8 ws16 = reinterpret_cast<U16x8>(ws);
  const U16x8 wd16 = reinterpret_cast<U16x8>(wd);
  const U16x8 wsLow = __builtin_shufflevector(ws16, ws16, 0, 0, 0, 0, 2, 2, 2, 2);
  const U16x8 wsHigh = __builtin_shufflevector(ws16, ws16, 4, 4, 4, 4, 6, 6, 6, 6);
  const U16x8 wdLow = __builtin_shufflevector(wd16, wd16, 0, 0, 0, 0, 2, 2, 2, 2);
  const U16x8 wdHigh = __builtin_shufflevector(wd16, wd16, 4, 4, 4, 4, 6, 6, 6, 6);
  return NarrowBytes(Div255(WidenLow(sv) * wsLow) + Div255(WidenLow(dv) * wdLow),
                     Div255(WidenHigh(sv) * wsHigh) + Div255(WidenHigh(dv) * wdHigh));
}

// True when every lane of a comparison's mask is set.
inline bool AllLanes(U32x4 mask) {
#if defined(__SSE2__)
  return __builtin_ia32_movmskps(reinterpret_cast<F32x4>(mask)) == 15;
#else
  return (mask[0] & mask[1] & mask[2] & mask[3]) != 0;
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
  MapQuadRow(d, s, n, [&op](U32x4 sv, U32x4 dv) { return op.Quad(sv, dv); });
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
  F32x4 divisor = __builtin_convertvector(reinterpret_cast<I32x4>(t), F32x4);
  divisor = divisor < 1.0f ? F32x4{} + 1.0f : divisor;  // t = 0 keeps the pixel below
  const auto weight = [divisor](U32x4 part) {
    const F32x4 scaled =
        __builtin_convertvector(reinterpret_cast<I32x4>((part << 8) - part), F32x4);
    return reinterpret_cast<U32x4>(__builtin_convertvector(scaled / divisor, I32x4));
  };
  const U32x4 blended = MixQuads(sv, weight(sa), dv, weight(w)) | 0xFF000000u;
  return Select(EqualLanes(t, U32x4{}), dv, blended);
}

}  // namespace tamskGameSDK3rd::Draw
