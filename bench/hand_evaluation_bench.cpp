// Hand evaluation over random complete hands, concealed and with melds: the
// computer players evaluate several hundred hands within one frame.
#include <benchmark/benchmark.h>

#include "game/rules/hand_evaluation.h"
#include "tests/game/rules/random_hand.h"

namespace {

using namespace rules;

void BM_EvaluateHand(benchmark::State& state) {
  testing::RandomHandMaker maker(42);
  std::vector<testing::RandomHand> hands;
  for (int i = 0; i < 1024; ++i) hands.push_back(maker.Make(static_cast<int>(state.range(0))));
  const TileVector dora = {3};
  size_t i = 0;
  for (auto _ : state) {
    const testing::RandomHand& h = hands[i++ % hands.size()];
    CHandResult result = EvaluateHand(h.win, h.hand, h.melds, 1, false, i % 2 == 0, false, false, false, false,
                                      false, 27, 28, dora, dora);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
}

// The argument is the most declared melds a hand may have.
BENCHMARK(BM_EvaluateHand)->Arg(0)->Arg(4);

}  // namespace
