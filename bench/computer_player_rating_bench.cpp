// One discard decision of a computer-played seat: both raters over a 14-tile
// concealed hand. A ready hand is the costly case: every discard that keeps
// it ready evaluates each winning kind by self-draw and by ron, several
// hundred evaluations in all, and the whole decision must fit well inside a
// 33 ms frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/rules/computer_player_rating.h"
#include "tests/game/rules/tile_allocator.h"

namespace {

using namespace rules;

struct Decision {
  TileVector hand;
  TileVector dora;
  KindCounts seen{};
};

// The hands by argument: a random-looking start, one tile from ready, a
// ready hand with one three-sided wait, and a one-suit hand that stays ready
// on nearly every discard with up to nine waits.
constexpr const char* kHands[] = {
    "19m258p3679s12567z",
    "234m57p23456s88s1z9p",
    "234m567p23456s88s9p",
    "11123456789999m",
};

Decision MakeDecision(const char* text) {
  testing::TileAllocator tiles;
  Decision d;
  d.hand = tiles.Take(text);
  d.dora = tiles.Take("3z");
  for (TileId id : d.hand) ++d.seen[KindOf(id)];
  for (TileId id : d.dora) ++d.seen[KindOf(id)];
  return d;
}

void BM_RateDiscardsByVision(benchmark::State& state) {
  const Decision d = MakeDecision(kHands[state.range(0)]);
  const MeldList melds;
  const TileVector ownDiscards;
  std::vector<int> ratings;
  for (auto _ : state) {
    RateDiscardsByVision(ratings, d.hand, melds, 27, 28, d.dora, 40, ownDiscards, d.seen);
    benchmark::DoNotOptimize(ratings.data());
  }
  state.SetLabel(kHands[state.range(0)]);
}
BENCHMARK(BM_RateDiscardsByVision)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_RateDiscardsByShanten(benchmark::State& state) {
  const Decision d = MakeDecision(kHands[state.range(0)]);
  std::vector<int> ratings;
  for (auto _ : state) {
    RateDiscardsByShanten(ratings, d.hand);
    benchmark::DoNotOptimize(ratings.data());
  }
  state.SetLabel(kHands[state.range(0)]);
}
BENCHMARK(BM_RateDiscardsByShanten)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
