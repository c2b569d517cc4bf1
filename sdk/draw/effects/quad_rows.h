// Row kernels over four-byte pixels, four to a 16-byte vector (SSE2 on
// x86-64) through the compiler's vector extension, and over two-byte pixels,
// eight to a vector. Each takes a function that maps source words and
// destination words to the new destination words and is written once for
// scalars and vectors alike; the tail of a row goes through the same
// function in a partly filled vector.
#pragma once

#include <cstdint>
#include <cstring>

namespace tamskGameSDK3rd::Draw {

using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));

// Lanes where a equals b, as all-ones words.
inline U32x4 EqualLanes(U32x4 a, U32x4 b) { return reinterpret_cast<U32x4>(a == b); }

// Four-byte destination pixels from four-byte source pixels.
template <class F>
inline void MapQuadRow(std::uint8_t* d, const std::uint8_t* s, int n, F f) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x4 s0, s1, d0, d1;
    std::memcpy(&s0, s + 4 * i, 16);
    std::memcpy(&s1, s + 4 * i + 16, 16);
    std::memcpy(&d0, d + 4 * i, 16);
    std::memcpy(&d1, d + 4 * i + 16, 16);
    d0 = f(s0, d0);
    d1 = f(s1, d1);
    std::memcpy(d + 4 * i, &d0, 16);
    std::memcpy(d + 4 * i + 16, &d1, 16);
  }
  for (; i < n; i += 4) {
    const int bytes = (n - i < 4 ? n - i : 4) * 4;
    U32x4 sv{};
    U32x4 dv{};
    std::memcpy(&sv, s + 4 * i, bytes);
    std::memcpy(&dv, d + 4 * i, bytes);
    dv = f(sv, dv);
    std::memcpy(d + 4 * i, &dv, bytes);
  }
}

// Two-byte destination pixels from two-byte source pixels.
template <class F>
inline void MapWordRow(std::uint8_t* d, const std::uint8_t* s, int n, F f) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U16x8 sv, dv;
    std::memcpy(&sv, s + 2 * i, 16);
    std::memcpy(&dv, d + 2 * i, 16);
    dv = f(sv, dv);
    std::memcpy(d + 2 * i, &dv, 16);
  }
  if (i < n) {
    const int bytes = (n - i) * 2;
    U16x8 sv{};
    U16x8 dv{};
    std::memcpy(&sv, s + 2 * i, bytes);
    std::memcpy(&dv, d + 2 * i, bytes);
    dv = f(sv, dv);
    std::memcpy(d + 2 * i, &dv, bytes);
  }
}

// Splits eight four-byte pixels (a, then b) into the low halves (bytes 0-1)
// and the high halves (bytes 2-3) of their words, in order.
inline void SplitHalves(U32x4 a, U32x4 b, U16x8& low, U16x8& high) {
#if defined(__SSE2__)
  // Sign-extended halves pack exactly under the saturating pack.
  using I32x4 = std::int32_t __attribute__((vector_size(16)));
  const I32x4 sa = reinterpret_cast<I32x4>(a);
  const I32x4 sb = reinterpret_cast<I32x4>(b);
  low = reinterpret_cast<U16x8>(__builtin_ia32_packssdw128((sa << 16) >> 16, (sb << 16) >> 16));
  high = reinterpret_cast<U16x8>(__builtin_ia32_packssdw128(sa >> 16, sb >> 16));
#else
  const U16x8 ha = reinterpret_cast<U16x8>(a);
  const U16x8 hb = reinterpret_cast<U16x8>(b);
  low = __builtin_shufflevector(ha, hb, 0, 2, 4, 6, 8, 10, 12, 14);
  high = __builtin_shufflevector(ha, hb, 1, 3, 5, 7, 9, 11, 13, 15);
#endif
}

// Two-byte destination pixels from four-byte source pixels; f maps the low
// and high halves of eight source words to eight 16-bit pixels.
template <class F>
inline void NarrowQuadRow(std::uint8_t* d, const std::uint8_t* s, int n, F f) {
  U16x8 low;
  U16x8 high;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x4 s0, s1;
    std::memcpy(&s0, s + 4 * i, 16);
    std::memcpy(&s1, s + 4 * i + 16, 16);
    SplitHalves(s0, s1, low, high);
    const U16x8 pixels = f(low, high);
    std::memcpy(d + 2 * i, &pixels, 16);
  }
  if (i < n) {
    const int rest = n - i;
    U32x4 part[2]{};
    std::memcpy(part, s + 4 * i, rest * 4);
    SplitHalves(part[0], part[1], low, high);
    const U16x8 pixels = f(low, high);
    std::memcpy(d + 2 * i, &pixels, rest * 2);
  }
}

}  // namespace tamskGameSDK3rd::Draw
