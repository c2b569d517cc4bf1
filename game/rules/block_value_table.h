// The best block values of every count pattern of one suit, computed once.
//
// A decomposition splits a suit's tiles into sets (a triplet or a sequence),
// partial blocks (a pair, two adjacent numbers or two numbers one apart), at
// most one head pair, and loose tiles. For a block budget b (0-4) the table
// gives the largest 2 * sets + partial blocks among decompositions with at
// most b sets and partial blocks together, without a head (`plain`) and with
// one (`head`, counting the head as 1 more; NO_HEAD when no pair exists).
// Shanten needs exactly these numbers: 8 - 2 * called melds minus the best
// sum over the four suits under a total budget of 4 - called melds.
#pragma once

#include <cstdint>
#include <vector>

namespace rules {

inline constexpr int MAX_BLOCK_BUDGET = 4;
inline constexpr int MAX_SUIT_TILES = 14;

struct BlockValues {
  static constexpr int NO_HEAD = -100;
  int plain[MAX_BLOCK_BUDGET + 1];
  int head[MAX_BLOCK_BUDGET + 1];
};

class BlockValueTable {
 public:
  // Built on first use (thread-safe) and never changed afterwards.
  static const BlockValueTable& Numbered();  // 9 positions, sequences allowed
  static const BlockValueTable& Honours();   // 7 positions, no sequences

  // counts: one count 0-4 per position, at most MAX_SUIT_TILES in total.
  const BlockValues& Lookup(const int* counts) const { return distinct_[entries_[Rank(counts)]]; }

 private:
  BlockValueTable(int positions, bool sequences);
  std::uint32_t Rank(const int* counts) const;
  void Build(bool sequences);

  int positions_;
  // rankStep_[(position * 5 + count) * (MAX_SUIT_TILES + 1) + tilesLeft]:
  // how many patterns sort before this count at this position.
  std::vector<std::uint32_t> rankStep_;
  // Few value vectors are distinct: each pattern holds the index of its own.
  std::vector<std::uint16_t> entries_;
  std::vector<BlockValues> distinct_;
};

}  // namespace rules
