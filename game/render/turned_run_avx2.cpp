#include <cstring>

#include "game/render/turned_run.h"

// Only this file's own functions are compiled for AVX2.
#pragma GCC push_options
#pragma GCC target("avx2")

namespace table {
namespace {

using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using I32x8 = std::int32_t __attribute__((vector_size(32)));
using U8x8 = std::uint8_t __attribute__((vector_size(8)));
using U64x4 = std::uint64_t __attribute__((vector_size(32)));

// The eight pixels at `index` from `base` (AVX2's gather, every lane taken).
[[gnu::always_inline]] inline U32x8 Gather(const std::uint32_t* base, U32x8 index) {
  return reinterpret_cast<U32x8>(__builtin_ia32_gathersiv8si(I32x8{}, reinterpret_cast<const int*>(base),
                                                             reinterpret_cast<I32x8>(index), I32x8{} - 1, 4));
}

// Lanes below 2^31 compare as signed: where `a` < `b`, all ones.
[[gnu::always_inline]] inline U32x8 Below(U32x8 a, std::int32_t b) {
  return reinterpret_cast<U32x8>(reinterpret_cast<I32x8>(a) < b);
}

[[gnu::always_inline]] inline U32x8 Select(U32x8 mask, U32x8 whenSet, U32x8 otherwise) {
  return (whenSet & mask) | (otherwise & ~mask);
}

[[gnu::always_inline]] inline void StoreBytes(std::uint8_t* to, U32x8 values) {
  const U8x8 bytes = __builtin_convertvector(values, U8x8);
  std::memcpy(to, &bytes, sizeof bytes);
}

// MixPixels on eight pairs, step by step in the same unsigned arithmetic.
// kOpaque: every pixel of both sides is opaque, so that (the weights
// summing to 256) the mixed alpha is 255 and its saturation shift 8.
template <bool kOpaque>
[[gnu::always_inline]] inline U32x8 Mix(U32x8 a, U32x8 b, U32x8 wB, U32x8 wA) {
  const U32x8 aA = (a >> 24) * wA;
  const U32x8 aB = (b >> 24) * wB;
  const U32x8 alpha = kOpaque ? U32x8{} + 255 : (aA + aB) >> 8;
  const U32x8 weak = Below(aA, 256) | Below(aB, 256);
  const U32x8 weakMix = (Select(Below(aB, 256), a, b) & 0x00FFFFFFu) | alpha << 24;
  // kSaturationShift[alpha]: 1 and one more for each power of two from 2
  // up to 128 that alpha reaches.
  U32x8 shift = U32x8{} + 1;
  if (kOpaque) {
    shift = U32x8{} + 8;
  } else {
    for (std::int32_t power = 2; power <= 128; power *= 2) shift += ~Below(alpha, power) & 1;
  }
  U32x8 wa = aA >> shift;
  U32x8 wb = aB >> shift;
  const U32x8 rem = 256 - wa - wb;
  const U32x8 t = ((wb - wa) >> 7) - 1;
  wa += rem & ~t;
  wb += rem & t;
  const U32x8 green = ((a >> 8 & 0xFF) * wa + (b >> 8 & 0xFF) * wb) & 0xFF00;
  const U32x8 blue = ((a & 0xFF) * wa + (b & 0xFF) * wb) >> 8 & 0xFF;
  const U32x8 red = (((a >> 16 & 0xFF) << 8) * wa + ((b >> 16 & 0xFF) << 8) * wb) & 0xFF0000;
  const U32x8 mixed = Select(weak, weakMix, alpha << 24 | red | green | blue);
  return Select(reinterpret_cast<U32x8>(a == b), a, mixed);
}

// Whether every lane's top byte is 255.
[[gnu::always_inline]] inline bool AllOpaque(U32x8 v) {
  constexpr std::uint64_t kAlphas = 0xFF000000FF000000u;
  const U64x4 quarters = reinterpret_cast<U64x4>(v);
  return (quarters[0] & quarters[1] & quarters[2] & quarters[3] & kAlphas) == kAlphas;
}

}  // namespace

bool SampleRunAvx2(const TurnedRun& run) {
  if (run.count < 8) return false;
  const U32x8 lanes{0, 1, 2, 3, 4, 5, 6, 7};
  const auto pitch = static_cast<std::uint32_t>(run.pitch);
  const auto du = static_cast<std::uint32_t>(run.du);
  const auto dv = static_cast<std::uint32_t>(run.dv);
  const auto group = [&](int i) {
    // Unsigned lanes wrap as the 64-bit positions would not; every position
    // of the run lies in [0, 2^31), so the wrapped sums are the positions.
    const U32x8 u = static_cast<std::uint32_t>(run.u) + (static_cast<std::uint32_t>(i) + lanes) * du;
    const U32x8 v = static_cast<std::uint32_t>(run.v) + (static_cast<std::uint32_t>(i) + lanes) * dv;
    const U32x8 index = (v >> 16) * pitch + (u >> 16);
    const U32x8 fx = u >> 8 & 0xFF;
    const U32x8 fy = v >> 8 & 0xFF;
    const U32x8 p00 = Gather(run.source, index);
    const U32x8 p01 = Gather(run.source, index + 1);
    const U32x8 p10 = Gather(run.source, index + pitch);
    const U32x8 p11 = Gather(run.source, index + pitch + 1);
    // The inside of a picture is mostly opaque.
    const U32x8 opaque = p00 & p01 & p10 & p11;
    const U32x8 pixel = AllOpaque(opaque) ? Mix<true>(Mix<true>(p00, p01, fx, 256 - fx),
                                                      Mix<true>(p10, p11, fx, 256 - fx), fy, 256 - fy)
                                          : Mix<false>(Mix<false>(p00, p01, fx, 256 - fx),
                                                       Mix<false>(p10, p11, fx, 256 - fx), fy, 256 - fy);
    std::memcpy(run.pixels + i, &pixel, sizeof pixel);
    const U32x8 a00 = p00 >> 24, a01 = p01 >> 24, a10 = p10 >> 24, a11 = p11 >> 24;
    const U32x8 alpha = ((a11 * fx + a10 * (256 - fx)) * fy + (a01 * fx + a00 * (256 - fx)) * (256 - fy)) >> 16;
    StoreBytes(run.nearCast + i, Select(Below(a00 + a01 + a10 + a11, 1018), alpha, U32x8{} + 255));
    const U32x8 far = (alpha >> 2) + (alpha >> 1);
    StoreBytes(run.farCast + i, far);
    StoreBytes(run.farEdge + i, (far >> 2) + (far >> 1));
  };
  for (int i = 0; i + 8 <= run.count; i += 8) group(i);
  // The last pixels in one more group that ends with the run, sampling a
  // few pixels again to the same values.
  if (run.count % 8 != 0) group(run.count - 8);
  return true;
}

}  // namespace table

#pragma GCC pop_options
