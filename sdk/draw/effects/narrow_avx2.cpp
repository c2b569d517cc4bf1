#include "sdk/draw/effects/narrow_avx2.h"

#include <cstring>

// Only this file's own functions are compiled for AVX2 (see
// alpha_over_avx2.cpp).
#pragma GCC push_options
#pragma GCC target("avx2")

namespace tamskGameSDK3rd::Draw {
namespace {

using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using I32x8 = std::int32_t __attribute__((vector_size(32)));
using I16x16 = short __attribute__((vector_size(32)));
using I64x4 = long long __attribute__((vector_size(32)));

// NarrowQuad's bits, taken from each 32-bit lane: the top five (565: six for
// green) bits of each channel.
template <bool kRedLow, bool kRgb565>
U32x8 Narrow(U32x8 p) {
  const U32x8 red = kRedLow ? p & 0xFFu : (p >> 16) & 0xFFu;
  const U32x8 blue = kRedLow ? (p >> 16) & 0xFFu : p & 0xFFu;
  if constexpr (kRgb565) {
    return ((red << 8) & 0xF800u) | ((p >> 5) & 0x07E0u) | (blue >> 3);
  } else {
    return ((red << 7) & 0x7C00u) | ((p >> 6) & 0x03E0u) | (blue >> 3);
  }
}

template <bool kRedLow, bool kRgb565>
int NarrowRow(std::uint8_t* d, const std::uint8_t* s, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    U32x8 s0, s1;
    std::memcpy(&s0, s + 4 * i, 32);
    std::memcpy(&s1, s + 4 * i + 32, 32);
    // Every narrowed value is below 2^16, so the saturating pack is exact;
    // it packs within 128-bit halves, which the permutation puts in order.
    const I16x16 packed = __builtin_ia32_packusdw256(
        reinterpret_cast<I32x8>(Narrow<kRedLow, kRgb565>(s0)),
        reinterpret_cast<I32x8>(Narrow<kRedLow, kRgb565>(s1)));
    const I64x4 ordered = __builtin_ia32_permdi256(reinterpret_cast<I64x4>(packed), 0xD8);
    std::memcpy(d + 2 * i, &ordered, 32);
  }
  return i;
}

}  // namespace

int NarrowRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n, bool redLow, bool rgb565) {
  if (redLow) {
    return rgb565 ? NarrowRow<true, true>(d, s, n) : NarrowRow<true, false>(d, s, n);
  }
  return rgb565 ? NarrowRow<false, true>(d, s, n) : NarrowRow<false, false>(d, s, n);
}

}  // namespace tamskGameSDK3rd::Draw

#pragma GCC pop_options
