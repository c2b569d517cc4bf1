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
using I32x8 = int __attribute__((vector_size(32)));

int LaneBits(U32x8 mask) { return __builtin_ia32_movmskps256(reinterpret_cast<F32x8>(mask)); }

// What the written pixels take from the masks, fixed per rectangle so that
// the common pairs spend nothing on what changes nothing.
enum class Conversion { None, Set, KeepAndSet };

template <bool kAllTested, Conversion kConversion>
int Rows(std::uint8_t* d, std::ptrdiff_t dPitch, const std::uint8_t* s, std::ptrdiff_t sPitch,
         int n, int rows, std::uint32_t tested, std::uint32_t key, std::uint32_t keep,
         std::uint32_t set) {
  const U32x8 testedBits = U32x8{} + tested;
  const U32x8 keyBits = U32x8{} + key;
  const U32x8 keepBits = U32x8{} + keep;
  const U32x8 setBits = U32x8{} + set;
  const auto isKey = [&](U32x8 sv) {
    return reinterpret_cast<U32x8>((kAllTested ? sv : sv & testedBits) == keyBits);
  };
  const auto written = [&](U32x8 sv) {
    if constexpr (kConversion == Conversion::KeepAndSet) {
      return (sv & keepBits) | setBits;
    } else if constexpr (kConversion == Conversion::Set) {
      return sv | setBits;
    } else {
      return sv;
    }
  };
  // A group of eight with key pixels keeps its destination there by a
  // masked store, which neither reads the destination nor branches on the
  // key pixels' places (key pixels spread at random would defeat a branch);
  // a group without is stored whole, as most groups of a sprite's rows lie
  // on one side of its edge, and a whole store costs less than a masked one.
  const auto group = [&](std::uint8_t* dg, U32x8 sv, U32x8 keyLanes) {
    if (LaneBits(keyLanes) == 0) {
      const U32x8 v = written(sv);
      std::memcpy(dg, &v, 32);
      return;
    }
    __builtin_ia32_maskstored256(reinterpret_cast<I32x8*>(dg), reinterpret_cast<I32x8>(~keyLanes),
                                 reinterpret_cast<I32x8>(written(sv)));
  };
  const int done = n & ~7;
  for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {
    int i = 0;
    for (; i + 16 <= n; i += 16) {
      U32x8 s0, s1;
      std::memcpy(&s0, s + 4 * i, 32);
      std::memcpy(&s1, s + 4 * i + 32, 32);
      const U32x8 k0 = isKey(s0);
      const U32x8 k1 = isKey(s1);
      if (LaneBits(k0 | k1) == 0) {
        s0 = written(s0);
        s1 = written(s1);
        std::memcpy(d + 4 * i, &s0, 32);
        std::memcpy(d + 4 * i + 32, &s1, 32);
        continue;
      }
      group(d + 4 * i, s0, k0);
      group(d + 4 * i + 32, s1, k1);
    }
    if (i < done) {
      U32x8 sv;
      std::memcpy(&sv, s + 4 * i, 32);
      group(d + 4 * i, sv, isKey(sv));
    }
  }
  return done;
}

template <bool kAllTested>
int RowsConverted(std::uint8_t* d, std::ptrdiff_t dPitch, const std::uint8_t* s,
                  std::ptrdiff_t sPitch, int n, int rows, std::uint32_t tested, std::uint32_t key,
                  std::uint32_t keep, std::uint32_t set) {
  if (keep == 0xFFFFFFFFu && set == 0) {
    return Rows<kAllTested, Conversion::None>(d, dPitch, s, sPitch, n, rows, tested, key, keep, set);
  }
  if ((~keep & ~set) == 0) {  // every bit that the mask clears is set again
    return Rows<kAllTested, Conversion::Set>(d, dPitch, s, sPitch, n, rows, tested, key, keep, set);
  }
  return Rows<kAllTested, Conversion::KeepAndSet>(d, dPitch, s, sPitch, n, rows, tested, key, keep,
                                                  set);
}

}  // namespace

int ColorKeyRowsAvx2(std::uint8_t* d, std::ptrdiff_t dPitch, const std::uint8_t* s,
                     std::ptrdiff_t sPitch, int n, int rows, std::uint32_t tested,
                     std::uint32_t key, std::uint32_t keep, std::uint32_t set) {
  if (tested == 0xFFFFFFFFu) {
    return RowsConverted<true>(d, dPitch, s, sPitch, n, rows, tested, key, keep, set);
  }
  return RowsConverted<false>(d, dPitch, s, sPitch, n, rows, tested, key, keep, set);
}

}  // namespace tamskGameSDK3rd::Draw

#pragma GCC pop_options
