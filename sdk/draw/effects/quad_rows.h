// Row kernels over four-byte pixels, four to a 16-byte vector (SSE2 on
// x86-64) through the compiler's vector extension. Each takes a function
// that maps source words and destination words to the new destination words
// and is written once for scalars and vectors alike; the tail of a row goes
// through the same function in a partly filled vector.
#pragma once

#include <cstdint>
#include <cstring>

namespace tamskGameSDK3rd::Draw {

using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using U16x4 = std::uint16_t __attribute__((vector_size(8)));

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

// Two-byte destination pixels from four-byte source pixels; f maps source
// words to 16-bit values held in words.
template <class F>
inline void NarrowQuadRow(std::uint8_t* d, const std::uint8_t* s, int n, F f) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x4 s0, s1;
    std::memcpy(&s0, s + 4 * i, 16);
    std::memcpy(&s1, s + 4 * i + 16, 16);
    const U16x4 w0 = __builtin_convertvector(f(s0), U16x4);
    const U16x4 w1 = __builtin_convertvector(f(s1), U16x4);
    std::memcpy(d + 2 * i, &w0, 8);
    std::memcpy(d + 2 * i + 8, &w1, 8);
  }
  for (; i < n; i += 4) {
    const int pixels = n - i < 4 ? n - i : 4;
    U32x4 sv{};
    std::memcpy(&sv, s + 4 * i, pixels * 4);
    const U16x4 w = __builtin_convertvector(f(sv), U16x4);
    std::memcpy(d + 2 * i, &w, pixels * 2);
  }
}

}  // namespace tamskGameSDK3rd::Draw
