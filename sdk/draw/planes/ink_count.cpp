#include "sdk/draw/planes/ink_count.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "sdk/draw/effects/row_kernel.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// For each byte of ink, the ink of each of its kScale-bit blocks, a count a
// byte of the word with the leftmost block in the low byte: kScale rows of
// counts add up without carrying.
template <int kScale>
constexpr std::array<std::uint32_t, 256> InkCounts() {
  std::array<std::uint32_t, 256> counts{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (int block = 0; block < 8 / kScale; ++block) {
      const unsigned bits = byte >> (8 - kScale * (block + 1)) & ((1u << kScale) - 1);
      unsigned ink = 0;
      for (unsigned rest = bits; rest != 0; rest >>= 1) ink += rest & 1;
      counts[byte] |= ink << (8 * block);
    }
  }
  return counts;
}

template <int kScale>
using BlockRows = std::array<const std::uint8_t*, kScale>;

// Counts the blocks of one row of blocks from byte `from` of its rows on.
template <int kScale>
void CountRowByTable(const BlockRows<kScale>& rows, int from, int blocksWide, std::uint8_t* out) {
  static constexpr std::array<std::uint32_t, 256> kCounts = InkCounts<kScale>();
  constexpr int kBlocksPerByte = 8 / kScale;
  const int wholeBytes = blocksWide / kBlocksPerByte, restBlocks = blocksWide % kBlocksPerByte;
  auto countsAt = [&](int byte) {
    std::uint32_t sums = 0;
    for (const std::uint8_t* row : rows) sums += kCounts[row[byte]];
    return sums;
  };
  int byte = from;
  while (byte < wholeBytes) {
    // Eight bytes without ink in any row are empty blocks.
    if (byte + 8 <= wholeBytes) {
      std::uint64_t any = 0;
      for (const std::uint8_t* row : rows) {
        std::uint64_t eight;
        std::memcpy(&eight, row + byte, sizeof eight);
        any |= eight;
      }
      if (any == 0) {
        std::fill_n(out + byte * kBlocksPerByte, 8 * kBlocksPerByte, std::uint8_t{0});
        byte += 8;
        continue;
      }
    }
    const int end = std::min(byte + 8, wholeBytes);
    for (; byte < end; ++byte) {
      const std::uint32_t sums = countsAt(byte);
      for (int b = 0; b < kBlocksPerByte; ++b) out[byte * kBlocksPerByte + b] = sums >> (8 * b) & 0xFF;
    }
  }
  if (restBlocks > 0) {
    const std::uint32_t sums = countsAt(wholeBytes);
    for (int b = 0; b < restBlocks; ++b) out[wholeBytes * kBlocksPerByte + b] = sums >> (8 * b) & 0xFF;
  }
}

// Calls count(rows, out) for each row of blocks.
template <int kScale, typename Count>
void ForEachBlockRow(const InkRows& ink, std::uint8_t* counts, Count count) {
  const int blocksWide = ink.width / kScale, blocksHigh = ink.height / kScale;
  for (int j = 0; j < blocksHigh; ++j) {
    BlockRows<kScale> rows;
    for (int dy = 0; dy < kScale; ++dy) rows[dy] = ink.Row(j * kScale + dy);
    count(rows, counts + static_cast<std::ptrdiff_t>(j) * blocksWide);
  }
}

template <int kScale>
void CountByTable(const InkRows& ink, std::uint8_t* counts) {
  const int blocksWide = ink.width / kScale;
  ForEachBlockRow<kScale>(ink, counts, [&](const BlockRows<kScale>& rows, std::uint8_t* out) {
    CountRowByTable<kScale>(rows, 0, blocksWide, out);
  });
}

// Sixteen bytes of ink at a time in the compiler's vector extension, which
// is SSE2 on x86-64: the bits of each byte are added in pairs and then in
// fours within the byte, the rows' counts added, and each byte's blocks
// spread to bytes of their own, leftmost first.
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));

