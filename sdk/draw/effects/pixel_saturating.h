// The add and subtract steps of one pixel: the source colour, scaled by a
// level, by its own alpha or by both, is added to the destination channel
// by channel up to the channel's maximum, or subtracted from it down to 0,
// with the saturating arithmetic of pixel_add_sub.h.
//
// - Scaling. A level L scales a byte channel c to floor(c x L / 255) and a
//   16-bit colour by row L >> 4 of its level table. A source's own alpha
//   scales it only onto a destination without alpha: an alpha byte A makes
//   the byte factor floor(L x A / 255), an alpha level n the 16-bit row
//   floor(L x 16n / 255) >> 4 (rows from the low four bits of n; without a
//   level, factor A and row n). Onto a destination with alpha the source's
//   alpha is never read, and only the level scales.
// - 16-bit colours. A plain destination takes the saturated colour word; an
//   RGB555 bit 15 becomes the exclusive-or of both bits 15, so a source that
//   went through a level table (which clears bit 15) keeps the destination's.
//   A 16-bit alpha destination has only its colour word written, an RGB555
//   bit 15 as 0, its alpha level and spare byte kept.
// - Byte formats pair channels by name (destination byte k with source byte
//   2 - k between opposite orders). A three-byte destination has exactly its
//   three bytes written, an alpha destination gets alpha 255, and an X
//   destination's byte 3 is what the instance's XByte says.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "sdk/draw/blt_values.h"
#include "sdk/draw/effects/blend_lookups.h"
#include "sdk/draw/effects/blend_quads.h"
#include "sdk/draw/effects/pixel_add_sub.h"
#include "sdk/draw/effects/pixel_convert.h"
#include "sdk/draw/effects/quad_rows.h"
#include "sdk/draw/effects/saturating_rows.h"
#include "sdk/draw/pixel_format.h"

namespace tamskGameSDK3rd::Draw {

// What an add or subtract leaves in byte 3 of an X destination. Each
// instance states its own (blt_add_sub.h): the designs differ pair by pair.
enum class XByte : std::uint8_t {
  Kept,     // as it was
  Zeroed,   // 0
  Wrapped,  // both bytes 3 added or subtracted modulo 256 (X from the same X format)
};

template <Saturation K, class V>
inline V SaturateRGB565(V d, V s) {
  return K == Saturation::Add ? AddRGB565(d, s) : SubRGB565(d, s);
}
template <Saturation K, class V>
inline V SaturateRGB555(V d, V s) {
  return K == Saturation::Add ? AddRGB555(d, s) : SubRGB555(d, s);
}
template <Saturation K, class V>
inline V SaturateBytes(V d, V s) {
  return K == Saturation::Add ? AddBytes(d, s) : SubBytes(d, s);
}

// One pixel of D from one pixel of S, optionally scaled by a level. The
// level is the low byte of the kind's parameter; kinds without a level take
// the source as it is. X names byte 3 of an X destination and is Kept for
// every other destination.
template <Saturation K, bool kLevel, XByte X, SurfaceType D, SurfaceType S>
class SaturatingStep {
  using DF = PixelFormat<D>;
  using SF = PixelFormat<S>;
  static_assert(DF::kIsWordColor == SF::kIsWordColor &&
                    (!DF::kIsWordColor || DF::kColor == SF::kColor),
                "16-bit colours meet only their own layout");
  static_assert(X == XByte::Kept || DF::kAlpha == AlphaLayout::Unused);
  static_assert(X != XByte::Wrapped || (D == S && !kLevel), "only X onto X carries byte 3");

  // The source's own alpha scales it onto a destination without alpha.
  static constexpr bool kOwnAlpha = SF::kCarriesAlpha && !DF::kCarriesAlpha;
  static constexpr bool kScaled = kLevel || kOwnAlpha;

 public:
  using Value = std::conditional_t<kLevel, std::uint8_t, BltNoValue>;

  // Vector rows: four-byte pixels with any scaling (each table product
  // formed exactly in the vector), and 16-bit words where no pixel needs a
  // row of the level tables.
  static constexpr bool kQuads = kIsByteQuad<D> && kIsByteQuad<S>;
  static constexpr bool kWords = !kScaled && D == S && DF::kIsWordColor && DF::kBytes == 2;

  explicit SaturatingStep(BltNoValue) requires(!kLevel) : level_(255) {}
  explicit SaturatingStep(std::uint8_t level) requires kLevel : level_(level) {}

  void operator()(std::uint8_t* d, const std::uint8_t* s) const {
    if constexpr (DF::kIsWordColor) {
      SaturateWord(d, SourceWord(s));
    } else {
      SaturateColourBytes(d, s);
    }
  }

  // Four pixels of a row at once.
  U32x4 Quad(U32x4 sv, U32x4 dv) const
    requires kQuads
  {
    const U8x16 d8 = reinterpret_cast<U8x16>(dv);
    if constexpr (X == XByte::Wrapped) {
      // Every byte saturates, then byte 3 takes the plain sum or difference.
      const U8x16 s8 = reinterpret_cast<U8x16>(sv);
      const auto saturated = reinterpret_cast<U32x4>(SaturateBytes<K>(d8, s8));
      const auto wrapped =
          reinterpret_cast<U32x4>(K == Saturation::Add ? U8x16(d8 + s8) : U8x16(d8 - s8));
      return saturated ^ ((saturated ^ wrapped) & 0xFF000000u);
    } else {
      // Byte 3 of the source colour is 0, so the saturated bytes 3 are d's.
      U32x4 colour = SourceColourQuad<D, S>(sv) & 0xFFFFFFu;
      if constexpr (kScaled) {
        colour = ScaleQuadBytes(colour, Factors(sv));
      }
      const auto v =
          reinterpret_cast<U32x4>(SaturateBytes<K>(d8, reinterpret_cast<U8x16>(colour)));
      if constexpr (DF::kAlpha == AlphaLayout::Byte) {
        return v | 0xFF000000u;
      } else if constexpr (X == XByte::Zeroed) {
        return v & 0xFFFFFFu;
      } else {
        return v;
      }
    }
  }

