/*
 * Checks which tile the hand throws on its own. The drawn tile in slot 13 goes when it is unlocked
 * and the thirteen before it are tenpai. Otherwise the unlocked slot with the lowest shanten
 * rating goes, and a tie goes to the slot shown furthest right. With every slot locked the answer
 * is -1. The random test rebuilds this rule from RateDiscardsByShanten and CalcShanten and checks
 * 2000 shuffled hands against it.
 */
#include "game/table/hand/auto_discard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "game/rules/computer_player_rating.h"
#include "tests/game/rules/hand_notation.h"

namespace app {
namespace {

using rules::testing::Hand;

// Display places and locks, both indexed by the tile's slot in the hand.
struct AutoDiscardRow {
  std::vector<int> displayPos;
  std::array<bool, 14> locked{};
};

// Slot i is shown at place i and nothing is locked; n = 3 gives displayPos {0, 1, 2}.
AutoDiscardRow AutoDiscardIdentity(int n) {
  AutoDiscardRow row;
  row.displayPos.resize(n);
  std::iota(row.displayPos.begin(), row.displayPos.end(), 0);
  return row;
}

int AutoDiscardOf(const rules::TileVector& tiles, const AutoDiscardRow& row) {
  // The lock span is cut to the hand's size, so a shorter hand passes only its own locks.
  return ChooseAutoDiscard(tiles, row.displayPos, std::span(row.locked.data(), tiles.size()));
}

TEST(AutoDiscard, TenpaiThrowsTheDrawnTileUnlessItIsLocked) {
  // Tenpai on 5z without the drawn 9m; the drawn tile goes even when it wins.
  for (const char* hand : {"123m 456p 789s 234s 5z 9m", "123m 456p 789s 234s 5z 5z"}) {
    const rules::TileVector tiles = Hand(hand);
    AutoDiscardRow row = AutoDiscardIdentity(14);
    EXPECT_EQ(AutoDiscardOf(tiles, row), 13) << hand;
    row.locked[13] = true;
    const int chosen = AutoDiscardOf(tiles, row);
    EXPECT_NE(chosen, 13) << hand;
    EXPECT_GE(chosen, 0) << hand;
  }
}

TEST(AutoDiscard, EveryRatedSlotLockedMeansNoDiscard) {
  const rules::TileVector tiles = Hand("139m 258p 147s 1357z");
  AutoDiscardRow row = AutoDiscardIdentity(14);
  row.locked.fill(true);
  EXPECT_EQ(AutoDiscardOf(tiles, row), -1);
}

TEST(AutoDiscard, RandomHandsNeverLockedAndTiesGoRight) {
  std::mt19937 random(77);
  for (int round = 0; round < 2000; ++round) {
    std::vector<int> wall(136);
    std::iota(wall.begin(), wall.end(), 0);
    std::shuffle(wall.begin(), wall.end(), random);
    rules::TileVector tiles;
    // wall[i] / 34 (0..3) is the copy and wall[i] % 34 the kind, so the 136 numbers give every
    // kind four copies.
    for (int i = 0; i < 14; ++i) tiles.push_back(rules::MakeTileId(wall[i] / 34, wall[i] % 34));
    AutoDiscardRow row = AutoDiscardIdentity(14);
    std::shuffle(row.displayPos.begin(), row.displayPos.end(), random);
    for (bool& lock : row.locked) lock = random() % 4 == 0;
    const int chosen = AutoDiscardOf(tiles, row);

    std::vector<int> ratings;
    rules::RateDiscardsByShanten(ratings, tiles);
    const rules::TileVector beforeDraw(tiles.begin(), tiles.end() - 1);
    // The tenpai rule comes first: a locked drawn tile falls through to the rating rule.
    if (!row.locked[13] && rules::CalcShanten(beforeDraw) == 0) {
      EXPECT_EQ(chosen, 13);
      continue;
    }
    int best = 0x10000;
    for (int s = 0; s < 14; ++s) {
      if (!row.locked[s]) best = std::min(best, ratings[s]);
    }
    if (std::all_of(row.locked.begin(), row.locked.end(), [](bool lock) { return lock; })) {
      EXPECT_EQ(chosen, -1);
      continue;
    }
    ASSERT_GE(chosen, 0);
    EXPECT_FALSE(row.locked[chosen]);
    EXPECT_EQ(ratings[chosen], best);
    for (int s = 0; s < 14; ++s) {
      if (!row.locked[s] && ratings[s] == best) {
        // Among equally rated unlocked slots, the chosen one has the highest display place.
        EXPECT_LE(row.displayPos[s], row.displayPos[chosen]);
      }
    }
  }
}

}  // namespace
}  // namespace app
