// The headless game playing an examination problem on the built data set,
// shared by the benchmarks of real game frames. The wall is rigged so that
// the second draw wins: the rules are closed with Enter, the deal animates,
// the first drawn tile is held for a while and then discarded, the winning
// tile is drawn and taken with Enter, and the result panel comes up.
#pragma once

#include <functional>
#include <vector>

#include "bench/fastest_runs.h"
#include "game/frame/scene_command.h"
#include "game/scenes/puzzle_scene.h"
#include "game/rules/runtime_random.h"
#include "game/table/hand/hand_panel.h"
#include "game/table/panels/wall_view.h"
#include "tests/game/scenes/rigged_walls.h"
#include "tests/game/scenes/screens_fixture.h"

namespace kv_bench {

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
    start_ = Now();
  }
  void AfterFrame(app::CGameFrame& frame) override {
    seconds.push_back(Now() - start_);
    harness_.AfterFrame(frame);
  }
  std::vector<double> seconds;

 private:
  app::IFrameObserver& harness_;
  double start_ = 0;
};

class PuzzleRun : public app::ScreensTest {
 public:
  // Called at the start of every frame with its phase, on the game's thread;
  // the renderer still holds the previous frame's sprites.
  std::function<void(Phase, app::CGameFrame&)> onFrame;

  // Plays the problem once; answers each frame's phase and time.
  void Play(std::vector<Phase>& phases, std::vector<double>& seconds) {
    SetUp();
    UseBuiltDataSet();
    StartAt(app::SCENE_EXAM);
    FrameTimer timer(*this);
    AtFrame(1, [&timer] { app::CGameFrame::SetFrameObserver(&timer); });
    AtFrame(2, [] { rules::ApplicationRandom().Seed(11); });
    phases.assign(kRunFrames + 1, Phase::kOther);
    for (int f = 1; f <= kRunFrames; ++f) {
      AtFrame(f, [this, f, &phases] {
        phases[f - 1] = Drive();
        if (onFrame) onFrame(phases[f - 1], Frame());
      });
    }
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

}  // namespace kv_bench
