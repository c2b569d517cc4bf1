// The after-match panel in the game's window, to look at by hand: the start
// stand-in opens the full window at once over a table whose four players
// have just finished an east-south game (fixture state: the player second,
// a level gained, the winner on a four-game streak). The normal flow shows
// the winner and ranking, then the experience and flags, then the menu with
// its countdown; with --report the report flow shows the report of a game
// finished for the player and the lobby button only. Alt+F4 or a close ends
// it. Run it from the game's folder (the data set), as the game.
#include <cstring>
#include <vector>

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/scenes/after_match_panel.h"
#include "game/rules/table.h"
#include "game/table/panels/player_plates.h"
#include "game/table/panels/table_info_panel.h"
#include "tools/practice_scene_start.h"

namespace {

bool report_flow = false;

struct FixtureSeat {
  const char* name;
  const char* area;
  int rank, level, nextLevel, flags, gain, experience, nextLevelExperience, eastStreak, eastSouthStreak;
};

// The player (seat 0) is second; seat 2 wins its fourth east-south game in a row.
constexpr FixtureSeat kSeats[4] = {
    {"こるばね", "東京都", 1, 11, 12, 37, 300, 5420, 6000, 0, 0},
    {"北の風来坊", "北海道", 2, 8, 8, 12, 45, 2100, 2600, 0, 0},
    {"Ｍｉｎａｍｉ", "大阪府", 0, 20, 20, 140, 512, 18000, 19000, 2, 4},
    {"西野ツモ子", "福岡県", 3, 5, 5, 3, -20, 900, 1200, 0, 1},
};

void FillFixtureTable() {
  rules::CTable& table = app::GetGlobalTable();
  table.viewSeat = 0;
  table.rp_bk = 2;
  table.rp_py = 80;
  table.rp_ll = 15;
  table.referee.gp_btm = 1718000000;
  for (int seat = 0; seat < 4; ++seat) {
    const FixtureSeat& f = kSeats[seat];
    rules::CSeatStats& s = table.stats[seat];
    s.up_unm = f.name;
    s.up_area = f.area;
    s.up_prof = "初段\n東風戦の鬼";
    s.up_rnk = f.rank;
    s.up_lvl = f.level;
    s.up_nlvl = f.nextLevel;
    s.up_hata = f.flags;
    s.up_aexp = f.gain;
    s.up_nexp = f.experience;
    s.up_bexp = f.nextLevelExperience;
    s.up_wseq = f.eastStreak;
    s.up_wsq2 = f.eastSouthStreak;
    s.up_mflg = seat % 2 == 0 ? 1 : 0;
    s.up_r2i = {(seat + 0) % 4, (seat + 1) % 4, (seat + 2) % 4, (seat + 3) % 4};
  }
}

class AfterMatchScene : public app::CTask {
 public:
  explicit AfterMatchScene(app::CGameFrame* frame) {
    tools::LoadTableImagesOnce(*frame);
    FillFixtureTable();
    app::CGameData& data = *frame->GetGameData().Get();
    data.player_points = 500;
    data.points_for_next_game = 80;
    info_ = new app::CTableInfoPanel(table_, true);
    app::AttachTask(info_, this);
    table_.SetFirstDealer(0);
    app::BuildPlates(*info_, app::GetGlobalTable());
    app::AttachTask(new app::CPostGamePanel(info_, report_flow), this);
  }

 private:
  app::TableInfoModel table_{.dice = {3, 4}};
  app::CTableInfoPanel* info_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--report") == 0) {
      report_flow = true;
    } else {
      arguments.push_back(argv[i]);
    }
  }
  arguments.push_back(nullptr);
  return tools::RunWithPracticeScene<AfterMatchScene>(static_cast<int>(arguments.size()) - 1, arguments.data());
}
