// Selecting a tile of a 14-tile hand as the hand panel does it: the shanten
// of the hand, of the hand without the tile and of it with each of the 34
// kinds (36 computations), then the effective-tile list filled, each count
// text rendered at size 20 and again at 45, and the summary at 60. Hands:
// one far from tenpai whose discard leaves 13 effective kinds, and a tenpai
// hand with 2, each the same tile selected again, and the far hand with two
// tiles selected in turn. The goal is a small part of a 33 ms frame; the counter
// `entries` is the list's length.
#include <benchmark/benchmark.h>

#include <array>
#include <initializer_list>

#include "game/frame/task.h"
#include "game/rules/tiles.h"
#include "game/table/hand/effective_list.h"
#include "game/table/hand/hand_analysis.h"
#include "game/table/panels/effective_tile_panel.h"
#include "sdk/draw/planes/drawing_workers.h"

namespace {

using rules::MakeTileId;

// Writes "147m" style groups as tiles; copies count up per kind.
rules::TileVector Tiles(std::initializer_list<std::pair<const char*, int>> groups) {
  rules::TileVector tiles;
  std::array<int, rules::KIND_COUNT> used{};
  for (const auto& [digits, base] : groups) {
    for (const char* d = digits; *d != 0; ++d) {
      const int kind = base + (*d - '1');
      tiles.push_back(MakeTileId(used[kind]++, kind));
    }
  }
  return tiles;
}

rules::TileVector FarHand() { return Tiles({{"147", 0}, {"258", 9}, {"369", 18}, {"12345", 27}}); }
rules::TileVector TenpaiHand() { return Tiles({{"1239", 0}, {"456", 9}, {"78923", 18}, {"55", 27}}); }

std::array<int, rules::KIND_COUNT> Unseen(const rules::TileVector& hand) {
  std::array<int, rules::KIND_COUNT> left;
  left.fill(4);
  for (const rules::TileId tile : hand) --left[rules::KindOf(tile)];
  return left;
}

// Selects the tiles at `indices` in turn, one a round.
void SelectTile(benchmark::State& state, const rules::TileVector& hand, std::initializer_list<int> indices) {
  tamskGameSDK3rd::Draw::InstallDrawingWorkers();
  app::CreateTaskRegistry();
  auto* panel = new app::CEffectiveTilePanel();
  const auto unseen = Unseen(hand);
  int entries = 0;
  auto next = indices.begin();
  for (auto _ : state) {
    const int index = *next;
    if (++next == indices.end()) next = indices.begin();
    const app::EffectiveTiles effective = app::ComputeEffectiveTiles(hand, index, {}, unseen);
    app::FillEffectiveList(*panel, effective);
    entries = panel->count;
  }
  state.counters["entries"] = entries;
  delete panel;
  app::DestroyTaskRegistry();
}

void SelectTileFarFromTenpai(benchmark::State& state) { SelectTile(state, FarHand(), {13}); }
BENCHMARK(SelectTileFarFromTenpai)->Unit(benchmark::kMillisecond);

void SelectTileInTenpai(benchmark::State& state) { SelectTile(state, TenpaiHand(), {3}); }
BENCHMARK(SelectTileInTenpai)->Unit(benchmark::kMillisecond);

// The cursor moving between two tiles of the far hand whose discards leave
// 13 kinds (the large layout) and 19 (the small one), in turn, so that
// every count text changes size and the summary changes.
void SelectTilesInTurnFarFromTenpai(benchmark::State& state) { SelectTile(state, FarHand(), {13, 1}); }
BENCHMARK(SelectTilesInTurnFarFromTenpai)->Unit(benchmark::kMillisecond);

// The summary text alone, at size 60 and weight 900.
void SummaryTextOnly(benchmark::State& state) {
  tamskGameSDK3rd::Draw::InstallDrawingWorkers();
  app::CreateTaskRegistry();
  auto* panel = new app::CEffectiveTilePanel();
  const app::EffectiveTiles effective = app::ComputeEffectiveTiles(FarHand(), 13, {}, Unseen(FarHand()));
  const std::string summary = app::EffectiveSummaryText(effective);
  for (auto _ : state) panel->SetEffectiveSummary(summary, effective.goesBack);
  delete panel;
  app::DestroyTaskRegistry();
}
BENCHMARK(SummaryTextOnly)->Unit(benchmark::kMillisecond);

// The rules part alone.
void EffectiveTilesOnly(benchmark::State& state) {
  const rules::TileVector hand = FarHand();
  const auto unseen = Unseen(hand);
  for (auto _ : state) benchmark::DoNotOptimize(app::ComputeEffectiveTiles(hand, 13, {}, unseen));
}
BENCHMARK(EffectiveTilesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
