/*
 * Covers computer play and timing: a computer-played draw thrown after the manual clock advances,
 * the think time reported for a keyed discard, and the quiet, winning-tile and meld placement
 * calls whose results show at once.
 */
#include <gtest/gtest.h>

#include "game/table/hand/hand_meld_sprite.h"
#include "game/table/hand/hand_tile_sprite.h"
#include "tests/game/rules/hand_notation.h"
#include "tests/game/table/hand/hand_harness.h"

namespace app::hand_testing {
namespace {

using rules::testing::Hand;
using rules::testing::Kind;

class HandPanelComputer : public HandHarness {};

TEST_F(HandPanelComputer, TheComputerKeepsTenpaiByThrowingTheDrawnTileAfterItsPause) {
  // Drawing 9m to the tenpai hand leaves 14 tiles, and throwing the 9m keeps the 5z wait.
  MakePanelAt(2, Hand("123m 456p 789s 234s 5z"), [this](CHandPanel& panel) {
    panel.SetComputerPlay(true);
    panel.OnTileDrawn(rules::MakeTileId(1, Kind("9m")), false, false, true);
  });
  int countBefore = 0;
  CheckAt(6, [&](CHandPanel& panel) {
    countBefore = panel.TileCount();
    clock.Advance(1000);
  });
  rules::TileId discarded = rules::NO_TILE;
  int thinkTime = 0;
  CheckAt(8, [&](CHandPanel& panel) {
    thinkTime = panel.GetThinkTime();
    panel.SetComputerPlay(false);
  });
  // The discard is read at frame 7, after the clock advance at frame 6 and before the check at
  // frame 8.
  CheckAt(7, [&](CHandPanel&) { discarded = Model().TakeDiscard().tile; });
  Run(9);
  EXPECT_EQ(countBefore, 14);
  EXPECT_EQ(discarded, rules::MakeTileId(1, Kind("9m")));
  EXPECT_EQ(thinkTime, GetGlobalTable().rp_ld * 500);
}

TEST_F(HandPanelComputer, TheThinkTimeOfAPlayersDiscard) {
  MakePanelAt(2, Hand("123m 456p 789s 234s 5z 9m"), [this](CHandPanel&) { Model().inputEnabled = false; });
  CheckAt(4, [&](CHandPanel&) { Model().inputEnabled = true; });
  // The clock advances 2500 before the selecting key, and the reported think time is expected to
  // equal that advance.
  CheckAt(6, [&](CHandPanel&) { clock.Advance(2500); });
  TapKey(6, 0x0E);  // backspace: position 13
  TapKey(8, 0x1C);
  int thinkTime = 0;
  CheckAt(10, [&](CHandPanel& panel) { thinkTime = panel.GetThinkTime(); });
  Run(11);
  EXPECT_EQ(thinkTime, 2500);
}

TEST_F(HandPanelComputer, QuietTilesWinningTilesAndMeldsPlacedAtOnce) {
  int winningX = 0;
  std::array<int, 4> unseen{};
  std::vector<int> meldXs;
  int width = 0;
  MakePanelAt(2, Hand("123m 456p 789s 2s"), [&](CHandPanel& panel) {
    panel.AddTileQuiet(rules::MakeTileId(1, Kind("2s")));
    winningX = panel.AddWinningTile(rules::MakeTileId(2, Kind("2s")));
    unseen = {Model().remainingCopies[Kind("2s")], Model().remainingCopies[Kind("1m")], panel.TileCount(),
              Model().win.winningTile};
    panel.AddMeld(rules::CMeld(rules::MakeTileId(0, Kind("7z")), rules::MakeTileId(1, Kind("7z")),
                               rules::MakeTileId(2, Kind("7z")), rules::FROM_NEXT_SEAT));
    panel.AddMeld(rules::CMeld(rules::MakeTileId(0, Kind("6z")), rules::MakeTileId(1, Kind("6z")),
                               rules::MakeTileId(2, Kind("6z")), rules::FROM_OPPOSITE_SEAT));
    for (const CHandMeldSprite* meld : panel.MeldSprites()) meldXs.push_back(meld->x);
    width = panel.Width();
  });
  Run(3);
  // Ten tiles plus the quiet 2s make 11. The winning tile stands one stride past them with an
  // 8-pixel gap: 42 + 528 + 8 = 578.
  EXPECT_EQ(winningX, 42 + 48 * 11 + 8);
  // Only the 2s added with AddTile counts as seen.
  EXPECT_EQ(unseen, (std::array<int, 4>{3, 3, 12, rules::MakeTileId(2, Kind("2s"))}));
  // The newest meld at 41 + 552 - 144, the older one 8 pixels right of it;
  // each pon is two upright small tiles and one sideways, 30 + 30 + 40.
  const int newest = 41 + 552 - 144;
  // newest is 449. The older meld follows at 449 + 100 + 8 = 557, and the width runs from 41 to
  // its right end: 657 - 41 = 616.
  EXPECT_EQ(meldXs, (std::vector<int>{newest + 100 + 8, newest}));
  EXPECT_EQ(width, newest + 100 + 8 + 100 - 41);
}

}  // namespace
}  // namespace app::hand_testing
