/*
 * Tests the wall: the shared linear congruential generator that drives the shuffle, the conversion
 * between a wall index and a y/t/u position, the break chosen by the dice, saving a position, and
 * CWall's dealing, shuffling, per-seat bookkeeping of seen tiles, filling a partly known wall and
 * rebuilding it from rivers. Each CWall test builds the wall on a CRuntimeRandom it owns and a
 * null first argument. It then calls Reset or SetAllUnknown before placing, dealing or recording
 * events, since those calls set the tiles and bookkeeping the rest reads.
 */
#include "game/rules/wall.h"

#include <gtest/gtest.h>

#include <set>

#include "game/rules/bit_stream.h"
#include "game/rules/runtime_random.h"

namespace rules {
namespace {

TEST(RuntimeRandomTest, FollowsTheSharedGeneratorSequence) {
  // state 1 -> 214013 + 2531011 = 2745024, >> 16 = 41; the next states follow
  // the same recurrence, so the first draws of seed 1 are fixed everywhere.
  CRuntimeRandom random(1);
  EXPECT_EQ(random.Next(), 41);
  // These are the next two outputs of the recurrence, so any change to its multiplier, increment
  // or shift shows here.
  EXPECT_EQ(random.Next(), 18467);
  EXPECT_EQ(random.Next(), 6334);
  // Seed restarts the sequence, so reseeding with 1 repeats the first draw.
  random.Seed(1);
  EXPECT_EQ(random.Next(), 41);
  // Draws stay within 15 bits.
  for (int i = 0; i < 1000; ++i) EXPECT_LE(random.Next(), CRuntimeRandom::kMax);
}

TEST(WallPositionTest, ConvertsBetweenIndexAndPosition) {
  struct Case {
    int index, y, t, u, canonical;
  };
  // Fields are index, y, t, u and IndexAt(0). Index 0 sits at y 4, t 0, u 1. Indices wrap modulo
  // 136, so -1 and -137 both land on 135, and 136 lands on 0.
  const Case cases[] = {{0, 4, 0, 1, 0}, {35, 3, 0, 0, 35}, {-1, 1, 16, 0, 135},
                        {33, 4, 16, 0, 33}, {136, 4, 0, 1, 0}, {-137, 1, 16, 0, 135}};
  for (const Case& c : cases) {
    const CWallPosition p = CWallPosition::FromIndex(c.index);
    EXPECT_EQ(p.y, c.y) << c.index;
    EXPECT_EQ(p.t, c.t) << c.index;
    EXPECT_EQ(p.u, c.u) << c.index;
    EXPECT_EQ(p.IndexAt(0), c.canonical) << c.index;
  }
  // Side 0 and side 4 name the same block; out-of-range loaded values still
  // give an index inside the wall.
  EXPECT_EQ(CWallPosition(0, 5, 1).IndexAt(0), CWallPosition(4, 5, 1).IndexAt(0));
  // Huge, negative and zero y and t, with an offset of -1000, must still reduce into
  // 0..WALL_TILE_COUNT-1.
  for (int y : {-7, 0, 9, 1 << 30})
    for (int t : {-40, 0, 1 << 30}) {
      const int index = CWallPosition(y, t, 0).IndexAt(-1000);
      EXPECT_GE(index, 0);
      EXPECT_LT(index, WALL_TILE_COUNT);
    }
  EXPECT_EQ(CWallPosition(0, 5, 1).Advanced(3).IndexAt(0), 13);
}

TEST(WallPositionTest, WallBreakFollowsTheDice) {
  struct Case {
    int d0, d1, dealer;
    bool fromDealer;
    int y, t;
  };
  // Fields are d0, d1, dealer, fromDealer, y and t. t is the dice total in every case (1+1 gives
  // 2, 6+6 gives 12, 0+0 gives 0). With dice 1+1 and dealer 2, counting from the dealer moves y
  // from 1 to 3.
  const Case cases[] = {{1, 1, 2, false, 1, 2}, {1, 1, 2, true, 3, 2}, {6, 6, 0, true, 3, 12},
                        {3, 2, 3, true, 3, 5},  {1, 6, 1, false, 2, 7}, {0, 0, 0, false, 3, 0}};
  for (const Case& c : cases) {
    const CWallPosition p = WallBreakFromDice(c.d0, c.d1, c.dealer, c.fromDealer);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.t, c.t);
    // Every break starts at u 1.
    EXPECT_EQ(p.u, 1);
  }
}

TEST(WallPositionTest, SavesAndLoadsItsKeys) {
  const CWallPosition saved(2, 11, 1);
  std::string text;
  BitStreamWriteRecord(text, saved);
  CWallPosition loaded;
  // The read starts at offset 0 of the text just written, and y, t and u must all come back.
  BitStreamReadRecord(text, 0, loaded);
  EXPECT_EQ(loaded.y, 2);
  EXPECT_EQ(loaded.t, 11);
  EXPECT_EQ(loaded.u, 1);
}

// A wall whose tiles are their own indices shows exactly where each deal
// step reads.
TEST(WallTest, DealReadsTheLiveWallAndDeadWallFromTheBreak) {
  CRuntimeRandom random;
  CWall wall(nullptr, random);
  // Tile i holds id i, so each expected value below is the wall index that step read.
  for (int i = 0; i < WALL_TILE_COUNT; ++i) wall.tiles[i] = i;
  std::array<TileVector, SEAT_COUNT> hands;
  wall.Deal(CWallPosition(0, 5, 1), hands);
  // From break (0, 5, 1), the dora indicators step down by two from index 4 and wrap to 134 and
  // 132. Each ura indicator sits one index above its dora indicator.
  EXPECT_EQ(wall.doraIndicators, (TileVector{4, 2, 0, 134, 132}));
  EXPECT_EQ(wall.uraIndicators, (TileVector{5, 3, 1, 135, 133}));
  // Replacement tiles come from 8 and 9, then 6 and 7, and the live wall starts at 10.
  EXPECT_EQ(wall.replacementTiles, (TileVector{8, 9, 6, 7}));
  // Seats take four tiles at a time in turn: 10..13 to seat 0, 14..17 to seat 1, and back to seat
  // 0 at 26 after sixteen. After three rounds each seat takes one tile at 58..61, and seat 0 takes
  // its extra tile at 62.
  EXPECT_EQ(hands[0], (TileVector{10, 11, 12, 13, 26, 27, 28, 29, 42, 43, 44, 45, 58, 62}));
  EXPECT_EQ(hands[1], (TileVector{14, 15, 16, 17, 30, 31, 32, 33, 46, 47, 48, 49, 59}));
  EXPECT_EQ(hands[3].back(), 61);
}

TEST(WallTest, SameSeedDealsTheSameShuffledWall) {
  auto dealWithSeed = [](uint32_t seed) {
    CRuntimeRandom random;
    CWall wall(nullptr, random);
    random.Seed(seed);
    wall.Reset();
    std::array<TileVector, SEAT_COUNT> hands;
    wall.Deal(CWallPosition(2, 7, 1), hands);
    // The shuffled wall is returned with the hands so both can be compared across seeds.
    return std::make_pair(wall.tiles, hands);
  };
  const auto first = dealWithSeed(12345);
  // Equal seeds give equal walls and hands, and a neighbouring seed must change the wall.
  EXPECT_EQ(first, dealWithSeed(12345));
  EXPECT_NE(first.first, dealWithSeed(12346).first);

  // Every tile is dealt at most once, and the hands hold 14/13/13/13.
  std::set<TileId> dealt;
  const size_t sizes[] = {14, 13, 13, 13};
  for (int seat = 0; seat < SEAT_COUNT; ++seat) {
    EXPECT_EQ(first.second[seat].size(), sizes[seat]);
    for (TileId tile : first.second[seat]) {
      EXPECT_TRUE(IsValidTileId(tile));
      EXPECT_TRUE(dealt.insert(tile).second);
    }
  }
  // The wall holds 136 distinct ids, so Reset neither drops nor repeats a tile.
  std::set<TileId> all(first.first.begin(), first.first.end());
  EXPECT_EQ(all.size(), static_cast<size_t>(WALL_TILE_COUNT));
}

TEST(WallTest, ShuffleFollowsTheGeneratorDraws) {
  CRuntimeRandom random;
  CWall wall(nullptr, random);
  random.Seed(7);
  wall.Reset();
  // Replay the same swaps over the ordered tiles.
  CRuntimeRandom replay(7);
  TileVector expected;
  // The ordered wall lists every kind once per copy, copy 0 first. The shuffle starts from this
  // order.
  for (int copy = 0; copy < 4; ++copy)
    for (int kind = 0; kind < KIND_COUNT; ++kind) expected.push_back(MakeTileId(copy, kind));
  // For k from 1 upward, entry k swaps with the entry at Next() % (k + 1), one draw per swap. A
  // change to the loop direction, range or draw count makes the wall differ.
  for (size_t k = 1; k < expected.size(); ++k) std::swap(expected[k], expected[replay.Next() % (k + 1)]);
  EXPECT_EQ(wall.tiles, expected);
  // Reset also marks all 136 tiles unseen.
  EXPECT_EQ(wall.unseenTiles.size(), static_cast<size_t>(WALL_TILE_COUNT));
}

TEST(WallTest, BookkeepingFollowsDealsDrawsDiscardsAndCalls) {
  CRuntimeRandom random;
  CWall wall(nullptr, random);
  wall.Reset();
  // Two tiles dealt to seat 0 leave the unseen set (136 to 134) and become known to seat 0.
  wall.OnDeal(0, 1, {MakeTileId(0, 3), MakeTileId(1, 4)});
  EXPECT_EQ(wall.unseenTiles.size(), 134u);
  EXPECT_EQ(wall.knownTiles[0].count(MakeTileId(1, 4)), 1u);

  // A NO_TILE draw leaves the unseen set unchanged.
  wall.OnDraw(1, 1, NO_TILE);
  EXPECT_EQ(wall.unseenTiles.size(), 134u);
  wall.OnDraw(2, 1, MakeTileId(2, 9));
  // Seat 2 discards the tile it drew, so its known set is empty again, and seat 0's discard goes
  // to river 0.
  wall.OnDiscard(2, 1, 0, MakeTileId(2, 9));
  wall.OnDiscard(0, 1, 0, MakeTileId(0, 3));
  EXPECT_TRUE(wall.knownTiles[2].empty());

  // The call takes the tile from the river that ends with it, only there.
  wall.OnPon(3, 1, MakeTileId(2, 9), 0, nullptr);
  EXPECT_TRUE(wall.riverTiles[2].empty());
  EXPECT_EQ(wall.riverTiles[0].size(), 1u);
  // The called tile becomes known to the caller, seat 3.
  EXPECT_EQ(wall.knownTiles[3].count(MakeTileId(2, 9)), 1u);

  // Events with a seat outside the table change nothing.
  wall.OnDiscard(4, 1, 0, MakeTileId(0, 3));
  wall.OnDraw(-1, 1, MakeTileId(3, 3));
  // The out-of-range draw left the tile in the unseen set.
  EXPECT_EQ(wall.unseenTiles.count(MakeTileId(3, 3)), 1u);
}

TEST(WallTest, FillUnknownNumbersCopiesInWallOrderAndRejectsImpossibleSetUps) {
  CRuntimeRandom random;
  CWall wall(nullptr, random);
  // SetAllUnknown empties every slot. FillUnknown then gives slot i copy i % 4 of kind i / 4 when
  // nothing was placed.
  wall.SetAllUnknown();
  ASSERT_TRUE(wall.FillUnknown());
  for (int i = 0; i < WALL_TILE_COUNT; ++i) EXPECT_EQ(wall.tiles[i], MakeTileId(i % 4, i / 4)) << i;

  wall.SetAllUnknown();
  const CWallPosition wallBreak(0, 0, 1);
  // Placing accepts three tiles of kind 5 for seat 0 and two more for seat 1, so the excess of
  // five is found only by FillUnknown.
  ASSERT_TRUE(wall.PlaceSeatTiles(wallBreak, {5, 5, 5}, 0));
  ASSERT_TRUE(wall.PlaceSeatTiles(wallBreak, {5, 5}, 1));
  const TileVector before = wall.tiles;
  EXPECT_FALSE(wall.FillUnknown());  // five of kind 5
  // A failed fill leaves the wall exactly as it was.
  EXPECT_EQ(wall.tiles, before);
  // Seat 4 is outside the table and is refused.
  EXPECT_FALSE(wall.PlaceSeatTiles(wallBreak, {1}, 4));

  wall.SetAllUnknown();
  // Seat 1's first four tiles are kinds 0..3, so its third dealt tile is kind 2. The dead-wall
  // call sets the kinds of the first dora indicator, ura indicator and replacement tile.
  wall.PlaceSeatTiles(wallBreak, {0, 1, 2, 3}, 1);
  wall.PlaceDeadWall(wallBreak, {33}, {32}, {31});
  ASSERT_TRUE(wall.FillUnknown());
  std::array<TileVector, SEAT_COUNT> hands;
  wall.Deal(wallBreak, hands);
  EXPECT_EQ(KindOf(hands[1][2]), 2);
  EXPECT_EQ(KindOf(wall.doraIndicators[0]), 33);
  EXPECT_EQ(KindOf(wall.uraIndicators[0]), 32);
  EXPECT_EQ(KindOf(wall.replacementTiles[0]), 31);
  std::set<TileId> unique(wall.tiles.begin(), wall.tiles.end());
  // The filled wall still holds 136 distinct ids.
  EXPECT_EQ(unique.size(), static_cast<size_t>(WALL_TILE_COUNT));
}

TEST(WallTest, RebuildFromRiversPlacesEveryTileOnceAndNeverMore) {
  CRuntimeRandom random;
  CWall wall(nullptr, random);
  random.Seed(3);
  wall.Reset();
  std::array<TileVector, SEAT_COUNT> hands;
  wall.Deal(CWallPosition(1, 3, 0), hands);
  // Every hand is recorded as dealt, and seat 0 discards one tile before the rebuild.
  for (int seat = 0; seat < SEAT_COUNT; ++seat) wall.OnDeal(seat, 1, hands[seat]);
  wall.OnDiscard(0, 1, 0, hands[0][0]);
  wall.RebuildFromRivers();
  std::set<TileId> unique(wall.tiles.begin(), wall.tiles.end());
  EXPECT_EQ(unique.size(), static_cast<size_t>(WALL_TILE_COUNT));

  // Stale bookkeeping holding more than 136 tiles places only 136.
  wall.ResetBookkeeping();
  for (int seat = 0; seat < SEAT_COUNT; ++seat)
    for (int k = 0; k < 40; ++k) wall.riverTiles[seat].push_back(MakeTileId(seat, k % KIND_COUNT));
  wall.RebuildFromRivers();
  EXPECT_EQ(wall.tiles.size(), static_cast<size_t>(WALL_TILE_COUNT));
}

}  // namespace
}  // namespace rules
