#include "game/rules/block_value_table.h"

#include <algorithm>
#include <array>

namespace rules {

namespace {

constexpr int kCountValues = 5;  // a kind is held 0-4 times
constexpr int kTileLimits = MAX_SUIT_TILES + 1;

// Bit field of budget b in an entry: 2 * b is the largest value, so budget
// 1 needs 2 bits, 2 and 3 need 3 and budget 4 needs 4. The plain values take
// bits 0-11, the head flag bit 12 and the head values (less the head's own 1)
// bits 13-24.
constexpr int kFieldWidth[MAX_BLOCK_BUDGET + 1] = {0, 2, 3, 3, 4};
constexpr int kFieldOffset[MAX_BLOCK_BUDGET + 1] = {0, 0, 2, 5, 8};
constexpr int kHeadFlagBit = 12;
constexpr int kHeadOffset = 13;

std::uint32_t Field(std::uint32_t entry, int offset, int width) {
  return (entry >> offset) & ((1u << width) - 1);
}

// Adds a block worth `gain` that takes one unit of budget to the values of
// the tiles that remain after it.
void AddBlock(BlockValues& values, const BlockValues& rest, int gain) {
  for (int b = 1; b <= MAX_BLOCK_BUDGET; ++b) {
    values.plain[b] = std::max(values.plain[b], rest.plain[b - 1] + gain);
    if (rest.head[b - 1] != BlockValues::NO_HEAD) {
      values.head[b] = std::max(values.head[b], rest.head[b - 1] + gain);
    }
  }
}

}  // namespace

const BlockValueTable& BlockValueTable::Numbered() {
  static const BlockValueTable table(9, true);
  return table;
}

const BlockValueTable& BlockValueTable::Honours() {
  static const BlockValueTable table(7, false);
  return table;
}

BlockValueTable::BlockValueTable(int positions, bool sequences) : positions_(positions) {
  // tails[k][left]: patterns of positions k.. holding at most `left` tiles.
  std::vector<std::array<std::uint32_t, kTileLimits>> tails(positions + 1);
  tails[positions].fill(1);
  for (int k = positions - 1; k >= 0; --k) {
    for (int left = 0; left < kTileLimits; ++left) {
      std::uint32_t sum = 0;
      for (int c = 0; c < kCountValues && c <= left; ++c) sum += tails[k + 1][left - c];
      tails[k][left] = sum;
    }
  }
  rankStep_.assign(static_cast<std::size_t>(positions) * kCountValues * kTileLimits, 0);
  for (int k = 0; k < positions; ++k) {
    for (int c = 0; c < kCountValues; ++c) {
      for (int left = 0; left < kTileLimits; ++left) {
        std::uint32_t before = 0;
        for (int v = 0; v < c && v <= left; ++v) before += tails[k + 1][left - v];
        rankStep_[(k * kCountValues + c) * kTileLimits + left] = before;
      }
    }
  }
  entries_.assign(tails[0][MAX_SUIT_TILES], 0);
  Build(sequences);
}

std::uint32_t BlockValueTable::Rank(const int* counts) const {
  std::uint32_t rank = 0;
  int left = MAX_SUIT_TILES;
  for (int k = 0; k < positions_; ++k) {
    rank += rankStep_[(k * kCountValues + counts[k]) * kTileLimits + left];
    left -= counts[k];
  }
  return rank;
}

BlockValues BlockValueTable::Decode(std::uint32_t entry) {
  BlockValues values;
  bool hasHead = (entry >> kHeadFlagBit) & 1;
  values.plain[0] = 0;
  values.head[0] = hasHead ? 1 : BlockValues::NO_HEAD;
  for (int b = 1; b <= MAX_BLOCK_BUDGET; ++b) {
    values.plain[b] = static_cast<int>(Field(entry, kFieldOffset[b], kFieldWidth[b]));
    values.head[b] = hasHead ? static_cast<int>(Field(entry, kHeadOffset + kFieldOffset[b], kFieldWidth[b])) + 1
                             : BlockValues::NO_HEAD;
  }
  return values;
}

std::uint32_t BlockValueTable::Encode(const BlockValues& values) {
  std::uint32_t entry = 0;
  bool hasHead = values.head[0] != BlockValues::NO_HEAD;
  if (hasHead) entry |= 1u << kHeadFlagBit;
  for (int b = 1; b <= MAX_BLOCK_BUDGET; ++b) {
    entry |= static_cast<std::uint32_t>(values.plain[b]) << kFieldOffset[b];
    if (hasHead) entry |= static_cast<std::uint32_t>(values.head[b] - 1) << (kHeadOffset + kFieldOffset[b]);
  }
  return entry;
}

// Patterns are visited in rank order, so every pattern that a block leaves
// behind (fewer tiles at the lowest held position) is already in the table.
// The tiles at the lowest held position i are either loose or belong to a
// group whose lowest position is i; trying each such group covers every
// decomposition.
void BlockValueTable::Build(bool sequences) {
  std::array<int, 9> counts{};
  auto valuesOf = [&](int i) {
    BlockValues values;
    std::fill(std::begin(values.plain), std::end(values.plain), 0);
    std::fill(std::begin(values.head), std::end(values.head), BlockValues::NO_HEAD);
    if (i == positions_) return values;
    auto withRemoved = [&](std::initializer_list<int> taken) {
      for (int p : taken) --counts[p];
      BlockValues rest = Lookup(counts.data());
      for (int p : taken) ++counts[p];
      return rest;
    };
    values = withRemoved({i});  // one loose tile
    if (counts[i] >= 3) AddBlock(values, withRemoved({i, i, i}), 2);
    if (counts[i] >= 2) {
      BlockValues rest = withRemoved({i, i});
      AddBlock(values, rest, 1);
      for (int b = 0; b <= MAX_BLOCK_BUDGET; ++b) values.head[b] = std::max(values.head[b], rest.plain[b] + 1);
    }
    if (sequences && i + 1 < positions_ && counts[i + 1] > 0) {
      AddBlock(values, withRemoved({i, i + 1}), 1);
    }
    if (sequences && i + 2 < positions_ && counts[i + 2] > 0) {
      AddBlock(values, withRemoved({i, i + 2}), 1);
      if (counts[i + 1] > 0) AddBlock(values, withRemoved({i, i + 1, i + 2}), 2);
    }
    return values;
  };
  auto visit = [&](auto& self, int k, int left) -> void {
    if (k == positions_) {
      int lowest = 0;
      while (lowest < positions_ && counts[lowest] == 0) ++lowest;
      entries_[Rank(counts.data())] = Encode(valuesOf(lowest));
      return;
    }
    for (int c = 0; c < kCountValues && c <= left; ++c) {
      counts[k] = c;
      self(self, k + 1, left - c);
    }
    counts[k] = 0;
  };
  visit(visit, 0, MAX_SUIT_TILES);
}

}  // namespace rules
