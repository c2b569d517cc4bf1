// The command judge's per-event update: one seat's draws and discards over
// random hands, played through its seat command (tile list plus judge).
// The hands and their discards are worked out before timing; a new hand is
// dealt every 30 draws.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/rules/seat_command.h"
#include "game/rules/table.h"

namespace {

struct ScriptedHand {
  rules::TileVector deal;
  std::vector<rules::TileId> draws;
  std::vector<rules::TileId> discards;
};

std::vector<ScriptedHand> RandomHands(int count, int turns) {
  std::mt19937 random(2024);
  rules::TileVector wall;
  for (int id = 0; id < 256; ++id) {
    if (rules::IsValidTileId(id)) wall.push_back(id);
  }
  std::vector<ScriptedHand> hands;
  for (int i = 0; i < count; ++i) {
    std::shuffle(wall.begin(), wall.end(), random);
    ScriptedHand hand;
    hand.deal.assign(wall.begin(), wall.begin() + 13);
    rules::TileVector held = hand.deal;
    for (int turn = 0; turn < turns; ++turn) {
      const rules::TileId drawn = wall[13 + turn];
      held.push_back(drawn);
      // Half the time the drawn tile goes straight out.
      const std::size_t out = random() % 2 ? held.size() - 1 : random() % held.size();
      hand.draws.push_back(drawn);
      hand.discards.push_back(held[out]);
      held.erase(held.begin() + static_cast<std::ptrdiff_t>(out));
    }
    hands.push_back(hand);
  }
  return hands;
}

void BM_DrawAndDiscard(benchmark::State& state) {
  constexpr int kTurns = 30;
  const auto hands = RandomHands(256, kTurns);
  rules::CTable table;
  table.roundInfo.yp_crest = 50;
  rules::CSeatCommand& command = table.CreateSeatCommand(0);
  std::size_t hand = 0;
  int turn = kTurns;
  for (auto _ : state) {
    if (turn == kTurns) {
      hand = (hand + 1) % hands.size();
      turn = 0;
      command.OnHandStart();
      command.OnDeal(0, 1, hands[hand].deal);
    }
    command.OnDraw(0, 1, hands[hand].draws[turn]);
    command.OnDiscard(0, 1, 0, hands[hand].discards[turn]);
    benchmark::DoNotOptimize(command.ts_snm);
    ++turn;
  }
  state.SetItemsProcessed(2 * state.iterations());  // two events per turn
}
BENCHMARK(BM_DrawAndDiscard);

}  // namespace
