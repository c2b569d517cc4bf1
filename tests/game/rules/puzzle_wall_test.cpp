#include "game/rules/puzzle_wall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace rules::puzzle_wall_testing {
namespace {

// An implementation of the generator and the shuffle of its own, to hold
// the wall's against.
struct ReferenceRandom {
  std::uint32_t state;
  int Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>(state >> 16 & 0x7FFF);
  }
};

std::array<int, 136> ReferenceShuffle(ReferenceRandom& random, int passes) {
  std::array<int, 136> tiles{};
  for (int i = 0; i < 136; ++i) tiles[i] = (i / 34) * 64 + i % 34;
  for (int n = 0; n < 1000 * (passes + 1); ++n) {
    const int a = random.Next() % 136;
    const int b = random.Next() % 136;
    std::swap(tiles[a], tiles[b]);
  }
  return tiles;
}

// Tile i at deal index i: what is drawn names where it came from.
CPuzzleWall NumberedWall() {
  CPuzzleWall::Tiles tiles{};
  for (int i = 0; i < CPuzzleWall::kTileCount; ++i) tiles[static_cast<size_t>(i)] = i;
  return CPuzzleWall(tiles);
}

TEST(PuzzleWall, ShuffleFollowsTheGeneratorsFormulaFromTheSeedOrOnFromItsState) {
  struct Case {
    int seed;
    int passes;
  };
  for (const Case c : {Case{0, 0}, Case{123456789, 0}, Case{987654321, 4}, Case{1, 2}}) {
    CRuntimeRandom random(99);
    CPuzzleWall wall;
    wall.Shuffle(random, c.seed, c.passes);
    ReferenceRandom reference{static_cast<std::uint32_t>(c.seed)};
    const std::array<int, 136> expected = ReferenceShuffle(reference, c.passes);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), wall.AllTiles().begin())) << c.seed;
    EXPECT_EQ(random.State(), reference.state) << c.seed;
  }
  // A negative seed shuffles on from wherever the generator stands.
  CRuntimeRandom random(4242);
  CPuzzleWall wall;
  wall.Shuffle(random, -1, 1);
  ReferenceRandom reference{4242};
  const std::array<int, 136> expected = ReferenceShuffle(reference, 1);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), wall.AllTiles().begin()));
  EXPECT_EQ(random.State(), reference.state);
}

TEST(PuzzleWall, AShuffleStartsFromTheSortedTilesAndClearsWhatWasTaken) {
  CRuntimeRandom random;
  CPuzzleWall first;
  first.Shuffle(random, 5, 0);
  first.DrawLive();
  first.DrawReplacement();
  first.RevealIndicator();
  // A second shuffle with the same seed deals the same wall afresh.
  first.Shuffle(random, 5, 0);
  CPuzzleWall second;
  second.Shuffle(random, 5, 0);
  EXPECT_EQ(first.AllTiles(), second.AllTiles());
  EXPECT_EQ(first.LiveDrawn(), 0);
  EXPECT_EQ(first.ReplacementsDrawn(), 0);
  EXPECT_EQ(first.IndicatorsShown(), 0);
  EXPECT_EQ(first.LastIndicator(), NO_TILE);
  std::vector<TileId> shuffled(first.AllTiles().begin(), first.AllTiles().end());
  std::sort(shuffled.begin(), shuffled.end());
  const CPuzzleWall sorted;
  EXPECT_EQ(shuffled, std::vector<TileId>(sorted.AllTiles().begin(), sorted.AllTiles().end())) << "every tile once";
}

// Live tiles leave from the front; replacements from the dead wall's end,
// the upper then the lower tile of the last stack, then of the one before,
// and each shortens the live wall by one.
TEST(PuzzleWall, LiveTilesAndReplacementsLeaveInOrderUntilNoneIsLeft) {
  CPuzzleWall wall = NumberedWall();
  EXPECT_EQ(wall.LiveLeft(), 122);
  EXPECT_EQ(wall.DrawLive(), 0);
  EXPECT_EQ(wall.DrawLive(), 1);
  for (const TileId expected : {134, 135, 132, 133}) EXPECT_EQ(wall.DrawReplacement(), expected);
  EXPECT_EQ(wall.DrawReplacement(), NO_TILE) << "a fifth replacement would take another tile";
  EXPECT_EQ(wall.ReplacementsDrawn(), 4);
  EXPECT_EQ(wall.LiveDrawn(), 2);
  EXPECT_EQ(wall.LiveLeft(), 122 - 4 - 2);
  TileId last = NO_TILE;
  while (wall.LiveLeft() > 0) last = wall.DrawLive();
  EXPECT_EQ(last, 117);
  EXPECT_EQ(wall.DrawLive(), NO_TILE) << "the live wall ends where the dead wall begins";
  EXPECT_EQ(wall.LiveDrawn(), 118);
}

TEST(PuzzleWall, IndicatorsTurnUpBackFromTheDeadWallsThirdStack) {
  CPuzzleWall wall = NumberedWall();
  EXPECT_EQ(wall.LastIndicator(), NO_TILE);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(wall.RevealIndicator(), 130 - 2 * k);
    EXPECT_EQ(wall.LastIndicator(), 130 - 2 * k);
    EXPECT_EQ(wall.IndicatorsShown(), k + 1);
    EXPECT_EQ(wall.DoraIndicator(k), 130 - 2 * k);
    EXPECT_EQ(wall.UraIndicator(k), 131 - 2 * k);
  }
  EXPECT_EQ(wall.RevealIndicator(), NO_TILE);
  EXPECT_EQ(wall.IndicatorsShown(), 5);
  EXPECT_EQ(wall.LiveLeft(), 122) << "indicators take nothing from the live wall";
}

}  // namespace
}  // namespace rules::puzzle_wall_testing
