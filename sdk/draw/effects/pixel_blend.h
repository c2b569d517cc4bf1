// The mixing steps of one pixel: the constant-factor blend, the two-factor
// blend and the per-pixel alpha blends. Each updates one destination pixel in
// place from one source pixel of the formats it is instantiated for, through
// the blend tables (MulTable[a][c] = floor(c x a / 255)); every product is
// rounded down on its own, so 200 over 200 at factor 128 gives 199.
//
// What the formats bring:
// - A pixel's own alpha scales the factor of its side: an alpha byte A gives
//   floor(A x factor / 255); an alpha level n gives the weight (n & 15) x 16,
//   0 to 240, so level 15 scales by 240/255, never by 1, and a level byte
//   above 15 counts by its low four bits.
// - Between byte formats of opposite channel order (one with red in byte 0,
//   the other in byte 2) destination byte k mixes with source byte 2 - k. The
//   equal-colour skip still compares bytes by position.
// - 16-bit colours are widened to 8-bit channels with zero low bits, mixed
//   and narrowed by truncation; only the colour word is written, never the
//   alpha level or the spare byte of the 16-bit alpha formats.
// - After writing, a four-byte destination's byte 3 becomes 0 (X formats) or
//   255 (alpha formats); a three-byte destination has exactly three bytes
//   written. A skipped pixel keeps every byte.
#pragma once

#include <cstdint>

#include "sdk/draw/effects/blend_lookups.h"
#include "sdk/draw/pixel_format.h"

