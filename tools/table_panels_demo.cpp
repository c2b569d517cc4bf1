// The table panels in the game's window, to look at by hand: the start
// stand-in opens the full window at once, where a dealt table is shown (the
// wall shuffled from a problem number, broken by the dice, with its first
// dora indicator; the centre plate, dice, first-dealer marker and round
// text; the key help), the player's thirteen tiles fly from the wall in four
// batches, a balloon is spoken and the effective-tile list appears. Alt+F4
// or a close ends it. Run it from the game's folder (the data set), as the
// game.
#include <utility>

#include "game/frame/game_frame.h"
#include "game/rules/puzzle_wall.h"
#include "game/rules/runtime_random.h"
#include "game/table/panels/effective_tile_panel.h"
#include "game/table/panels/table_info_panel.h"
#include "game/table/panels/wall_view.h"
#include "tools/practice_scene_start.h"

namespace {

class DealtTableScene : public app::CTask {
 public:
  explicit DealtTableScene(app::CGameFrame* frame) {
    tools::LoadTableImagesOnce(*frame);
    rules::ApplicationRandom().Seed(1);
    info_ = new app::CTableInfoPanel(table_, true);
    app::AttachTask(info_, this);
    table_.SetFirstDealer(0);
    info_->ShowRound();
    info_->ShowKeyHelpForMode(0);
    wallTiles_.Shuffle(rules::ApplicationRandom(), -1, 0);
    wall_ = new app::CWallView(0, wallTiles_);
    app::AttachTask(wall_, this);
    wallTiles_.Shuffle(rules::ApplicationRandom(), 123456789, 1);
    wallTiles_.RevealIndicator();
    const int diceSum = table_.dice[0] + table_.dice[1];
    wall_->SetBreak((diceSum - 1) % 4, diceSum);
    for (int n = 0; n < 82; ++n) {
      wallTiles_.DrawLive();
      wall_->TakeNextTile();
    }
    effective_ = new app::CEffectiveTilePanel;
    app::AttachTask(effective_, this);
    for (const auto& [kind, copies] : {std::pair{1, 4}, {4, 3}, {12, 2}, {20, 4}, {27, 3}, {33, 1}}) {
      effective_->AddEffectiveKind(kind, copies);
    }
    effective_->SetEffectiveSummary("６種１７枚", false);
    effective_->LayoutEffectiveList();
  }

  // Deals a batch every second: three of four tiles, then the last one.
  void OnMove() override {
    ++frames_;
    if (frames_ % 30 != 0 || batch_ > 3) return;
    if (batch_ < 3) {
      for (int n = 0; n < 4; ++n) wall_->DealStep(0, 4 * batch_, false);
    } else {
      wall_->DealStep(0, 12, false);
      info_->ShowSeatSpeech(0, 5, 0);
      effective_->SetVisible(true);
    }
    ++batch_;
  }

 private:
  app::TableInfoModel table_;
  int frames_ = 0;
  int batch_ = 0;
  rules::CPuzzleWall wallTiles_;
  app::CTableInfoPanel* info_ = nullptr;
  app::CWallView* wall_ = nullptr;
  app::CEffectiveTilePanel* effective_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) { return tools::RunWithPracticeScene<DealtTableScene>(argc, argv); }
