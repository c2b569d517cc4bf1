#include "game/render/pixel_rows.h"

#include <cstring>

#include "game/render/pixel_ops.h"

namespace table {
namespace {

// Four pixels to a 16-byte vector, which every x86-64 processor runs.
using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using U64x2 = std::uint64_t __attribute__((vector_size(16)));

constexpr std::uint64_t kAlphas = 0xFF000000FF000000u;

U32x4 Load(const std::uint32_t* p) {
  U32x4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Store(std::uint32_t* p, U32x4 v) { std::memcpy(p, &v, sizeof v); }

bool AllOpaque(U32x4 v) {
  const U64x2 halves = reinterpret_cast<U64x2>(v);
  return (halves[0] & halves[1] & kAlphas) == kAlphas;
}

bool AllTransparent(U32x4 v) {
  const U64x2 halves = reinterpret_cast<U64x2>(v);
  return ((halves[0] | halves[1]) & kAlphas) == 0;
}

// (s x a + d x (256 - a)) >> 8 per colour channel, opaque: PixelOver's blend
// for 0 < a < 255. Every sum is at most 255 x 256, so the 16-bit lanes hold
// it: the even bytes (blue, red) and the odd ones (green, alpha) in turn.
U32x4 Blend(U32x4 s, U32x4 d, U32x4 a) {
  const U32x4 na = 256 - a;
  const U16x8 ws = reinterpret_cast<U16x8>(a | a << 16);
  const U16x8 wd = reinterpret_cast<U16x8>(na | na << 16);
  const U16x8 s16 = reinterpret_cast<U16x8>(s);
  const U16x8 d16 = reinterpret_cast<U16x8>(d);
  const U16x8 even = ((s16 & 0xFF) * ws + (d16 & 0xFF) * wd) >> 8;
  const U16x8 odd = ((s16 >> 8) * ws + (d16 >> 8) * wd) >> 8;
  return reinterpret_cast<U32x4>(even | odd << 8) | 0xFF000000u;
}

U32x4 Select(U32x4 mask, U32x4 whenSet, U32x4 otherwise) { return (whenSet & mask) | (otherwise & ~mask); }

}  // namespace

void OverRow(const std::uint32_t* from, std::uint32_t* to, int count) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const U32x4 s = Load(from + i);
    if (AllOpaque(s)) {
      Store(to + i, s);
      continue;
    }
    if (AllTransparent(s)) continue;
    const U32x4 d = Load(to + i);
    const U32x4 a = s >> 24;
    const U32x4 blended = Blend(s, d, a);
    const U32x4 kept = Select(reinterpret_cast<U32x4>(a == 0), d, blended);
    Store(to + i, Select(reinterpret_cast<U32x4>(a == 255), s, kept));
  }
  for (; i < count; ++i) PixelOver(from[i], to[i]);
}

void OverColourRow(std::uint32_t colour, std::uint32_t* to, int count) {
  const std::uint32_t alpha = colour >> 24;
  if (alpha == 0) return;
  int i = 0;
  if (alpha == 255) {
    for (; i < count; ++i) to[i] = colour;
    return;
  }
  const U32x4 s = U32x4{} + colour;
  const U32x4 a = U32x4{} + alpha;
  for (; i + 4 <= count; i += 4) Store(to + i, Blend(s, Load(to + i), a));
  for (; i < count; ++i) PixelOver(colour, to[i]);
}

// Wider vectors where the processor has them: the copy then keeps up with
// the caches, which SSE2 alone does not.
__attribute__((target_clones("avx2", "default"))) void CopyColourRow(const std::uint32_t* __restrict from,
                                                                      std::uint32_t* __restrict to, int count) {
  for (int i = 0; i < count; ++i) to[i] = from[i] & 0x00FFFFFFu;
}

}  // namespace table
