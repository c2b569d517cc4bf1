// Compile-time traits of one pixel format, taken from its row of
// kPixelFormats, with the exact widening and narrowing the drawing layer
// uses. Pixel loops instantiate these per format so that no per-pixel
// decision on the format remains.
#pragma once

#include <cstdint>
#include <cstring>

#include "sdk/draw/surface_type.h"

namespace tamskGameSDK3rd::Draw {

// A pixel as 8-bit channels. `a` is the alpha byte; a format without alpha
// reads as opaque (255).
struct Channels {
  std::uint8_t r, g, b, a;
};

template <SurfaceType T>
struct PixelFormat {
  static constexpr PixelFormatInfo kInfo = kPixelFormats[T];
  static_assert(kInfo.type == T, "kPixelFormats must be indexed by code");

  static constexpr SurfaceType kType = T;
  static constexpr int kBytes = kInfo.bytesPerPixel;
  static constexpr ColorLayout kColor = kInfo.color;
  static constexpr AlphaLayout kAlpha = kInfo.alpha;
  static constexpr bool kIsWordColor =
      kColor == ColorLayout::Rgb565 || kColor == ColorLayout::Rgb555;
  static constexpr bool kHasColor = kIsWordColor || kColor == ColorLayout::Bytes;
  static constexpr bool kCarriesAlpha =
      kAlpha == AlphaLayout::Level || kAlpha == AlphaLayout::Byte;

  // The 16-bit colour word of the 565/555 formats (little-endian).
  static std::uint16_t ReadWord(const std::uint8_t* p) {
    static_assert(kIsWordColor);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
  }
  static void WriteWord(std::uint8_t* p, std::uint16_t word) {
    static_assert(kIsWordColor);
    p[0] = static_cast<std::uint8_t>(word);
    p[1] = static_cast<std::uint8_t>(word >> 8);
  }

  // Widening shifts each field to the top of its byte; the low bits are 0
  // (a 565 white reads 0xF8, 0xFC, 0xF8). A level reads as level x 16.
  static Channels Read(const std::uint8_t* p) {
    static_assert(kHasColor);
    Channels c{};
    if constexpr (kColor == ColorLayout::Rgb565) {
      const unsigned w = ReadWord(p);
      c.r = static_cast<std::uint8_t>((w >> 8) & 0xF8);
      c.g = static_cast<std::uint8_t>((w >> 3) & 0xFC);
      c.b = static_cast<std::uint8_t>((w << 3) & 0xF8);
    } else if constexpr (kColor == ColorLayout::Rgb555) {
      const unsigned w = ReadWord(p);
      c.r = static_cast<std::uint8_t>((w >> 7) & 0xF8);
      c.g = static_cast<std::uint8_t>((w >> 2) & 0xF8);
      c.b = static_cast<std::uint8_t>((w << 3) & 0xF8);
    } else {
      c.r = p[kInfo.redByte];
      c.g = p[kInfo.greenByte];
      c.b = p[kInfo.blueByte];
    }
    c.a = ReadAlpha(p);
    return c;
  }

  static std::uint8_t ReadAlpha(const std::uint8_t* p) {
    if constexpr (kAlpha == AlphaLayout::Level) {
      return static_cast<std::uint8_t>(p[2] << 4);
    } else if constexpr (kAlpha == AlphaLayout::Byte) {
      return p[3];
    } else {
      return 255;
    }
  }

  // Narrowing keeps the top bits of each channel (as PackRGB565/555); an
  // alpha byte becomes level a >> 4; the X byte is written as 0 and the spare
  // byte of the level formats is never written.
  static void Write(std::uint8_t* p, Channels c) {
    static_assert(kHasColor);
    if constexpr (kColor == ColorLayout::Rgb565) {
      WriteWord(p, static_cast<std::uint16_t>(PackRGB565(c.r, c.g, c.b)));
    } else if constexpr (kColor == ColorLayout::Rgb555) {
      WriteWord(p, static_cast<std::uint16_t>(PackRGB555(c.r, c.g, c.b)));
    } else {
      p[kInfo.redByte] = c.r;
      p[kInfo.greenByte] = c.g;
      p[kInfo.blueByte] = c.b;
    }
    WriteAlpha(p, c.a);
  }

  static void WriteAlpha(std::uint8_t* p, std::uint8_t alpha) {
    if constexpr (kAlpha == AlphaLayout::Level) {
      p[2] = static_cast<std::uint8_t>(alpha >> 4);
    } else if constexpr (kAlpha == AlphaLayout::Byte) {
      p[3] = alpha;
    } else if constexpr (kAlpha == AlphaLayout::Unused) {
      p[3] = 0;
    }
  }

  // The pixel as 0xAARRGGBB; formats without alpha have a top byte of 0.
  static std::uint32_t ReadArgb(const std::uint8_t* p) {
    const Channels c = Read(p);
    const std::uint32_t top = kCarriesAlpha ? c.a : 0;
    return top << 24 | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
  }
};

// Converts one pixel. Within one format every bit the pixel carries is
// copied; between the two formats sharing a 16-bit colour word the word is
// copied unchanged (an RGB555 bit 15 survives); otherwise the colour goes
// through 8-bit channels. The alpha follows Read/Write: a source without
// alpha gives an opaque destination.
template <SurfaceType Src, SurfaceType Dst>
inline void ConvertPixel(const std::uint8_t* s, std::uint8_t* d) {
  using D = PixelFormat<Dst>;
  using S = PixelFormat<Src>;
  if constexpr (Dst == Src) {
    std::memcpy(d, s, D::kAlpha == AlphaLayout::Level ? 3 : D::kBytes);
  } else if constexpr (D::kIsWordColor && D::kColor == S::kColor) {
    D::WriteWord(d, S::ReadWord(s));
    D::WriteAlpha(d, S::ReadAlpha(s));
  } else {
    D::Write(d, S::Read(s));
  }
}

}  // namespace tamskGameSDK3rd::Draw
