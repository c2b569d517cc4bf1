#include "game/render/pixel_rows.h"

#include <cstring>

#include "game/render/pixel_ops.h"
#include "game/render/widest_row.h"

namespace table {
namespace {

// Eight pixels to a vector: one AVX2 register, or two SSE2 ones on
// processors without AVX2. The helpers below taking and giving vectors are
// always inlined, so the warning about how such vectors would be passed
// between functions does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));
using U64x4 = std::uint64_t __attribute__((vector_size(32)));

constexpr std::uint64_t kAlphas = 0xFF000000FF000000u;

[[gnu::always_inline]] inline U32x8 Load(const std::uint32_t* p) {
  U32x8 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

[[gnu::always_inline]] inline void Store(std::uint32_t* p, const U32x8& v) { std::memcpy(p, &v, sizeof v); }

[[gnu::always_inline]] inline bool AllOpaque(const U32x8& v) {
  const U64x4 quarters = reinterpret_cast<U64x4>(v);
  return (quarters[0] & quarters[1] & quarters[2] & quarters[3] & kAlphas) == kAlphas;
}

[[gnu::always_inline]] inline bool AllTransparent(const U32x8& v) {
  const U64x4 quarters = reinterpret_cast<U64x4>(v);
  return ((quarters[0] | quarters[1] | quarters[2] | quarters[3]) & kAlphas) == 0;
}

// (s x a + d x (256 - a)) >> 8 per colour channel, opaque: PixelOver's blend
// for 0 < a < 255. Every sum is at most 255 x 256, so the 16-bit lanes hold
// it: the even bytes (blue, red) and the odd ones (green, alpha) in turn.
[[gnu::always_inline]] inline U32x8 Blend(const U32x8& s, const U32x8& d, const U32x8& a) {
  const U32x8 na = 256 - a;
  const U16x16 ws = reinterpret_cast<U16x16>(a | a << 16);
  const U16x16 wd = reinterpret_cast<U16x16>(na | na << 16);
  const U16x16 s16 = reinterpret_cast<U16x16>(s);
  const U16x16 d16 = reinterpret_cast<U16x16>(d);
  const U16x16 even = ((s16 & 0xFF) * ws + (d16 & 0xFF) * wd) >> 8;
  const U16x16 odd = ((s16 >> 8) * ws + (d16 >> 8) * wd) >> 8;
  return reinterpret_cast<U32x8>(even | odd << 8) | 0xFF000000u;
}

[[gnu::always_inline]] inline U32x8 Select(const U32x8& mask, const U32x8& whenSet, const U32x8& otherwise) {
  return (whenSet & mask) | (otherwise & ~mask);
}

[[gnu::always_inline]] inline void OverRowBody(const std::uint32_t* from, std::uint32_t* to, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const U32x8 s = Load(from + i);
    if (AllOpaque(s)) {
      Store(to + i, s);
      continue;
    }
    if (AllTransparent(s)) continue;
    const U32x8 d = Load(to + i);
    const U32x8 a = s >> 24;
    const U32x8 blended = Blend(s, d, a);
    const U32x8 kept = Select(reinterpret_cast<U32x8>(a == 0), d, blended);
    Store(to + i, Select(reinterpret_cast<U32x8>(a == 255), s, kept));
  }
  for (; i < count; ++i) PixelOver(from[i], to[i]);
}

[[gnu::always_inline]] inline void OverColourRowBody(std::uint32_t colour, std::uint32_t* to, int count) {
  const std::uint32_t alpha = colour >> 24;
  if (alpha == 0) return;
  int i = 0;
  if (alpha == 255) {
    for (; i < count; ++i) to[i] = colour;
    return;
  }
  const U32x8 s = U32x8{} + colour;
  const U32x8 a = U32x8{} + alpha;
  for (; i + 8 <= count; i += 8) Store(to + i, Blend(s, Load(to + i), a));
  for (; i < count; ++i) PixelOver(colour, to[i]);
}

// With AVX2 the copy keeps up with the caches, which SSE2 alone does not.
[[gnu::always_inline]] inline void CopyColourRowBody(const std::uint32_t* __restrict from,
                                                    std::uint32_t* __restrict to, int count) {
  for (int i = 0; i < count; ++i) to[i] = from[i] & 0x00FFFFFFu;
}

}  // namespace

void OverRow(const std::uint32_t* from, std::uint32_t* to, int count) {
  RunWidestRow<OverRowBody>(from, to, count);
}

void OverColourRow(std::uint32_t colour, std::uint32_t* to, int count) {
  RunWidestRow<OverColourRowBody>(colour, to, count);
}

void CopyColourRow(const std::uint32_t* from, std::uint32_t* to, int count) {
  RunWidestRow<CopyColourRowBody>(from, to, count);
}

}  // namespace table
