// The after-match panel on the widget stage: a finished four-player table
// in the global table model, the panel over a table information panel, a
// fake calendar beside the harness's frame clock, and what the panel showed
// noted frame by frame (the panel is gone once the run ends).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/frame/game_data.h"
#include "game/scenes/after_match_exp_bar.h"
#include "game/scenes/after_match_message.h"
#include "game/scenes/after_match_panel.h"
#include "game/scenes/after_match_switches.h"
#include "game/widgets/label.h"
#include "game/widgets/selector.h"
#include "game/rules/runtime_random.h"
#include "game/rules/table.h"
#include "game/table/panels/table_info_panel.h"
#include "platform/seconds_clock.h"
#include "tests/game/widgets/widget_stage_fixture.h"

namespace app {

class AfterMatchCalendar : public platform::ISecondsClock {
 public:
  std::int64_t GetSeconds() override { return now; }
  std::int64_t now = 1718000000;
};

// What the panel showed at the end of a frame's move.
struct AfterMatchNote {
  int state = -1;
  int frameCounter = 0;
  int points = 0;
  int choice = 0;
  int finalChoice = 0;
  bool countdownDone = false;
  bool refreshButton = false;
  bool menu = false;
  DWORD now = 0;
  std::size_t outgoingSize = 0;
};

struct AfterMatchLabel {
  std::string text;
  int x, y;
};

// A finished four-player match in the table model: seats 0..3 finish
// second, third, first and fourth; the player is seat 0.
inline void FillFinishedTable(rules::CTable& table) {
  table.viewSeat = 0;
  table.rp_bk = 1;
  table.rp_py = 80;
  table.rp_ll = 15;
  table.referee.gp_btm = 1718000000;
  const std::array<const char*, 4> names = {"一郎", "二郎", "三郎", "四郎"};
  const std::array<int, 4> ranks = {1, 2, 0, 3};
  const std::array<int, 4> gains = {300, 45, 512, -20};
  for (int seat = 0; seat < 4; ++seat) {
    rules::CSeatStats& s = table.stats[seat];
    s.up_unm = names[seat];
    s.up_area = "東京都";
    s.up_prof = "";
    s.up_rnk = ranks[seat];
    s.up_lvl = s.up_nlvl = 5;
    s.up_aexp = gains[seat];
    s.up_nexp = 5420;
    s.up_bexp = 6000;
    s.up_wseq = s.up_wsq2 = 0;
    s.up_rtt = 15;
    s.up_r2i = {seat, (seat + 1) % 4, (seat + 2) % 4, (seat + 3) % 4};
  }
}

class AfterMatchPanelTest : public harness::WidgetStageTest {
 protected:
  void SetUp() override {
    WidgetStageTest::SetUp();
    FillFinishedTable(GetGlobalTable());
    LastPostGameMessage() = {};
    rules::ApplicationRandom().Seed(1);
  }
  void TearDown() override {
    switches_ = {};
    LastPostGameMessage() = {};
    WidgetStageTest::TearDown();
  }

  // Runs `frames` frames with the panel made on the stage. prepare(data)
  // sets the game data first; each frame's move is noted, then act(frame,
  // panel) runs, as an owner would.
  void RunPanel(int frames, bool report, std::function<void(CGameData&)> prepare = {},
                std::function<void(int, CPostGamePanel&)> act = {}) {
    notes_.clear();
    labels_.clear();
    OnStageMove([this, act](int frame) {
      AfterMatchNote& n = notes_[frame];
      n = {panel_->state, panel_->frameCounter, panel_->points, panel_->choice, panel_->finalChoice,
           panel_->countdownDone, panel_->refreshButton != nullptr, panel_->menuSelector != nullptr,
           CGameFrame::GetFrameClock().GetTime(), Frame().GetGameData().Get()->outgoing_messages.size()};
      keyHelpShown_ = info_->KeyHelpShown();
      outgoing_ = Frame().GetGameData().Get()->outgoing_messages;
      labels_.clear();
      CollectLabels(panel_);
      if (act) act(frame, *panel_);
    });
    RunStage(frames, [this, report, prepare](CTask& stage, CGameFrame& frame) {
      CGameData& data = *frame.GetGameData().Get();
      data.player_points = 500;
      data.points_for_next_game = 80;
      data.player_number = 42;
      data.outgoing_messages.clear();
      if (prepare) prepare(data);
      info_ = static_cast<CTableInfoPanel*>(AttachTask(new CTableInfoPanel(false), &stage));
      panel_ = static_cast<CPostGamePanel*>(
          AttachTask(new CPostGamePanel(info_, report, CGameFrame::GetFrameClock(), calendar_, switches_), &stage));
    });
  }

  // The first frame whose note is in `state`; 0 when none.
  int FirstFrameIn(int state) const {
    for (const auto& [frame, note] : notes_) {
      if (note.state == state) return frame;
    }
    return 0;
  }
  const AfterMatchNote& Last() const { return notes_.rbegin()->second; }
  // The labels under the panel at the last frame noted.
  const AfterMatchLabel* LabelAt(int x, int y) const {
    for (const AfterMatchLabel& label : labels_) {
      if (label.x == x && label.y == y) return &label;
    }
    return nullptr;
  }
  const AfterMatchLabel* LabelWithY(int y) const {
    for (const AfterMatchLabel& label : labels_) {
      if (label.y == y) return &label;
    }
    return nullptr;
  }

  template <typename Task>
  static int CountTasks(CTask* from) {
    int count = dynamic_cast<Task*>(from) != nullptr && from->IsAlive() ? 1 : 0;
    for (CTask* child : from->GetChildren()) count += CountTasks<Task>(child);
    return count;
  }

  AfterMatchCalendar calendar_;
  // The unattended switches the panel is made with.
  AfterMatchSwitches switches_;
  CPostGamePanel* panel_ = nullptr;
  CTableInfoPanel* info_ = nullptr;
  std::map<int, AfterMatchNote> notes_;
  std::vector<AfterMatchLabel> labels_;
  std::string outgoing_;
  bool keyHelpShown_ = false;

 private:
  void CollectLabels(CTask* task) {
    if (auto* label = dynamic_cast<CLabel*>(task); label != nullptr && label->IsAlive()) {
      labels_.push_back({label->plane.font.text, label->x, label->y});
    }
    for (CTask* child : task->GetChildren()) CollectLabels(child);
  }
};

}  // namespace app
