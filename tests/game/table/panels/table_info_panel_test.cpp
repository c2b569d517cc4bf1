/*
 * Drives one CTableInfoPanel, attached to a fresh task tree and reading the fixture's
 * TableInfoModel, by calling its methods and MoveTaskTree or DrawTaskTree directly instead of
 * through a running game. It checks the round text, the marker picture and screen points chosen
 * for each seat, which plate a pixel belongs to, the centre light's timing under a manual clock,
 * the dice and the key help. Several tests write the global table and set it back at their end,
 * and TearDown clears RemainingDrawsHelpFlag, because both outlive the fixture.
 */
#include "game/table/panels/table_info_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "game/frame/game_data.h"
#include "game/frame/task.h"
#include "tests/platform/manual_clock.h"

namespace app {
namespace {

// Model changes made after SetUp show in later panel reads, so table_ must outlive the panel;
// TearDown destroys the registry before the members go.
class InfoPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateTaskRegistry();
    root_ = new CTask;
    GetTaskRegistry()->root = root_;
    panel_ = static_cast<CTableInfoPanel*>(AttachTask(new CTableInfoPanel(table_, true), root_));
  }
  void TearDown() override {
    RemainingDrawsHelpFlag = false;
    DestroyTaskRegistry();
  }

  TableInfoModel table_;
  CTask* root_ = nullptr;
  CTableInfoPanel* panel_ = nullptr;
};

TEST_F(InfoPanelTest, RoundTextNamesWindHandAndHonba) {
  struct Case {
    int wind;
    int hand;
    int honba;
    const char* text;
  };
  // Wind 0 to 3 gives 東 to 北 and hand 0 to 3 gives 一局 to 四局; honba below 10 is one full-width
  // digit, while 10 and 123 come out in ASCII digits.
  const Case cases[] = {
      {0, 0, 0, "東一局\n０本場"},  {1, 2, 3, "南三局\n３本場"},    {3, 3, 9, "北四局\n９本場"},
      {0, 1, 10, "東二局\n10本場"}, {2, 0, 123, "西一局\n123本場"},
  };
  rules::CReferee& referee = GetGlobalTable().referee;
  for (const Case& c : cases) {
    referee.gp_lbak = c.wind;
    referee.gp_loya = c.hand;
    referee.gp_lren = c.honba;
    panel_->ShowRound();
    EXPECT_EQ(panel_->RoundText().font.text, c.text);
    EXPECT_EQ(panel_->RoundText().font.linePitch, 30);
  }
  EXPECT_TRUE(panel_->RoundTextShown());
  // Restores the referee's values for later tests on the shared table.
  referee.gp_lbak = referee.gp_loya = referee.gp_lren = 0;
}

TEST_F(InfoPanelTest, MarkerPictureIsTheRoundWindHeldToTheWindsPlayed) {
  struct Case {
    int roundWind;
    int windsPlayed;
    int index;
  };
  rules::CTable& table = GetGlobalTable();
  // The cases fit roundWind − 27 capped at windsPlayed − 1 and never below 0: 30 with two winds
  // played gives 1, 26 gives 0, and 27 with none played gives 0.
  for (const Case c :
       {Case{27, 1, 0}, Case{28, 1, 0}, Case{28, 2, 1}, Case{30, 2, 1}, Case{26, 2, 0}, Case{27, 0, 0}}) {
    table.referee.roundWind = c.roundWind;
    table.rp_bk = c.windsPlayed;
    EXPECT_EQ(panel_->MarkerPictureIndex(), c.index) << c.roundWind << " " << c.windsPlayed;
  }
  table.referee.roundWind = 27;
  table.rp_bk = 1;
}

