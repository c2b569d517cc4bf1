// Real game frames while an examination problem is played: the headless
// game on the built data set, its whole frame body (input, the task tree's
// move and draw, composing the sprites and presenting the back plane) timed
// frame by frame (the play is bench/puzzle_run.h's). Each benchmark plays
// the problem once per iteration and times the frames of one state:
// - Deal: the deal animation;
// - IdleTable: the table at rest with 14 tiles in the hand and a river;
// - DiscardSlide: from the discard until the next tile is drawn;
// - ResultPanel: the first 60 frames of the result panel.
// Time is the mean frame of the state. Counters: frames of the state; ms,
// the mean of each frame's fastest run, and worst_ms, the slowest of those.
// The goal is a small part of the 33 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/puzzle_run.h"
#include "sdk/draw/planes/drawing_workers.h"

namespace {

using kv_bench::Phase;
using kv_bench::PuzzleRun;
using kv_bench::kRunFrames;

void PuzzleFrames(benchmark::State& state, Phase wanted) {
  tamskGameSDK3rd::Draw::InstallDrawingWorkers();
  // The runs are alike frame by frame: each frame's fastest run counts.
  std::vector<double> fastest(kRunFrames, 1e9);
  std::vector<Phase> phases;
  for (auto _ : state) {
    std::vector<double> seconds;
    PuzzleRun().Play(phases, seconds);
    double total = 0;
    int frames = 0;
    for (size_t f = 0; f < seconds.size() && f < fastest.size(); ++f) {
      if (phases[f] != wanted) continue;
      total += seconds[f];
      fastest[f] = std::min(fastest[f], seconds[f]);
      ++frames;
    }
    state.SetIterationTime(frames > 0 ? total / frames : 0);
  }
  double total = 0, worst = 0;
  int frames = 0;
  for (size_t f = 0; f < fastest.size(); ++f) {
    if (phases[f] != wanted) continue;
    total += fastest[f];
    worst = std::max(worst, fastest[f]);
    ++frames;
  }
  state.counters["frames"] = frames;
  state.counters["ms"] = frames > 0 ? total / frames * 1e3 : 0;
  state.counters["worst_ms"] = worst * 1e3;
}

void Deal(benchmark::State& state) { PuzzleFrames(state, Phase::kDeal); }
void IdleTable(benchmark::State& state) { PuzzleFrames(state, Phase::kIdleTable); }
void DiscardSlide(benchmark::State& state) { PuzzleFrames(state, Phase::kDiscardSlide); }
void ResultPanel(benchmark::State& state) { PuzzleFrames(state, Phase::kResultPanel); }

BENCHMARK(Deal)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(IdleTable)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(DiscardSlide)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(ResultPanel)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
