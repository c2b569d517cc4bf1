// Adding and subtracting a colour, each channel saturating at its maximum
// or at 0. The operand is the colour in the surface's format, so 16-bit
// formats have lost its low bits (a red of 7 adds nothing). Besides the
// colour: RGB555 keeps bit 15, the 16-bit alpha formats keep their level and
// byte 3 and write bit 15 of an RGB555 word as 0, the X formats keep byte 3,
// and ARGB8888 and ABGR8888 become opaque (alpha 255), also when nothing is
// added. Rows run as 16-byte vectors through the per-channel operations of
// pixel_add_sub.h.
#pragma once

#include <cstdint>
#include <cstring>

#include "sdk/draw/effects/effect_frame.h"
#include "sdk/draw/effects/pixel_add_sub.h"
#include "sdk/draw/pixel_format.h"

namespace tamskGameSDK3rd::Draw {

template <SurfaceType T, bool kAdd>
class ColourPixels {
 public:
  using Format = PixelFormat<T>;
  static constexpr bool kOpaque = Format::kAlpha == AlphaLayout::Byte;

  explicit ColourPixels(std::uint32_t operand)
      : colourPixel_(kOpaque ? operand & 0xFFFFFF : operand),
        opaquePixel_(kOpaque ? 0xFF000000u : 0u),
        colour_(RepeatPixel(colourPixel_, Format::kBytes)),
        opaque_(RepeatPixel(opaquePixel_, Format::kBytes)) {}

  void Pixel(std::uint8_t* pixel) const {
    if constexpr (Format::kAlpha == AlphaLayout::Level) {
      std::uint32_t p;
      std::memcpy(&p, pixel, 4);
      p = (p & 0xFFFF0000u) | Word(p, colourPixel_);
      std::memcpy(pixel, &p, 4);
    } else if constexpr (Format::kIsWordColor) {
      std::uint16_t p;
      std::memcpy(&p, pixel, 2);
      p = Word(p, static_cast<std::uint16_t>(colourPixel_));
      std::memcpy(pixel, &p, 2);
    } else {
      for (int k = 0; k < Format::kBytes; ++k) {
        const auto c = static_cast<std::uint8_t>(colourPixel_ >> 8 * k);
        const auto opaque = static_cast<std::uint8_t>(opaquePixel_ >> 8 * k);
        pixel[k] = (kAdd ? AddBytes(pixel[k], c) : SubBytes(pixel[k], c)) | opaque;
      }
    }
  }

  void Row(std::uint8_t* row, int count) const {
    MapPixelBytes<kPatternChunks<T>>(row, count * Format::kBytes, [this](U8x16 v, int k) {
      const U8x16 c = colour_.chunk[k];
      if constexpr (Format::kAlpha == AlphaLayout::Level) {
        const U32x4 p = reinterpret_cast<U32x4>(v);
        const U32x4 s = reinterpret_cast<U32x4>(c);
        return reinterpret_cast<U8x16>((p & 0xFFFF0000u) | Word(p, s));
      } else if constexpr (Format::kIsWordColor) {
        return reinterpret_cast<U8x16>(
            Word(reinterpret_cast<U16x8>(v), reinterpret_cast<U16x8>(c)));
      } else {
        return (kAdd ? AddBytes(v, c) : SubBytes(v, c)) | opaque_.chunk[k];
      }
    });
  }

 private:
  // The colour words of the lanes; an RGB555 word of an alpha format leaves
  // with bit 15 clear, a plain one with its own.
  template <class V>
  static V Word(V d, V s) {
    if constexpr (Format::kColor == ColorLayout::Rgb565) {
      return kAdd ? AddRGB565(d, s) : SubRGB565(d, s);
    } else if constexpr (Format::kAlpha == AlphaLayout::Level) {
      const V colourD = d & 0x7FFF;
      const V colourS = s & 0x7FFF;
      return kAdd ? AddRGB555(colourD, colourS) : SubRGB555(colourD, colourS);
    } else {
      return kAdd ? AddRGB555(d, s) : SubRGB555(d, s);
    }
  }

  std::uint32_t colourPixel_;
  std::uint32_t opaquePixel_;
  PixelPattern colour_;
  PixelPattern opaque_;
};

template <SurfaceType T>
using AddColourPixels = ColourPixels<T, true>;
template <SurfaceType T>
using SubColourPixels = ColourPixels<T, false>;

}  // namespace tamskGameSDK3rd::Draw
