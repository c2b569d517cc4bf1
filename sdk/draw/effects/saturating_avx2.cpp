#include "sdk/draw/effects/saturating_avx2.h"

#include <cstring>

// Only this file's own functions are compiled for AVX2 (see
// alpha_over_avx2.cpp).
#pragma GCC push_options
#pragma GCC target("avx2")

#include "sdk/draw/effects/avx2_octets.h"

namespace tamskGameSDK3rd::Draw {

using namespace avx2;

namespace {

using I8x32 = char __attribute__((vector_size(32)));

// floor(x / 255) in every 16-bit lane: the high half of x x 0x8081 shifted
// right by 7, exact for every 16-bit x (Div255's form).
U16x16 Div255Lanes(U16x16 x) {
  using I16x16 = short __attribute__((vector_size(32)));
  const I16x16 high = __builtin_ia32_pmulhuw256(reinterpret_cast<I16x16>(x),
                                                reinterpret_cast<I16x16>(U16x16{} + 0x8081));
  return reinterpret_cast<U16x16>(high) >> 7;
}

// Each pixel's factor in both 16-bit lanes of its word.
template <SourceScale kScale>
U16x16 Factors(U32x8 sv, U16x16 level) {
  if constexpr (kScale == SourceScale::Level) {
    return level;
  } else {
    // Byte 3 of each pixel into both of its 16-bit lanes (a shuffle index
    // with its top bit set gives 0).
    const I8x32 alphaLanes = {3,  -1, 3,  -1, 7,  -1, 7,  -1, 11, -1, 11, -1, 15, -1, 15, -1,
                              3,  -1, 3,  -1, 7,  -1, 7,  -1, 11, -1, 11, -1, 15, -1, 15, -1};
    const auto alpha = reinterpret_cast<U16x16>(
        __builtin_ia32_pshufb256(reinterpret_cast<I8x32>(sv), alphaLanes));
    return kScale == SourceScale::Alpha ? alpha : Div255Lanes(alpha * level);
  }
}

}  // namespace

template <Saturation K, bool kCrossed, SourceScale kScale, bool kKeyed>
int SaturatingRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n,
                      const SaturatingRowMasks& masks) {
  const U16x16 level = U16x16{} + static_cast<std::uint16_t>(masks.level);
  const U32x8 wrapped = U32x8{} + masks.wrapped;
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
                            : sv & 0x00FFFFFFu;
    if constexpr (kScale != SourceScale::None) {
      // MulTable[f][c] for every byte c, the even and the odd bytes in the
      // 16-bit lanes where they lie; byte 3 stays 0.
      const U16x16 factor = Factors<kScale>(sv, level);
      const auto bytes = reinterpret_cast<U16x16>(colour);
      colour = reinterpret_cast<U32x8>(Div255Lanes((bytes & 0xFF) * factor) |
                                       Div255Lanes((bytes >> 8) * factor) << 8);
    }
    // The processor's saturating byte arithmetic, which leaves byte 3 (0 in
    // the colour) as it was; then byte 3 modulo 256 where it wraps.
    const auto d8 = reinterpret_cast<I8x32>(dv);
    const auto c8 = reinterpret_cast<I8x32>(colour);
    const auto saturated = reinterpret_cast<U8x32>(K == Saturation::Add
                                                       ? __builtin_ia32_paddusb256(d8, c8)
                                                       : __builtin_ia32_psubusb256(d8, c8));
    U32x8 v = reinterpret_cast<U32x8>(saturated);
    if constexpr (kScale == SourceScale::None && !kCrossed) {
      const auto byte3 = reinterpret_cast<U8x32>(sv & wrapped);
      v = reinterpret_cast<U32x8>(K == Saturation::Add ? U8x32(saturated + byte3)
                                                       : U8x32(saturated - byte3));
    }
    v = (v & keep) | set;
    if constexpr (kKeyed) {
      v = Select8(EqualLanes8(sv & tested, key), dv, v);
    }
    std::memcpy(d + 4 * i, &v, 32);
  }
  return i;
}

#define KV_SATURATING_ROWS(K, crossed, keyed)                                         \
  template int SaturatingRowAvx2<K, crossed, SourceScale::None, keyed>(               \
      std::uint8_t*, const std::uint8_t*, int, const SaturatingRowMasks&);            \
  template int SaturatingRowAvx2<K, crossed, SourceScale::Level, keyed>(              \
      std::uint8_t*, const std::uint8_t*, int, const SaturatingRowMasks&);            \
  template int SaturatingRowAvx2<K, crossed, SourceScale::Alpha, keyed>(              \
      std::uint8_t*, const std::uint8_t*, int, const SaturatingRowMasks&);            \
  template int SaturatingRowAvx2<K, crossed, SourceScale::LevelAlpha, keyed>(         \
      std::uint8_t*, const std::uint8_t*, int, const SaturatingRowMasks&);
KV_SATURATING_ROWS(Saturation::Add, false, false)
KV_SATURATING_ROWS(Saturation::Add, true, false)
KV_SATURATING_ROWS(Saturation::Sub, false, false)
KV_SATURATING_ROWS(Saturation::Sub, true, false)
KV_SATURATING_ROWS(Saturation::Add, false, true)
KV_SATURATING_ROWS(Saturation::Add, true, true)
KV_SATURATING_ROWS(Saturation::Sub, false, true)
KV_SATURATING_ROWS(Saturation::Sub, true, true)
#undef KV_SATURATING_ROWS

}  // namespace tamskGameSDK3rd::Draw

#pragma GCC pop_options
