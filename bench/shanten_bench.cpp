// Shanten of random hands: 14-tile hands for CalcShanten and 13-tile hands
// with no melds for CalcShantenWithMelds, and tenpai hands holding a kind
// four times, for which CalcShantenWithMelds looks for a wait still live.
// The hands are dealt before timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/rules/shanten.h"
#include "tests/game/rules/random_hand.h"

namespace {

std::vector<rules::TileVector> RandomHands(int count, int size) {
  std::mt19937 random(12345);
  rules::TileVector wall;
  for (int id = 0; id < 256; ++id) {
    if (rules::IsValidTileId(id)) wall.push_back(id);
  }
  std::vector<rules::TileVector> hands;
  for (int i = 0; i < count; ++i) {
    std::shuffle(wall.begin(), wall.end(), random);
    hands.emplace_back(wall.begin(), wall.begin() + size);
  }
  return hands;
}

void BM_CalcShanten14(benchmark::State& state) {
  const auto hands = RandomHands(1 << 16, 14);
  rules::CalcShanten(hands[0]);  // builds the block tables outside the timing
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rules::CalcShanten(hands[i]));
    i = (i + 1) & (hands.size() - 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcShanten14);

void BM_CalcShantenWithMelds13(benchmark::State& state) {
  const auto hands = RandomHands(1 << 16, 13);
  const rules::MeldList melds;
  rules::CalcShanten(hands[0]);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rules::CalcShantenWithMelds(hands[i], melds));
    i = (i + 1) & (hands.size() - 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcShantenWithMelds13);

// Complete hands less one tile, kept when some kind is held four times.
std::vector<rules::TileVector> TenpaiHandsHoldingFour(int count) {
  rules::testing::RandomHandMaker maker(12345);
  std::mt19937 random(12345);
  std::vector<rules::TileVector> hands;
  while (static_cast<int>(hands.size()) < count) {
    rules::TileVector hand = maker.Make(0).hand;
    hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(random() % hand.size()));
    rules::KindCounts counts;
    rules::SuitCounts suits;
    rules::CountTiles(hand, counts, suits);
    if (std::find(counts.begin(), counts.end(), 4) != counts.end()) hands.push_back(hand);
  }
  return hands;
}

void BM_CalcShantenWithMeldsHoldingFour(benchmark::State& state) {
  const auto hands = TenpaiHandsHoldingFour(1 << 12);
  const rules::MeldList melds;
  rules::CalcShanten(hands[0]);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rules::CalcShantenWithMelds(hands[i], melds));
    i = (i + 1) & (hands.size() - 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcShantenWithMeldsHoldingFour);

}  // namespace
