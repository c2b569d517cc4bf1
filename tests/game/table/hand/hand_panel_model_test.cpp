/*
 * Drives CHandPanel through HandHarness. Each test builds a panel at a frame from a notation hand,
 * optionally running a callback on it, and schedules key presses and CheckAt callbacks at later
 * frames. Run then advances the frames, and the callbacks copy panel and Model() state into locals
 * that are asserted afterwards. The cases cover the 14-tile cap, riichi locking, the
 * Japanese-layout keys, the split view, the effective-tile panel and dora badges. Loops over cases
 * clear the schedule and records after each pass, so every pass starts again at frame 2.
 */
#include <gtest/gtest.h>

#include "game/table/hand/hand_keys.h"
#include "game/table/hand/hand_tile_sprite.h"
#include "game/table/panels/effective_tile_panel.h"
#include "game/table/panels/wall_view.h"
#include "tests/game/table/panels/dealt_wall.h"
#include "tests/game/rules/hand_notation.h"
#include "tests/game/table/hand/hand_harness.h"

namespace app::hand_testing {
namespace {

using rules::testing::Hand;
using rules::testing::Kind;

class HandPanelModel : public HandHarness {};

TEST_F(HandPanelModel, TheRowHoldsFourteenTilesAtMost) {
  int count = 0;
  MakePanelAt(2, Hand("123m 456p 789s 23s 55z 9m"), [&](CHandPanel& panel) {
    // The notation hand already holds 14 tiles (3+3+3+2+2+1), so neither the drawn add nor the
    // quiet add may grow the row.
    panel.AddTile(rules::MakeTileId(1, Kind("9m")), true);
    panel.AddTileQuiet(rules::MakeTileId(2, Kind("9m")));
    count = panel.TileCount();
  });
  Run(4);
  EXPECT_EQ(count, 14);
}

TEST_F(HandPanelModel, InRiichiADrawnTileLocksEveryOlderTile) {
  std::vector<bool> locked;
  int selected = -1;
  bool effectiveShown = true;
  MakePanelAt(2, Hand("123m 456p 789s 234s 5z"), [&](CHandPanel& panel) {
    // Riichi is set before the draw, since the locking checked below is expected of a draw made in
    // riichi.
    Model().inRiichi = true;
    panel.AddTile(rules::MakeTileId(1, Kind("9m")), true);
    for (int s = 0; s < panel.TileCount(); ++s) locked.push_back(panel.Slot(s).locked);
    selected = SelectedPosition(panel);
    effectiveShown = panel.EffectivePanel()->IsVisible();
  });
  Run(3);
  // The 13-tile hand plus the draw gives 14 slots: the 13 older ones are locked, and only the
  // drawn slot 13 stays free and selected, with the effective-tile panel hidden.
  std::vector<bool> expected(14, true);
  expected[13] = false;
  EXPECT_EQ(locked, expected);
  EXPECT_EQ(selected, 13);
  EXPECT_FALSE(effectiveShown);
}

// The keyboard reads as a Japanese one: the key right of minus reports the
// circumflex (0x90), the key right of P the at sign (0x91).
TEST_F(HandPanelModel, TheJisKeysReachTheirPositions) {
  const struct {
    int key;  // where the key lies, by its set-1 code
    int position;
  } cases[] = {
      {0x0C, 10},  // minus
      {0x0D, 11},  // circumflex
      {0x7D, 12},  // yen
      {0x0E, 13},  // backspace
  };
  // Each pass builds a fresh panel, and ForgetScripts and ForgetRecords at its end drop this
  // pass's scheduled frames and records, so the next key is tested alone.
  for (const auto& c : cases) {
    MakePanelAt(2, Hand("123m 456p 789s 23s 55z 9m"));
    TapKey(4, c.key);
    // -2 differs from every position and from the -1 that SelectedPosition reports with no
    // selection, so a check that never ran cannot pass.
    int selected = -2;
    CheckAt(6, [&](CHandPanel& panel) { selected = SelectedPosition(panel); });
    Run(7);
    EXPECT_EQ(selected, c.position) << std::hex << c.key;
    ForgetScripts();
    ForgetRecords();
  }
}

TEST_F(HandPanelModel, TheAtSignKeyOpensTheGapAfterPositionTen) {
  MakePanelAt(2, Hand("123m 456p 789s 23s 55z 9m"));
  KeyAt(4, 0x1A, true);  // the at sign, right of P
  HandPhase phase{};
  int split = -1;
  CheckAt(6, [&](CHandPanel& panel) {
    phase = Model().phase;
    split = panel.SplitPosition();
  });
  Run(7);
  EXPECT_EQ(phase, HandPhase::SplitView);
  EXPECT_EQ(split, 10);
}

TEST_F(HandPanelModel, TheEffectiveTilesShowAgainForTheSameTile) {
  MakePanelAt(2, Hand("123m 456p 789s 23s 55z 9m"));
  TapKey(4, hand_keys::kHandKeys[13]);
  bool first = false;
  CheckAt(7, [&](CHandPanel& panel) {
    first = panel.EffectivePanel()->IsVisible();
    // Hidden while the same tile stays selected, as a riichi or a button
    // hover hides it.
    panel.EffectivePanel()->SetVisible(false);
    // Clearing the selection lets the second tap at frame 8 select the same tile afresh, which
    // must show the panel again although it was hidden for that tile.
    panel.ClearSelection(false);
  });
  TapKey(8, hand_keys::kHandKeys[13]);
  bool again = false;
  CheckAt(11, [&](CHandPanel& panel) { again = panel.EffectivePanel()->IsVisible(); });
  Run(12);
  EXPECT_TRUE(first);
  EXPECT_TRUE(again);
}

TEST_F(HandPanelModel, DoraCountsFollowTheWallsIndicators) {
  std::vector<rules::TileId> dora;
  std::vector<rules::TileId> shown;
  std::vector<int> badges;
  std::vector<int> expected;
  rules::CPuzzleWall wall;
  MakePanelAt(2, Hand("123m 456p 789s 23s 55z 9m"), [&](CHandPanel& panel) {
    CWallView* view = AttachDealtWall(panel, wall, 0, 7, 0, 1, 4);
    wall.RevealIndicator();
    view->ShowIndicators();
    // The wall's tile at index 130 and the last revealed indicator are kept, so the model's first
    // two dora indicators can be matched against them after the refresh.
    shown.push_back(wall.AllTiles()[130]);
    shown.push_back(wall.LastIndicator());
    // Riichi is set before RefreshDoraCounts; the test expects the ura indicators to be filled as
    // well, four indicators in all.
    Model().inRiichi = true;
    panel.RefreshDoraCounts(&wall);
    dora = Model().win.doraIndicators;
    dora.insert(dora.end(), Model().win.uraIndicators.begin(), Model().win.uraIndicators.end());
    for (int s = 0; s < panel.TileCount(); ++s) {
      const rules::TileId tile = panel.SpriteOfSlot(s)->tile;
      badges.push_back(panel.SpriteOfSlot(s)->doraCount);
      // The expected badge is computed independently: 1 for a red five, plus 1 for each indicator,
      // dora or ura, whose next kind is the tile's kind. For example, a red five named by two
      // indicators expects 3.
      int count = rules::IsRedFive(tile) ? 1 : 0;
      for (const rules::TileId indicator : dora) count += rules::NextKind(rules::KindOf(indicator)) == rules::KindOf(tile);
      expected.push_back(count);
    }
  });
  Run(3);
  // Two indicators turned up: the first and the one the reveal added; each
  // with its ura-dora below it.
  ASSERT_EQ(dora.size(), 4u);
  EXPECT_EQ(dora[0], shown[0]);
  EXPECT_EQ(dora[1], shown[1]);
  EXPECT_EQ(badges, expected);
}

}  // namespace
}  // namespace app::hand_testing
