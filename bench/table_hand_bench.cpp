// Whole hands played through the table by the test driver's default choices:
// the wall, every seat's judge, the referee's evaluations and payments.
#include <benchmark/benchmark.h>

#include "tests/game/rules/table_driver.h"

namespace {

void BM_PlayHand(benchmark::State& state) {
  rules::CTable table;
  rules::testing::CTableDriver driver(table, 2026);
  driver.StartGame();
  for (auto _ : state) {
    if (driver.GameOver()) {
      driver.EndGame();
      driver.StartGame();
    }
    // The log grows with every event of a game; a table in play keeps one game's.
    table.events.clear();
    benchmark::DoNotOptimize(driver.PlayHand());
  }
  state.counters["hands/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayHand);

}  // namespace