  void Row(std::uint8_t* d, const std::uint8_t* s, int n) const
    requires(kQuads || kWords)
  {
    if constexpr (kQuads) {
      MapQuadRow(d, s, n, [this](U32x4 sv, U32x4 dv) { return Quad(sv, dv); });
    } else if constexpr (DF::kColor == ColorLayout::Rgb565) {
      MapWordRow(d, s, n, [](U16x8 sv, U16x8 dv) { return SaturateRGB565<K>(dv, sv); });
    } else {
      MapWordRow(d, s, n, [](U16x8 sv, U16x8 dv) { return SaturateRGB555<K>(dv, sv); });
    }
  }

  // The AVX2 row, and its keyed form: source pixels p with (p & tested) ==
  // key are left out. The keyed form does the longest run of whole groups of
  // eight pixels and answers how many pixels it did.
  void RowAvx2(std::uint8_t* d, const std::uint8_t* s, int n) const
    requires kQuads
  {
    const int done = SaturatingRowAvx2<K, kCrossed<D, S>, kScale, false>(d, s, n, Masks(0, 0));
    Row(d + 4 * done, s + 4 * done, n - done);
  }
  int KeyedRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n, std::uint32_t tested,
                   std::uint32_t key) const
    requires kQuads
  {
    return SaturatingRowAvx2<K, kCrossed<D, S>, kScale, true>(d, s, n, Masks(tested, key));
  }

 private:
  static constexpr SourceScale kScale = kOwnAlpha ? (kLevel ? SourceScale::LevelAlpha : SourceScale::Alpha)
                                        : kLevel  ? SourceScale::Level
                                                  : SourceScale::None;

  // What the pair does beyond its scaling, for the wide kernels.
  SaturatingRowMasks Masks(std::uint32_t tested, std::uint32_t key) const {
    return {
        .level = level_,
        .wrapped = X == XByte::Wrapped ? 0xFF000000u : 0u,
        .keep = X == XByte::Zeroed ? 0x00FFFFFFu : 0xFFFFFFFFu,
        .set = DF::kAlpha == AlphaLayout::Byte ? 0xFF000000u : 0u,
        .tested = tested,
        .key = key,
    };
  }

  // The factor of each pixel's colour bytes: the level, the source's alpha,
  // or floor(level x alpha / 255), as SaturateColourBytes takes it.
  U32x4 Factors(U32x4 sv) const {
    if constexpr (kOwnAlpha && kLevel) {
      return MulQuad(sv >> 24, U32x4{} + level_);
    } else if constexpr (kOwnAlpha) {
      return sv >> 24;
    } else {
      return U32x4{} + level_;
    }
  }

  // The source colour word, scaled.
  std::uint32_t SourceWord(const std::uint8_t* s) const {
    const std::uint16_t word = SF::ReadWord(s);
    if constexpr (kOwnAlpha) {
      const unsigned row = kLevel ? Mul(level_, LevelWeight(s[2])) >> 4 : s[2] & 15u;
      return LevelRow<D>(row)[word];
    } else if constexpr (kLevel) {
      return LevelRow<D>(level_ >> 4)[word];
    } else {
      return word;
    }
  }

  void SaturateWord(std::uint8_t* d, std::uint32_t source) const {
    const std::uint32_t onto = DF::ReadWord(d);
    std::uint32_t word;
    if constexpr (DF::kColor == ColorLayout::Rgb565) {
      word = SaturateRGB565<K>(onto, source);
    } else if constexpr (DF::kAlpha == AlphaLayout::Level) {
      word = SaturateRGB555<K>(onto & 0x7FFFu, source & 0x7FFFu);
    } else {
      word = SaturateRGB555<K>(onto, source);
    }
    DF::WriteWord(d, static_cast<std::uint16_t>(word));
  }

  void SaturateColourBytes(std::uint8_t* d, const std::uint8_t* s) const {
    unsigned factor = level_;
    if constexpr (kOwnAlpha) {
      factor = kLevel ? Mul(level_, s[3]) : s[3];
    }
    constexpr int kFirst = kCrossed<D, S> ? 2 : 0;
    const unsigned channels[3] = {s[kFirst], s[1], s[2 - kFirst]};
    for (int k = 0; k < 3; ++k) {
      const unsigned c = kScaled ? Mul(factor, channels[k]) : channels[k];
      d[k] = K == Saturation::Add ? static_cast<std::uint8_t>(d[k] + c > 255 ? 255 : d[k] + c)
                                  : static_cast<std::uint8_t>(d[k] > c ? d[k] - c : 0);
    }
    if constexpr (DF::kAlpha == AlphaLayout::Byte) {
      d[3] = 255;
    } else if constexpr (X == XByte::Zeroed) {
      d[3] = 0;
    } else if constexpr (X == XByte::Wrapped) {
      d[3] = static_cast<std::uint8_t>(K == Saturation::Add ? d[3] + s[3] : d[3] - s[3]);
    }
  }

  std::uint8_t level_;  // 255 when the kind has none
};

}  // namespace tamskGameSDK3rd::Draw
