#include "sdk/draw/effects/saturating_avx2.h"

#include <cstring>

// Only this file's own functions are compiled for AVX2 (see
// alpha_over_avx2.cpp).
#pragma GCC push_options
#pragma GCC target("avx2")

#include "sdk/draw/effects/avx2_octets.h"

namespace tamskGameSDK3rd::Draw {

using namespace avx2;

template <Saturation K, bool kCrossed, SourceScale kScale>
int SaturatingRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n,
                      const SaturatingRowMasks& masks) {
  const U32x8 level = U32x8{} + masks.level;
  const U32x8 colourBits = U32x8{} + masks.colour;
  const U32x8 keep = U32x8{} + masks.keep;
  const U32x8 set = U32x8{} + masks.set;
  const U32x8 tested = U32x8{} + masks.tested;
  const U32x8 key = U32x8{} + masks.key;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x8 sv;
    U32x8 dv;
    std::memcpy(&sv, s + 4 * i, 32);
    std::memcpy(&dv, d + 4 * i, 32);
    U32x8 colour = kCrossed ? (sv & 0xFF00u) | ((sv & 0xFFu) << 16) | ((sv >> 16) & 0xFFu)
                            : sv & colourBits;
    if constexpr (kScale == SourceScale::Level) {
      colour = ScaleOctetBytes(colour, level);
    } else if constexpr (kScale == SourceScale::Alpha) {
      colour = ScaleOctetBytes(colour, sv >> 24);
    } else if constexpr (kScale == SourceScale::LevelAlpha) {
      colour = ScaleOctetBytes(colour, MulOctet(sv >> 24, level));
    }
    // The processor's saturating byte arithmetic, then byte 3 modulo 256.
    using Bytes = char __attribute__((vector_size(32)));
    const auto d8 = reinterpret_cast<Bytes>(dv);
    const auto c8 = reinterpret_cast<Bytes>(colour);
    const auto saturated = reinterpret_cast<U32x8>(K == Saturation::Add
                                                       ? __builtin_ia32_paddusb256(d8, c8)
                                                       : __builtin_ia32_psubusb256(d8, c8));
    const auto wrapped = reinterpret_cast<U32x8>(K == Saturation::Add ? U8x32(U8x32(d8) + U8x32(c8))
                                                                      : U8x32(U8x32(d8) - U8x32(c8)));
    U32x8 v = saturated ^ ((saturated ^ wrapped) & 0xFF000000u);
    v = (v & keep) | set;
    v = Select8(EqualLanes8(sv & tested, key), dv, v);
    std::memcpy(d + 4 * i, &v, 32);
  }
  return i;
}

#define KV_SATURATING_ROWS(K, crossed)                                                \
  template int SaturatingRowAvx2<K, crossed, SourceScale::None>(                      \
      std::uint8_t*, const std::uint8_t*, int, const SaturatingRowMasks&);            \
  template int SaturatingRowAvx2<K, crossed, SourceScale::Level>(                     \
      std::uint8_t*, const std::uint8_t*, int, const SaturatingRowMasks&);            \
  template int SaturatingRowAvx2<K, crossed, SourceScale::Alpha>(                     \
      std::uint8_t*, const std::uint8_t*, int, const SaturatingRowMasks&);            \
  template int SaturatingRowAvx2<K, crossed, SourceScale::LevelAlpha>(                \
      std::uint8_t*, const std::uint8_t*, int, const SaturatingRowMasks&);
KV_SATURATING_ROWS(Saturation::Add, false)
KV_SATURATING_ROWS(Saturation::Add, true)
KV_SATURATING_ROWS(Saturation::Sub, false)
KV_SATURATING_ROWS(Saturation::Sub, true)
#undef KV_SATURATING_ROWS

}  // namespace tamskGameSDK3rd::Draw

#pragma GCC pop_options
