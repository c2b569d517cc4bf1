// The conversion of one pixel that the copy and colour-key workers write:
// channels by name, 16-bit colours widened with zero low bits and narrowed
// by truncation, alpha levels and bytes converted by shifts. What goes to
// the fixed parts: an opaque alpha from a plain source, X = 0 from any other
// format, an RGB555 bit 15 that survives only a copy into the same colour
// word with alpha, and byte 3 of a 16-bit alpha pixel never written.
#pragma once

#include <cstdint>
#include <cstring>

#include "sdk/draw/blend_tables.h"
#include "sdk/draw/pixel_format.h"

namespace tamskGameSDK3rd::Draw {

template <SurfaceType D, SurfaceType S>
inline void ConvertBltPixel(std::uint8_t* d, const std::uint8_t* s) {
  using DF = PixelFormat<D>;
  using SF = PixelFormat<S>;
  if constexpr (D == S) {
    std::memcpy(d, s, DF::kAlpha == AlphaLayout::Level ? 3 : DF::kBytes);
  } else if constexpr (D == ST_8BPP) {
    static_assert(S == ST_RGB555, "only RGB555 is copied onto a palette plane");
    d[0] = PaletteIndexTable[SF::ReadWord(s) & 0x7FFF];
  } else if constexpr (DF::kIsWordColor && DF::kColor == SF::kColor) {
    // A plain 16-bit format and its alpha twin share the colour word.
    std::uint16_t word = SF::ReadWord(s);
    if constexpr (D == ST_RGB555) {
      word &= 0x7FFF;
    }
    DF::WriteWord(d, word);
    DF::WriteAlpha(d, SF::ReadAlpha(s));  // a plain source gives level 15
  } else {
    DF::Write(d, SF::Read(s));
  }
}

// Four-byte formats whose channels are bytes (X and A formats).
template <SurfaceType T>
inline constexpr bool kIsByteQuad =
    PixelFormat<T>::kBytes == 4 && PixelFormat<T>::kColor == ColorLayout::Bytes;

// ConvertBltPixel between two four-byte byte formats on the pixel as a
// little-endian word; V is std::uint32_t or a vector of them.
template <SurfaceType D, SurfaceType S, class V>
inline V ConvertQuad(V s) {
  static_assert(kIsByteQuad<D> && kIsByteQuad<S> && D != S);
  constexpr bool kCrossed = kPixelFormats[D].redByte != kPixelFormats[S].redByte;
  V c = kCrossed ? V((s & 0x0000FF00u) | ((s & 0xFFu) << 16) | ((s >> 16) & 0xFFu))
                 : V(s & 0x00FFFFFFu);
  if constexpr (PixelFormat<D>::kAlpha == AlphaLayout::Byte) {
    if constexpr (PixelFormat<S>::kAlpha == AlphaLayout::Byte) {
      c |= s & 0xFF000000u;
    } else {
      c |= 0xFF000000u;
    }
  }
  return c;
}

// ConvertBltPixel from a four-byte byte format to RGB565 or RGB555, on the
// low halves (bytes 0-1) and high halves (bytes 2-3) of the source words.
template <SurfaceType D, SurfaceType S, class V>
inline V NarrowQuad(V low, V high) {
  static_assert(kIsByteQuad<S> && (D == ST_RGB565 || D == ST_RGB555));
  // Red in byte 2 (low = G:B, high = X:R) or in byte 0 (low = G:R, high = X:B).
  constexpr bool kRedLow = kPixelFormats[S].redByte == 0;
  const V red = kRedLow ? low : high;
  const V blue = kRedLow ? high : low;
  if constexpr (D == ST_RGB565) {
    return V(((red << 8) & 0xF800) | ((low >> 5) & 0x07E0) | ((blue >> 3) & 0x1F));
  } else {
    return V(((red << 7) & 0x7C00) | ((low >> 6) & 0x03E0) | ((blue >> 3) & 0x1F));
  }
}

}  // namespace tamskGameSDK3rd::Draw
