#include "game/table/hand/hand_model.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "tests/game/rules/hand_notation.h"

namespace app {
namespace {

using rules::testing::Hand;
using rules::testing::Kind;

// Copy 1 of a kind: a plain tile, never the red five.
rules::TileId PlainTile(std::string_view text) { return rules::MakeTileId(1, Kind(text)); }

CHandModel ModelHolding(const rules::TileVector& tiles) {
  CHandModel model;
  for (const rules::TileId tile : tiles) EXPECT_TRUE(model.AddTile(tile));
  return model;
}

TEST(HandModelTiles, SlotsFillInOrderAndADiscardMovesTheLastTileIntoItsSlot) {
  const rules::TileVector tiles = Hand("123m 456p 789s 234s 5z 9m");
  CHandModel model = ModelHolding(tiles);
  EXPECT_EQ(model.Tiles(), tiles);
  // A fifteenth tile does not fit.
  EXPECT_FALSE(model.AddTile(PlainTile("1z")));
  EXPECT_EQ(model.TileCount(), CHandModel::kMaxTiles);

  model.RemoveSlot(2);
  EXPECT_EQ(model.TileCount(), 13);
  EXPECT_EQ(model.TileAt(2), tiles.back());
  EXPECT_EQ(model.FindSlotOfTile(tiles.back()), 2);
  EXPECT_EQ(model.FindSlotOfTile(tiles[2]), -1);
  // Removing the last slot moves nothing.
  model.RemoveSlot(12);
  EXPECT_EQ(model.TileCount(), 12);
  EXPECT_EQ(model.TileAt(11), tiles[11]);
  EXPECT_EQ(model.TileAt(2), tiles.back());
}

TEST(HandModelSelection, OnlyAHeldTileIsSelectedOrPickedUp) {
  const rules::TileVector tiles = Hand("123m 456p 789s 23s 55z 9m");
  CHandModel model = ModelHolding(tiles);
  EXPECT_FALSE(model.HasSelection());
  EXPECT_EQ(model.SelectedSlot(), -1);
  EXPECT_FALSE(model.IsDragging());

  ASSERT_TRUE(model.Select(tiles[4]));
  ASSERT_TRUE(model.PickUp(tiles[4]));
  // A tile the hand does not hold changes neither.
  EXPECT_FALSE(model.Select(PlainTile("1z")));
  EXPECT_FALSE(model.PickUp(PlainTile("1z")));
  EXPECT_EQ(model.SelectedTile(), tiles[4]);
  EXPECT_EQ(model.SelectedSlot(), 4);
  EXPECT_EQ(model.DraggedTile(), tiles[4]);

  model.EndDrag();
  EXPECT_FALSE(model.IsDragging());
  EXPECT_TRUE(model.HasSelection());
  model.Unselect();
  EXPECT_FALSE(model.HasSelection());
  EXPECT_EQ(model.SelectedSlot(), -1);
}

TEST(HandModelSelection, TheSelectionFollowsItsTileAndEndsWithItsSlot) {
  const rules::TileVector tiles = Hand("123m 456p 789s 23s 55z 9m");
  CHandModel model = ModelHolding(tiles);
  // The last tile, selected and picked up, moves into a freed slot and stays
  // the selection.
  ASSERT_TRUE(model.Select(tiles.back()));
  ASSERT_TRUE(model.PickUp(tiles.back()));
  model.RemoveSlot(3);
  EXPECT_EQ(model.SelectedTile(), tiles.back());
  EXPECT_EQ(model.SelectedSlot(), 3);
  EXPECT_EQ(model.DraggedTile(), tiles.back());

  // Removing the selected tile's slot ends its selection and its drag; a
  // selection of another tile is kept.
  model.RemoveSlot(3);
  EXPECT_FALSE(model.HasSelection());
  EXPECT_FALSE(model.IsDragging());
  ASSERT_TRUE(model.Select(tiles[0]));
  ASSERT_TRUE(model.PickUp(tiles[1]));
  model.RemoveSlot(1);
  EXPECT_EQ(model.SelectedSlot(), 0);
  EXPECT_FALSE(model.IsDragging());
}

TEST(HandModelActions, OfferedInCodeOrderWithThePassLastAndWithdrawnByAnEmptyMask) {
  CHandModel model;
  model.Offer(1 << rules::COM_TSUMO | 1 << rules::COM_REACH | 1 << CHandModel::kPassAction);
  ASSERT_EQ(model.ActionCount(), 3);
  EXPECT_EQ(model.ActionAt(0), rules::COM_REACH);
  EXPECT_EQ(model.ActionAt(1), rules::COM_TSUMO);
  EXPECT_TRUE(model.LastActionIsPass());
  EXPECT_TRUE(model.Offers(rules::COM_TSUMO));
  EXPECT_FALSE(model.Offers(rules::COM_KAN));

  model.Offer(1 << rules::COM_KAN);
  EXPECT_EQ(model.ActionCount(), 1);
  EXPECT_FALSE(model.LastActionIsPass());
  EXPECT_FALSE(model.Offers(rules::COM_TSUMO));

  model.Offer(0);
  EXPECT_EQ(model.ActionCount(), 0);
  EXPECT_FALSE(model.LastActionIsPass());
  EXPECT_FALSE(model.Offers(rules::COM_KAN));
}

TEST(HandModelJudge, ASelfDrawnWinIsEvaluatedIntoTheModelWithoutAddingTheTile) {
  CHandModel model = ModelHolding(Hand("123m 456p 79p 22s 999s"));
  model.win.tsumo = true;
  model.win.firstTurn = false;
  EXPECT_TRUE(model.CheckWin(PlainTile("8p")));
  EXPECT_TRUE(model.handResult.yaku.test(rules::YAKU_MENZEN_TSUMO));
  EXPECT_EQ(model.TileCount(), 13);
  // The same tiles without the 8p are no win.
  EXPECT_FALSE(model.CheckWin(PlainTile("1z")));
}

TEST(HandModelJudge, RiichiNeedsTenpaiOneDiscardAwayAndCountsTheShanten) {
  CHandModel tenpai = ModelHolding(Hand("123m 456p 789s 23s 55z 9m"));
  EXPECT_TRUE(tenpai.CanDeclareRiichi());
  EXPECT_EQ(tenpai.riichiShanten, 0);
  EXPECT_TRUE(tenpai.IsTenpaiWithout(13));   // the 9m goes
  EXPECT_FALSE(tenpai.IsTenpaiWithout(0));   // the 1m goes

  CHandModel far = ModelHolding(Hand("159m 159p 159s 1234z 9m"));
  EXPECT_FALSE(far.CanDeclareRiichi());
  EXPECT_GT(far.riichiShanten, 0);
}

TEST(HandModelJudge, KanOfAnyFourCopiesButInRiichiOnlyOfTheDrawnTileKeepingTheWaits) {
  struct Case {
    const char* tiles;  // the last tile is the draw
    bool inRiichi;
    bool kan;
  };
  const Case cases[] = {
      {"1111m 456p 789s 23s 5z 9m", false, true},  // four copies held before the draw
      {"1111m 456p 789s 23s 5z 9m", true, false},  // in riichi the 9m was drawn, not a 1m
      {"111m 456p 789s 23s 55z 1m", true, true},   // the drawn fourth copy of a triplet
      {"111m 456p 789s 23s 55z 1m", false, true},
      {"1113m 456p 789s 555z 1m", true, false},     // the kan would lose the 2m wait
      {"123m 456p 789s 23s 55z 9m", false, false},
  };
  for (const Case& c : cases) {
    CHandModel model = ModelHolding(Hand(c.tiles));
    model.inRiichi = c.inRiichi;
    EXPECT_EQ(model.CanDeclareKan(), c.kan) << c.tiles << (c.inRiichi ? " in riichi" : "");
  }
}

TEST(HandModelJudge, UraDoraCountOnlyInRiichi) {
  CHandModel model;
  model.win.doraIndicators = {PlainTile("4m")};
  model.win.uraIndicators = {PlainTile("4m")};
  EXPECT_EQ(model.CountDora(PlainTile("5m")), 1);
  model.inRiichi = true;
  EXPECT_EQ(model.CountDora(PlainTile("5m")), 2);
  EXPECT_EQ(model.CountDora(PlainTile("6m")), 0);
}

TEST(HandModelPhase, AtRestInItsIdlePhase) {
  CHandModel model;
  EXPECT_TRUE(model.AtRest());
  model.phase = HandPhase::ActionCursor;
  EXPECT_FALSE(model.AtRest());
  model.idlePhase = HandPhase::OutsideCommand;
  model.phase = HandPhase::OutsideCommand;
  EXPECT_TRUE(model.AtRest());
}

}  // namespace
}  // namespace app
