// Saturating add and subtract of packed colours, channel by channel: a sum
// stops at the channel's maximum, a difference at 0, and no channel carries
// into or borrows from its neighbour. Every field is computed as
// d + min(s, max - d) or d - min(d, s), which never leaves the field, so the
// result is exact for every pair of values.
//
// The word operations take any unsigned integer or a vector of them (the
// compiler's vector extension): a scalar holds one pixel, a vector one pixel
// per lane, so a row kernel and a single pixel share the same arithmetic.
#pragma once

#include <cstdint>
#include <cstring>

namespace tamskGameSDK3rd::Draw {

enum class Saturation : std::uint8_t { Add, Sub };

// The smaller of a and b, lane by lane for vectors.
template <class V>
inline V SaturateMin(V a, V b) {
  return a < b ? a : b;
}

// min(d + s, kMask) on the field kMask selects; the other bits are 0.
template <std::uint32_t kMask, class V>
inline V AddField(V d, V s) {
  const V field = d & kMask;
  return field + SaturateMin(V(s & kMask), V(kMask - field));
}

// max(d - s, 0) on the field kMask selects; the other bits are 0.
template <std::uint32_t kMask, class V>
inline V SubField(V d, V s) {
  const V field = d & kMask;
  return field - SaturateMin(field, V(s & kMask));
}

// RGB565 words (red 5, green 6, blue 5 bits); bits above 15 come out 0.
template <class V>
inline V AddRGB565(V d, V s) {
  return AddField<0xF800>(d, s) | AddField<0x07E0>(d, s) | AddField<0x001F>(d, s);
}
template <class V>
inline V SubRGB565(V d, V s) {
  return SubField<0xF800>(d, s) | SubField<0x07E0>(d, s) | SubField<0x001F>(d, s);
}

// RGB555 words. Bit 15 belongs to no channel and becomes the exclusive-or
// of both inputs' bit 15, so a source with bit 15 clear keeps the
// destination's.
template <class V>
inline V AddRGB555(V d, V s) {
  return AddField<0x7C00>(d, s) | AddField<0x03E0>(d, s) | AddField<0x001F>(d, s) |
         ((d ^ s) & 0x8000);
}
template <class V>
inline V SubRGB555(V d, V s) {
  return SubField<0x7C00>(d, s) | SubField<0x03E0>(d, s) | SubField<0x001F>(d, s) |
         ((d ^ s) & 0x8000);
}

// Three bytes in the low 24 bits of a 32-bit word, in either byte order
// (bytes are paired by position); byte 3 of d is kept.
template <class V>
inline V AddBytes3(V d, V s) {
  return AddField<0xFF0000>(d, s) | AddField<0x00FF00>(d, s) | AddField<0x0000FF>(d, s) |
         (d & 0xFF000000u);
}
template <class V>
inline V SubBytes3(V d, V s) {
  return SubField<0xFF0000>(d, s) | SubField<0x00FF00>(d, s) | SubField<0x0000FF>(d, s) |
         (d & 0xFF000000u);
}

// Every byte on its own: std::uint8_t, or a vector of bytes. On x86-64 a
// 16-byte vector uses the processor's own saturating byte arithmetic, which
// computes the same.
template <class V>
inline V AddBytes(V d, V s) {
#if defined(__SSE2__)
  if constexpr (sizeof(V) == 16) {
    using Bytes = char __attribute__((vector_size(16)));
    return reinterpret_cast<V>(
        __builtin_ia32_paddusb128(reinterpret_cast<Bytes>(d), reinterpret_cast<Bytes>(s)));
  }
#endif
  return V(d + SaturateMin(s, V(~d)));
}
template <class V>
inline V SubBytes(V d, V s) {
#if defined(__SSE2__)
  if constexpr (sizeof(V) == 16) {
    using Bytes = char __attribute__((vector_size(16)));
    return reinterpret_cast<V>(
        __builtin_ia32_psubusb128(reinterpret_cast<Bytes>(d), reinterpret_cast<Bytes>(s)));
  }
#endif
  return V(d - SaturateMin(d, s));
}

// The operations on the colour word (bytes 0-1) of a 16-bit alpha pixel with
// the 16-bit colour at `s` (two bytes read). The alpha level (byte 2) and
// byte 3 stay as they were; the RGB555 forms write bit 15 as 0.
namespace pixel_add_sub_detail {

inline std::uint32_t Word(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0] | p[1] << 8);
}
inline void PutWord(std::uint8_t* p, std::uint32_t word) {
  p[0] = static_cast<std::uint8_t>(word);
  p[1] = static_cast<std::uint8_t>(word >> 8);
}

}  // namespace pixel_add_sub_detail

inline void PixelAddRGB565Alpha(std::uint8_t* d, const std::uint8_t* s) {
  using namespace pixel_add_sub_detail;
  PutWord(d, AddRGB565(Word(d), Word(s)));
}
inline void PixelSubRGB565Alpha(std::uint8_t* d, const std::uint8_t* s) {
  using namespace pixel_add_sub_detail;
  PutWord(d, SubRGB565(Word(d), Word(s)));
}
inline void PixelAddRGB555Alpha(std::uint8_t* d, const std::uint8_t* s) {
  using namespace pixel_add_sub_detail;
  PutWord(d, AddRGB555(Word(d) & 0x7FFF, Word(s) & 0x7FFF));
}
inline void PixelSubRGB555Alpha(std::uint8_t* d, const std::uint8_t* s) {
  using namespace pixel_add_sub_detail;
  PutWord(d, SubRGB555(Word(d) & 0x7FFF, Word(s) & 0x7FFF));
}

}  // namespace tamskGameSDK3rd::Draw