TEST_F(InfoPanelTest, DealerMarkerAndSeatPointsTurnWithTheSeat) {
  // Each seat's point is the previous one turned a quarter about a 768-pixel square: (x, y)
  // becomes (y, 768 − x), so (652, 748) becomes (748, 116).
  const ScreenPoint expected[] = {{652, 748}, {748, 116}, {116, 20}, {20, 652}};
  for (int seat = 0; seat < 4; ++seat) {
    table_.SetFirstDealer(seat);
    EXPECT_EQ(panel_->MarkerPoint(), expected[seat]) << seat;
  }
  EXPECT_EQ(panel_->ReadyMarkPoint(0), (ScreenPoint{40, 730}));
  EXPECT_EQ(panel_->ResultMarkPoint(2), (ScreenPoint{376, 32}));
  EXPECT_EQ(panel_->ThrownDicePoints(0)[0], (ScreenPoint{352, 384}));
  EXPECT_EQ(panel_->ThrownDicePoints(0)[1], (ScreenPoint{416, 384}));
}

TEST_F(InfoPanelTest, PlateHoverLeavesEdgeAndMiddlePixelsToNoSeat) {
  struct Case {
    int x;
    int y;
    int seat;
  };
  // Along y 750 seat 0 covers x 1 to 383, while 0 and 384 give −1; each other plate likewise
  // leaves its outer pixel and the pixel at its middle to no seat, as (750, 384) and (20, 384)
  // show.
  const Case cases[] = {
      {0, 750, -1},   {1, 750, 0},   {383, 750, 0}, {384, 750, -1}, {200, 727, -1}, {200, 768, -1},
      {750, 384, -1}, {750, 385, 1}, {750, 767, 1}, {768, 500, -1}, {400, 0, -1},   {385, 1, 2},
      {767, 40, 2},   {400, 41, -1}, {20, 384, -1}, {20, 383, 3},   {1, 1, 3},      {0, 20, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CTableInfoPanel::PlateSeatAt(c.x, c.y), c.seat) << c.x << "," << c.y;
}

TEST_F(InfoPanelTest, CentreLightBlinksOnlyAfterFiveSecondsOfOneTurn) {
  platform::ManualClock clock;
  panel_->SetClock(clock);
  table_.dealerSeat = 3;
  panel_->SetTurn(true, 1);
  // Seat 1 seen from a dealer on seat 3 is two places on: the overlay, turned
  // to the dealer, lights its own variant 2.
  EXPECT_EQ(panel_->ShownCentre(), (CTableInfoPanel::CentreLook{2, 1, 2}));
  int dark = 0;
  // 150 frames of 33 ms make 4950 ms, under five seconds, so the light never goes dark; the extra
  // 100 ms then passes the mark.
  for (int frame = 0; frame < 150; ++frame) {
    clock.Advance(33);
    MoveTaskTree(root_);
    dark += panel_->ShownCentre().index == 1;
  }
  EXPECT_FALSE(panel_->TurnTimerExpired());
  EXPECT_EQ(dark, 0);
  clock.Advance(100);
  // Thirty more frames cover about one second, and half of them show the dark look.
  for (int frame = 0; frame < 30; ++frame) {
    clock.Advance(33);
    MoveTaskTree(root_);
    const CTableInfoPanel::CentreLook look = panel_->ShownCentre();
    dark += look.index == 1;
    if (look.index == 1) {
      EXPECT_EQ(look, (CTableInfoPanel::CentreLook{1, 0, 0}));
    }
  }
  EXPECT_TRUE(panel_->TurnTimerExpired());
  EXPECT_EQ(dark, 15) << "half of each second dark";

  // Ending the turn shows the same look as a dark frame.
  panel_->SetTurn(false, 0);
  EXPECT_EQ(panel_->ShownCentre(), (CTableInfoPanel::CentreLook{1, 0, 0}));
}

TEST_F(InfoPanelTest, ThrownDiceRollWhileTheOwnerRollsThenTakeItsValues) {
  // While dicePhase is 1 the centre shows index 0; once it goes back to 0 the next move shows
  // index 1.
  table_.dicePhase = 1;
  MoveTaskTree(root_);
  EXPECT_EQ(panel_->ShownCentre().index, 0);
  table_.diceRolling = true;
  MoveTaskTree(root_);
  EXPECT_TRUE(panel_->DiceRolling());
  for (int frame = 0; frame < 5; ++frame) {
    MoveTaskTree(root_);
    EXPECT_GE(panel_->ShownDice()[0], 1);
    EXPECT_LE(panel_->ShownDice()[0], 6);
  }
  // When rolling stops, the next move shows the owner's dice values in place of the random faces.
  table_.diceRolling = false;
  table_.dice[0] = 4;
  table_.dice[1] = 2;
  MoveTaskTree(root_);
  EXPECT_FALSE(panel_->DiceRolling());
  EXPECT_EQ(panel_->ShownDice()[0], 4);
  EXPECT_EQ(panel_->ShownDice()[1], 2);
  table_.dicePhase = 0;
  MoveTaskTree(root_);
  EXPECT_EQ(panel_->ShownCentre().index, 1);
}

TEST_F(InfoPanelTest, KeyHelpModesAndHiding) {
  struct Case {
    int mode;
    const char* text;
  };
  // Modes 0 to 2 have their texts; 3 and −1 still show the help, with empty text.
  const Case cases[] = {
      {0, "↑・↓キーで選択\nEnterキーで決定\n\nマウスクリックで選択"},
      {1, "←・→キーで選択\nEnterキーで決定\n\nマウスクリックで選択"},
      {2, "Enterキーで決定\n\nマウスクリックで選択"},
      {3, ""},
      {-1, ""},
  };
  int layer = panel_->KeyHelpLayer();
  for (const Case& c : cases) {
    panel_->ShowKeyHelpForMode(c.mode);
    EXPECT_TRUE(panel_->KeyHelpShown()) << c.mode;
    EXPECT_EQ(panel_->KeyHelpText(), c.text) << c.mode;
    EXPECT_NE(panel_->KeyHelpLayer(), layer) << "the sprite is added anew";
    layer = panel_->KeyHelpLayer();
  }
  panel_->ShowKeyHelpForMode(2);
  // Hiding keeps the last text; only the shown state changes.
  panel_->ShowKeyHelp(false, "");
  EXPECT_FALSE(panel_->KeyHelpShown());
  EXPECT_EQ(panel_->KeyHelpText(), "Enterキーで決定\n\nマウスクリックで選択");
}

TEST_F(InfoPanelTest, RemainingDrawsHelpReplacesOnlyItsOwnText) {
  rules::CTable& table = GetGlobalTable();
  table.roundInfo.yp_crest = 17;
  table.rp_bk = 2;
  // With the flag set, each draw rewrites the help from the remaining count and rp_bk: 2 gives
  // ◎東南戦◎ and 1 gives ●東風戦●.
  RemainingDrawsHelpFlag = true;
  DrawTaskTree(root_);
  EXPECT_EQ(panel_->KeyHelpText(), "残り自摸牌：17牌\n◎東南戦◎");
  table.roundInfo.yp_crest = 3;
  table.rp_bk = 1;
  DrawTaskTree(root_);
  EXPECT_EQ(panel_->KeyHelpText(), "残り自摸牌：3牌\n●東風戦●");
  // Another help keeps the panel's side until it is hidden.
  panel_->ShowKeyHelpForMode(1);
  DrawTaskTree(root_);
  EXPECT_TRUE(panel_->KeyHelpText().starts_with("←・→"));
  // Once the other help is hidden, the next draw brings the remaining-draws text back.
  panel_->ShowKeyHelp(false, "");
  DrawTaskTree(root_);
  EXPECT_EQ(panel_->KeyHelpText(), "残り自摸牌：3牌\n●東風戦●");
  table.roundInfo.yp_crest = 0;
}

}  // namespace
}  // namespace app