namespace tamskGameSDK3rd::Draw {

// `factor` scaled by the alpha that pixel `p` of format T carries.
template <SurfaceType T>
inline unsigned AlphaScaled(const std::uint8_t* p, unsigned factor) {
  if constexpr (PixelFormat<T>::kAlpha == AlphaLayout::Byte) {
    return Mul(p[3], factor);
  } else if constexpr (PixelFormat<T>::kAlpha == AlphaLayout::Level) {
    return Mul(LevelWeight(p[2]), factor);
  } else {
    return factor;
  }
}

// The colour bytes of d and s are equal position by position.
inline bool SameColourBytes(const std::uint8_t* d, const std::uint8_t* s) {
  return d[0] == s[0] && d[1] == s[1] && d[2] == s[2];
}

// Byte formats: each colour byte becomes mix(source byte, destination byte),
// then byte 3 is set as the destination format says.
template <SurfaceType D, SurfaceType S, class Mix>
inline void MixColourBytes(std::uint8_t* d, const std::uint8_t* s, Mix mix) {
  static_assert(PixelFormat<D>::kColor == ColorLayout::Bytes &&
                PixelFormat<S>::kColor == ColorLayout::Bytes);
  constexpr int kFirst = kCrossed<D, S> ? 2 : 0;
  const unsigned s0 = s[kFirst];
  const unsigned s2 = s[2 - kFirst];
  d[0] = static_cast<std::uint8_t>(mix(s0, d[0]));
  d[1] = static_cast<std::uint8_t>(mix(s[1], d[1]));
  d[2] = static_cast<std::uint8_t>(mix(s2, d[2]));
  if constexpr (PixelFormat<D>::kAlpha == AlphaLayout::Unused) {
    d[3] = 0;
  } else if constexpr (PixelFormat<D>::kAlpha == AlphaLayout::Byte) {
    d[3] = 255;
  }
}

// 16-bit colours: each widened channel becomes mix(source, destination), and
// the narrowed result replaces D's colour word (an RGB555 bit 15 becomes 0).
template <SurfaceType D, SurfaceType S, class Mix>
inline void MixColourWord(std::uint8_t* d, const std::uint8_t* s, Mix mix) {
  using DF = PixelFormat<D>;
  static_assert(DF::kIsWordColor && PixelFormat<S>::kColor == DF::kColor);
  const Channels from = PixelFormat<S>::Read(s);
  const Channels onto = DF::Read(d);
  const auto r = static_cast<std::uint8_t>(mix(from.r, onto.r));
  const auto g = static_cast<std::uint8_t>(mix(from.g, onto.g));
  const auto b = static_cast<std::uint8_t>(mix(from.b, onto.b));
  if constexpr (DF::kColor == ColorLayout::Rgb565) {
    DF::WriteWord(d, static_cast<std::uint16_t>(PackRGB565(r, g, b)));
  } else {
    DF::WriteWord(d, static_cast<std::uint16_t>(PackRGB555(r, g, b)));
  }
}

// The sum of two level-table entries as a colour word; the levels add up to
// 15 at most, so no channel overflows into its neighbour.
template <SurfaceType D>
inline std::uint16_t LevelSum(unsigned sourceLevel, std::uint16_t source, unsigned destinationLevel,
                              std::uint16_t destination) {
  return static_cast<std::uint16_t>(LevelRow<D>(sourceLevel)[source] +
                                    LevelRow<D>(destinationLevel)[destination]);
}

// The mix of one channel at weight a: floor(s x a / 255) + floor(d x (255 - a)
// / 255), at most 255.
inline auto WeightedMix(unsigned a) {
  return [a](unsigned sc, unsigned dc) { return Mul(a, sc) + InvMul(a, dc); };
}

// Constant-factor blend: source x f + destination x (255 - f) / 255.
// - Plain 16-bit destination from its own format: sixteen steps, level
//   L = f >> 4 for the source and 15 - L for the destination; an equal
//   pixel (all 16 bits) is skipped.
// - Plain 16-bit destination from its alpha twin: level
//   floor(f x weight / 255) >> 4 from the source's level weight; no skip.
// - 16-bit alpha destination: all 256 steps of f (scaled by the source's
//   level), on the widened channels; no skip.
// - Byte destination: f scaled by the source's alpha; pixels whose colour
//   bytes are equal are skipped.
template <SurfaceType D, SurfaceType S>
inline void PixelBlend(std::uint8_t* d, const std::uint8_t* s, unsigned f) {
  using DF = PixelFormat<D>;
  using SF = PixelFormat<S>;
  if constexpr (DF::kIsWordColor && DF::kAlpha == AlphaLayout::None) {
    const std::uint16_t onto = DF::ReadWord(d);
    const std::uint16_t from = SF::ReadWord(s);
    if constexpr (D == S) {
      if (from == onto) {
        return;
      }
      const unsigned level = f >> 4;
      DF::WriteWord(d, LevelSum<D>(level, from, 15 - level, onto));
    } else {
      static_assert(SF::kAlpha == AlphaLayout::Level && SF::kColor == DF::kColor);
      const unsigned level = Mul(f, LevelWeight(s[2])) >> 4;
      DF::WriteWord(d, LevelSum<D>(level, from, 15 - level, onto));
    }
  } else if constexpr (DF::kIsWordColor) {
    MixColourWord<D, S>(d, s, WeightedMix(AlphaScaled<S>(s, f)));
  } else {
    if (SameColourBytes(d, s)) {
      return;
    }
    MixColourBytes<D, S>(d, s, WeightedMix(AlphaScaled<S>(s, f)));
  }
}

// Two-factor blend: source x sf + destination x df, each factor scaled by
// its own pixel's alpha, each channel kept modulo 256 (255 and 255 at both
// factors 255 give 254). No pixel is skipped. Destinations: the byte
// formats and the 16-bit alpha formats.
template <SurfaceType D, SurfaceType S>
inline void PixelBlend2(std::uint8_t* d, const std::uint8_t* s, unsigned sf, unsigned df) {
  const unsigned sk = AlphaScaled<S>(s, sf);
  const unsigned dk = AlphaScaled<D>(d, df);
  const auto mix = [sk, dk](unsigned sc, unsigned dc) {
    return (Mul(sk, sc) + Mul(dk, dc)) & 0xFF;
  };
  if constexpr (PixelFormat<D>::kIsWordColor) {
    static_assert(PixelFormat<D>::kAlpha == AlphaLayout::Level);
    MixColourWord<D, S>(d, s, mix);
  } else {
    MixColourBytes<D, S>(d, s, mix);
  }
}

// Composite of two 16-bit alpha pixels. The destination's weight under the
// source is floor(D x (240 - S) / 255) on the 0-240 scale, so a destination
// of level 15 under a source of level 0 comes out with level 14 and its
// colour unchanged. The new level is (S + W) >> 4; the colours mix by the
// levels floor(15 S / T) and floor(15 W / T), T = S + W, and stay when T is 0.
template <SurfaceType D>
inline void AlphaOverWord(std::uint8_t* d, const std::uint8_t* s) {
  using DF = PixelFormat<D>;
  const unsigned sw = LevelWeight(s[2]);
  const unsigned w = Mul(LevelWeight(d[2]), 240 - sw);
  const unsigned t = sw + w;
  d[2] = static_cast<std::uint8_t>(t >> 4);
  if (t == 0) {
    return;
  }
  DF::WriteWord(d, LevelSum<D>(sw * 15 / t, DF::ReadWord(s), w * 15 / t, DF::ReadWord(d)));
}

// Composite of two 32-bit alpha pixels: the destination's weight under the
// source is W = floor(DA x (255 - SA) / 255); the colours mix by
// floor(255 SA / T) and floor(255 W / T), T = SA + W, and the alpha becomes
// 255 (T only weights the colours). Both alphas 0: nothing changes.
template <SurfaceType D>
inline void AlphaOverBytes(std::uint8_t* d, const std::uint8_t* s) {
  const unsigned sa = s[3];
  const unsigned w = Mul(d[3], 255 - sa);
  const unsigned t = sa + w;
  if (t == 0) {
    return;
  }
  const unsigned ws = sa * 255 / t;
  const unsigned wd = w * 255 / t;
  MixColourBytes<D, D>(d, s,
                       [ws, wd](unsigned sc, unsigned dc) { return Mul(ws, sc) + Mul(wd, dc); });
}

// Per-pixel alpha blend, weighted by the alpha the source pixel carries:
// - plain 16-bit destination from its alpha twin: the source level a (low
//   four bits) for the source, 15 - a for the destination;
// - same 16-bit or 32-bit alpha format: the composites above;
// - plain byte destination from a 32-bit alpha source of the same channel
//   order: the constant-factor blend with the source alpha as the factor
//   (equal colours skipped).
// No pixel is skipped for a transparent source.
template <SurfaceType D, SurfaceType S>
inline void PixelAlpha(std::uint8_t* d, const std::uint8_t* s) {
  using DF = PixelFormat<D>;
  using SF = PixelFormat<S>;
  if constexpr (DF::kIsWordColor && DF::kAlpha == AlphaLayout::None) {
    static_assert(SF::kAlpha == AlphaLayout::Level && SF::kColor == DF::kColor);
    const unsigned level = s[2] & 15u;
    DF::WriteWord(d, LevelSum<D>(level, SF::ReadWord(s), 15 - level, DF::ReadWord(d)));
  } else if constexpr (DF::kIsWordColor) {
    static_assert(D == S);
    AlphaOverWord<D>(d, s);
  } else if constexpr (D == S) {
    static_assert(DF::kAlpha == AlphaLayout::Byte);
    AlphaOverBytes<D>(d, s);
  } else {
    static_assert(SF::kAlpha == AlphaLayout::Byte && !kCrossed<D, S>);
    if (SameColourBytes(d, s)) {
      return;
    }
    MixColourBytes<D, S>(d, s, WeightedMix(s[3]));
  }
}

}  // namespace tamskGameSDK3rd::Draw
