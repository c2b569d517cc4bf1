#include "game/rules/seat_command.h"

#include <gtest/gtest.h>

#include "game/rules/table.h"
#include "tests/game/rules/seat_command_fixture.h"

namespace rules::testing {
namespace {

using SeatCommandTest = SeatCommandFixture;

TEST_F(SeatCommandTest, StartsUnknownAndOwnsItsJudge) {
  EXPECT_EQ(command.judge.command, &command);
  EXPECT_EQ(command.judge.hand, &table.hands[kSeat]);
  EXPECT_EQ(command.ts_snm, 127);
  EXPECT_EQ(command.ts_spr, 127);
  EXPECT_EQ(command.ts_skk, 127);
  EXPECT_TRUE(command.ts_pai.empty());
  EXPECT_EQ(command.ts_cbt, 0u);
}

TEST_F(SeatCommandTest, KeepsItsTilesInArrivalOrder) {
  Deal("52m 1z 234s 678s 111z 9s");
  Draw("9p");
  EXPECT_EQ(command.ts_tcn, 1);
  ASSERT_EQ(command.ts_pai.size(), 14u);
  EXPECT_EQ(KindOf(command.ts_pai[0]), 4);
  EXPECT_EQ(KindOf(command.ts_pai[1]), 1);
  EXPECT_EQ(KindOf(command.ts_pai[13]), 17);
  Discard("2m");
  ASSERT_EQ(command.ts_pai.size(), 13u);
  EXPECT_EQ(KindOf(command.ts_pai[1]), 27);
  EXPECT_EQ(Verify(), "");
}

// A kind's mark goes when the last tile of the kind leaves the hand.
TEST_F(SeatCommandTest, RemovingTheLastTileOfAKindClearsItsMark) {
  Deal("55m 1p 234s 678s 111z 9s");
  const TileKind five = KindOf(Held("5m"));
  const TileKind one = KindOf(Held("1p"));
  command.ts_ppr[five] = 1;
  command.ts_ppr[one] = 1;
  const TileId firstFive = Held("5m");
  command.RemoveHandTile(firstFive);
  EXPECT_EQ(command.ts_ppr[five], 1);
  command.RemoveHandTile(firstFive);  // no longer held: nothing changes
  EXPECT_EQ(command.ts_pai.size(), 12u);
  EXPECT_EQ(command.ts_ppr[five], 1);
  command.RemoveHandTile(Held("5m"));
  EXPECT_EQ(command.ts_ppr[five], 0);
  EXPECT_EQ(command.ts_ppr[one], 1);
}

TEST_F(SeatCommandTest, PonTakesBothTilesAndClearsTheMarkOfAKindNoLongerHeld) {
  Deal("55m 1p 234s 678s 111z 9s");
  const TileKind five = KindOf(Held("5m"));
  command.ts_ppr[five] = 1;
  Pon("5m", 2);
  EXPECT_EQ(command.ts_pai.size(), 11u);
  EXPECT_EQ(command.ts_ppr[five], 0);
  EXPECT_EQ(Verify(), "");
}

// The table hands every seat's discard to the command, which passes it to
// its judge even though its own tiles stay as they are.
TEST_F(SeatCommandTest, AnotherSeatsDiscardReachesTheJudgeThroughTheTable) {
  Deal("55m 1p 234s 678s 111z 9s");
  const TileVector before = command.ts_pai;
  table.Discard(2, 0, tiles.One("5m"));
  EXPECT_EQ(command.ts_pai, before);
  EXPECT_EQ(command.ts_cbt, FLAG_PON | FLAG_CANCEL);
}

// A seat whose tiles are hidden draws 255 and is dealt by count: nothing
// unknown is kept, and its discards never drive the counts below zero.
TEST_F(SeatCommandTest, UnknownTilesAreNotKept) {
  Deal("55m 1p 234s 678s 111z 9s");
  const std::string before = Verify();
  command.OnDraw(kSeat, 1, NO_TILE);
  EXPECT_EQ(command.ts_tcn, 1);
  EXPECT_EQ(command.ts_pai.size(), 13u);
  EXPECT_EQ(Verify(), before);

  command.OnGameStart();
  command.OnHandStart();
  command.OnDealCount(kSeat, 1, 13);
  command.OnDraw(kSeat, 1, NO_TILE);
  command.OnDiscard(kSeat, 1, 0, tiles.One("3m"));
  EXPECT_TRUE(command.ts_pai.empty());
  for (int count : command.judge.ti_sum) EXPECT_EQ(count, 0);
  EXPECT_EQ(command.ts_snm, 127);

  const TileVector hidden(13, NO_TILE);
  command.OnHandStart();
  command.OnDeal(kSeat, 1, hidden);
  EXPECT_TRUE(command.ts_pai.empty());
  EXPECT_EQ(command.ts_snm, 127);
  EXPECT_EQ(command.judge.ti_crn, KindSet());
  EXPECT_EQ(OtherDiscard(2, "3m"), 0u);
}

TEST_F(SeatCommandTest, GameStartForgetsTheHand) {
  Deal("55m 1p 234s 678s 111z 9s");
  Draw("9p");
  command.ts_tsm = 3;
  command.ts_dsm = 4;
  command.OnGameStart();
  EXPECT_TRUE(command.ts_pai.empty());
  EXPECT_EQ(command.ts_tcn, 0);
  EXPECT_EQ(command.ts_tsm, 0u);
  EXPECT_EQ(command.ts_dsm, 0u);
  EXPECT_EQ(command.ts_snm, 127);
  EXPECT_EQ(command.ts_cbt, 0u);
}

}  // namespace
}  // namespace rules::testing
