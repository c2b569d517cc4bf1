// Real game frames while an examination problem is played: the headless
// game on the built data set, its whole frame body (input, the task tree's
// move and draw, composing the sprites and presenting the back plane) timed
// frame by frame. The wall is rigged so that the second draw wins: the rules
// are closed with Enter, the deal animates, the first drawn tile is held for
// a while and then discarded, the winning tile is drawn and taken with
// Enter, and the result panel comes up. Each benchmark plays the problem
// once per iteration and times the frames of one state:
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

#include "bench/fastest_runs.h"
#include "game/frame/scene_command.h"
#include "game/scenes/puzzle_scene.h"
#include "game/rules/runtime_random.h"
#include "game/table/hand/hand_panel.h"
#include "game/table/panels/wall_view.h"
#include "sdk/draw/planes/drawing_workers.h"
#include "tests/game/scenes/rigged_walls.h"
#include "tests/game/scenes/screens_fixture.h"

namespace {

enum class Phase { kOther, kDeal, kIdleTable, kDiscardSlide, kResultPanel };

constexpr int kIdleFrames = 30;
constexpr int kResultFrames = 60;
constexpr int kRunFrames = 220;
constexpr int kKeyEnter = 0x1C;

// Passes every frame on to the harness and times what lies between its
// start and its end: the frame body.
class FrameTimer : public app::IFrameObserver {
 public:
  explicit FrameTimer(app::IFrameObserver& harness) : harness_(harness) {}
  void BeforeFrame(app::CGameFrame& frame) override {
    harness_.BeforeFrame(frame);
    start_ = kv_bench::Now();
  }
  void AfterFrame(app::CGameFrame& frame) override {
    seconds.push_back(kv_bench::Now() - start_);
    harness_.AfterFrame(frame);
  }
  std::vector<double> seconds;

 private:
  app::IFrameObserver& harness_;
  double start_ = 0;
};

class PuzzleRun : public app::ScreensTest {
 public:
  // Plays the problem once; answers each frame's phase and time.
  void Play(std::vector<Phase>& phases, std::vector<double>& seconds) {
    SetUp();
    UseBuiltDataSet();
    StartAt(app::SCENE_EXAM);
    FrameTimer timer(*this);
    AtFrame(1, [&timer] { app::CGameFrame::SetFrameObserver(&timer); });
    AtFrame(2, [] { rules::ApplicationRandom().Seed(11); });
    phases.assign(kRunFrames + 1, Phase::kOther);
    for (int f = 1; f <= kRunFrames; ++f) AtFrame(f, [this, f, &phases] { phases[f - 1] = Drive(); });
    Run(kRunFrames);
    TearDown();
    seconds = timer.seconds;
  }

 private:
  void TestBody() override {}

  // Lets Enter go, moves the play on, and names what this frame shows.
  Phase Drive() {
    if (enter_down_) Video().InjectKey(GameWindow(), 0, kKeyEnter, false, false);
    enter_down_ = false;
    auto* scene = FindTask<app::CPuzzleScene>();
    if (scene == nullptr) return Phase::kOther;
    if (scene->resultPanel != nullptr) return ++result_frames_ <= kResultFrames ? Phase::kResultPanel : Phase::kOther;
    if (scene->ruleScreen != nullptr) return PressEnter(Phase::kOther);
    const int tiles = scene->hand != nullptr ? scene->hand->TileCount() : 0;
    if (scene->state == app::PUZZLE_DEAL_ANIMATION) {
      if (tiles == 0 && !rigged_) {
        app::RigWinningWall(scene->puzzleWall);
        rigged_ = true;
      }
      return Phase::kDeal;
    }
    if (scene->state != app::PUZZLE_PLAY) return Phase::kOther;
    if (tiles == 14 && ++held_frames_ > kIdleFrames) {
      held_frames_ = 0;
      discarded_ = true;
      return PressEnter(Phase::kIdleTable);
    }
    if (tiles == 14) return discarded_ ? Phase::kIdleTable : Phase::kOther;
    return discarded_ ? Phase::kDiscardSlide : Phase::kOther;
  }

  Phase PressEnter(Phase phase) {
    Video().InjectKey(GameWindow(), 0, kKeyEnter, false, true);
    enter_down_ = true;
    return phase;
  }

  bool enter_down_ = false;
  bool rigged_ = false;
  bool discarded_ = false;
  int held_frames_ = 0;
  int result_frames_ = 0;
};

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
