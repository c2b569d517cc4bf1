#include "sdk/draw/effects/color_key_avx2.h"

#include <cstring>

// Only this file's own functions are compiled for AVX2 (see
// alpha_over_avx2.cpp).
#pragma GCC push_options
#pragma GCC target("avx2")

namespace tamskGameSDK3rd::Draw {
namespace {

using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using F32x8 = float __attribute__((vector_size(32)));

int LaneBits(U32x8 mask) { return __builtin_ia32_movmskps256(reinterpret_cast<F32x8>(mask)); }

}  // namespace

int ColorKeyRowAvx2(std::uint8_t* d, const std::uint8_t* s, int n, std::uint32_t tested,
                    std::uint32_t key, std::uint32_t keep, std::uint32_t set) {
  const U32x8 testedBits = U32x8{} + tested;
  const U32x8 keyBits = U32x8{} + key;
  const U32x8 keepBits = U32x8{} + keep;
  const U32x8 setBits = U32x8{} + set;
  // A group with key pixels keeps its destination there by a masked store,
  // which neither reads the destination nor branches on the key pixels'
  // places (key pixels spread at random would defeat a branch).
  const auto group = [&](std::uint8_t* dg, U32x8 sv, U32x8 isKey) {
    using I32x8 = int __attribute__((vector_size(32)));
    __builtin_ia32_maskstored256(reinterpret_cast<I32x8*>(dg), reinterpret_cast<I32x8>(~isKey),
                                 reinterpret_cast<I32x8>((sv & keepBits) | setBits));
  };
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    U32x8 s0, s1;
    std::memcpy(&s0, s + 4 * i, 32);
    std::memcpy(&s1, s + 4 * i + 32, 32);
    const U32x8 k0 = reinterpret_cast<U32x8>((s0 & testedBits) == keyBits);
    const U32x8 k1 = reinterpret_cast<U32x8>((s1 & testedBits) == keyBits);
    if (LaneBits(k0 | k1) == 0) {
      s0 = (s0 & keepBits) | setBits;
      s1 = (s1 & keepBits) | setBits;
      std::memcpy(d + 4 * i, &s0, 32);
      std::memcpy(d + 4 * i + 32, &s1, 32);
      continue;
    }
    group(d + 4 * i, s0, k0);
    group(d + 4 * i + 32, s1, k1);
  }
  for (; i + 8 <= n; i += 8) {
    U32x8 sv;
    std::memcpy(&sv, s + 4 * i, 32);
    group(d + 4 * i, sv, reinterpret_cast<U32x8>((sv & testedBits) == keyBits));
  }
  return i;
}

}  // namespace tamskGameSDK3rd::Draw

#pragma GCC pop_options
