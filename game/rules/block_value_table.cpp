#include "game/rules/block_value_table.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace rules {

namespace {

constexpr int kCountValues = 5;  // a kind is held 0-4 times
constexpr int kTileLimits = MAX_SUIT_TILES + 1;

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

// Patterns are visited in rank order, so every pattern that a block leaves
// behind (fewer tiles at the lowest held position) is already in the table.
// The tiles at the lowest held position i are either loose or belong to a
// group whose lowest position is i; trying each such group covers every
// decomposition.
void BlockValueTable::Build(bool sequences) {
  std::array<int, 9> counts{};
  std::unordered_map<std::uint64_t, std::uint16_t> ids;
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
      BlockValues values = valuesOf(lowest);
      std::uint64_t key = 0;
      for (int b = 0; b <= MAX_BLOCK_BUDGET; ++b) key = key << 12 | (values.plain[b] << 6) | (values.head[b] & 63);
      auto [it, added] = ids.emplace(key, static_cast<std::uint16_t>(distinct_.size()));
      if (added) distinct_.push_back(values);
      entries_[Rank(counts.data())] = it->second;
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