U8x16 Load16(const std::uint8_t* at) {
  U8x16 v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

void Store16(std::uint8_t* at, U8x16 v) { std::memcpy(at, &v, sizeof v); }

// Bytes 0..7 of a and b, then bytes 8..15, interleaved.
U8x16 InterleaveLow(U8x16 a, U8x16 b) {
  return __builtin_shuffle(a, b, U8x16{0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23});
}
U8x16 InterleaveHigh(U8x16 a, U8x16 b) {
  return __builtin_shuffle(a, b, U8x16{8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31});
}
// The same of pairs of bytes.
U8x16 InterleavePairsLow(U8x16 a, U8x16 b) {
  return reinterpret_cast<U8x16>(__builtin_shuffle(reinterpret_cast<U16x8>(a), reinterpret_cast<U16x8>(b),
                                                   U16x8{0, 8, 1, 9, 2, 10, 3, 11}));
}
U8x16 InterleavePairsHigh(U8x16 a, U8x16 b) {
  return reinterpret_cast<U8x16>(__builtin_shuffle(reinterpret_cast<U16x8>(a), reinterpret_cast<U16x8>(b),
                                                   U16x8{4, 12, 5, 13, 6, 14, 7, 15}));
}

template <int kScale>
void CountVector(const InkRows& ink, std::uint8_t* counts) {
  constexpr int kBlocksPerByte = 8 / kScale;
  const int blocksWide = ink.width / kScale;
  const int groups = blocksWide / kBlocksPerByte / 16;
  // Each bit pair's count, 0..2.
  auto pairs = [](U8x16 v) -> U8x16 { return v - ((v >> 1) & 0x55); };
  ForEachBlockRow<kScale>(ink, counts, [&](const BlockRows<kScale>& rows, std::uint8_t* blocks) {
    for (int g = 0; g < groups; ++g) {
      const int at = 16 * g;
      std::uint8_t* out = blocks + at * kBlocksPerByte;
      std::array<U8x16, kScale> bytes;
      U8x16 any{};
      for (int dy = 0; dy < kScale; ++dy) any |= bytes[dy] = Load16(rows[dy] + at);
      std::uint64_t halves[2];
      std::memcpy(halves, &any, sizeof halves);
      if ((halves[0] | halves[1]) == 0) {
        std::memset(out, 0, 16 * kBlocksPerByte);
        continue;
      }
      if constexpr (kScale == 4) {
        // Each row's count in each half byte, 0..4; two rows add to 0..8.
        auto fours = [&](U8x16 v) -> U8x16 {
          const U8x16 p = pairs(v);
          return (p & 0x33) + ((p >> 2) & 0x33);
        };
        const U8x16 a = fours(bytes[0]) + fours(bytes[1]), b = fours(bytes[2]) + fours(bytes[3]);
        const U8x16 left = (a >> 4) + (b >> 4), right = (a & 0x0F) + (b & 0x0F);
        Store16(out, InterleaveLow(left, right));
        Store16(out + 16, InterleaveHigh(left, right));
      } else {
        // Each row's count in each bit pair; the two rows' counts of the
        // even and of the odd pairs add up in half bytes.
        const U8x16 p0 = pairs(bytes[0]), p1 = pairs(bytes[1]);
        const U8x16 even = (p0 & 0x33) + (p1 & 0x33), odd = ((p0 >> 2) & 0x33) + ((p1 >> 2) & 0x33);
        // Blocks from the left: bits 7-6, 5-4, 3-2, 1-0.
        const U8x16 b0 = odd >> 4, b1 = even >> 4, b2 = odd & 0x0F, b3 = even & 0x0F;
        const U8x16 low01 = InterleaveLow(b0, b1), low23 = InterleaveLow(b2, b3);
        const U8x16 high01 = InterleaveHigh(b0, b1), high23 = InterleaveHigh(b2, b3);
        Store16(out, InterleavePairsLow(low01, low23));
        Store16(out + 16, InterleavePairsHigh(low01, low23));
        Store16(out + 32, InterleavePairsLow(high01, high23));
        Store16(out + 48, InterleavePairsHigh(high01, high23));
      }
    }
    // What is left of the row after the whole groups.
    CountRowByTable<kScale>(rows, 16 * groups, blocksWide, blocks);
  });
}

}  // namespace

void CountInkByTable(const InkRows& ink, int scale, std::uint8_t* counts) {
  if (scale == 4) {
    CountByTable<4>(ink, counts);
  } else {
    CountByTable<2>(ink, counts);
  }
}

bool CountInkSse2(const InkRows& ink, int scale, std::uint8_t* counts) {
  if (SelectedRowKernel() == RowKernel::Generic) return false;
  if (scale == 4) {
    CountVector<4>(ink, counts);
  } else {
    CountVector<2>(ink, counts);
  }
  return true;
}

void CountInk(const InkRows& ink, int scale, std::uint8_t* counts) {
  if (!CountInkSse2(ink, scale, counts)) CountInkByTable(ink, scale, counts);
}

}  // namespace tamskGameSDK3rd::Draw
