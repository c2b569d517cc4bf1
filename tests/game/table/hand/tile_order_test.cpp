#include "game/table/hand/tile_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "tests/game/rules/hand_notation.h"

namespace app {
namespace {

using rules::testing::Kind;

TEST(TileOrder, SuitOrderOfOneSuitHandsPutsThatSuitFirst) {
  const auto order = [](int suit) {
    SuitPlacement placement;
    placement.counts[suit] = 13;
    placement.positionSums[suit] = 78;  // positions 0..12
    return ChooseSuitOrder(placement);
  };
  EXPECT_EQ(order(2), 4);  // bamboo, characters, circles
  EXPECT_EQ(order(1), 5);  // circles, characters, bamboo
  EXPECT_EQ(order(0), 0);  // characters, circles, bamboo
}

TEST(TileOrder, SuitOrderFollowsWhereTheSuitsAlreadyLie) {
  // Bamboo at 0-3, circles at 4-7, characters at 8-11: order 1.
  SuitPlacement placement;
  placement.counts = {4, 4, 4};
  placement.positionSums = {8 + 9 + 10 + 11, 4 + 5 + 6 + 7, 0 + 1 + 2 + 3};
  EXPECT_EQ(ChooseSuitOrder(placement), 1);
  // A suit of nine tiles goes first even from the right end.
  placement.counts = {9, 2, 2};
  placement.positionSums = {4 * 9 + 36, 0 + 1, 2 + 3};
  EXPECT_EQ(ChooseSuitOrder(placement), 0);  // characters, circles, bamboo
  placement.counts = {2, 2, 9};
  placement.positionSums = {0 + 1, 2 + 3, 4 * 9 + 36};
  EXPECT_EQ(ChooseSuitOrder(placement), 4);
  // Equal means characters, circles, bamboo.
  EXPECT_EQ(ChooseSuitOrder(SuitPlacement{}), 0);
}

TEST(TileOrder, SortKeysUnderAnOrder) {
  const struct {
    const char* tile;
    int order;
    int key;
  } cases[] = {
      {"1s", 1, 0}, {"9m", 1, 26}, {"1z", 1, 27}, {"5p", 1, 13}, {"7z", 1, 33},
      {"1m", 0, 0}, {"9s", 0, 26}, {"1p", 4, 18}, {"9m", -1, 8}, {"1s", 6, 18},
  };
  for (const auto& c : cases) EXPECT_EQ(SortKeyOf(Kind(c.tile), c.order), c.key) << c.tile << " " << c.order;
}

TEST(TileOrder, MoveTargetAtBothEndsOfTheSortedOrder) {
  // Two tiles in the wrong order: the one at 1 goes to 0, the one at 0 to 1.
  HandSortState sort;
  sort.sortCount = 2;
  sort.suitOrder = 0;
  ComputeSortOrder(sort, {Kind("2m"), Kind("1m")});
  EXPECT_EQ(GetSortMoveTarget(sort, 1), 0);
  EXPECT_EQ(GetSortMoveTarget(sort, 0), 1);
  // The last tile belongs first; the first tile belongs last.
  sort.sortCount = 5;
  ComputeSortOrder(sort, {Kind("2m"), Kind("3m"), Kind("4m"), Kind("5m"), Kind("1m")});
  EXPECT_EQ(GetSortMoveTarget(sort, 4), 0);
  ComputeSortOrder(sort, {Kind("5m"), Kind("1m"), Kind("2m"), Kind("3m"), Kind("4m")});
  EXPECT_EQ(GetSortMoveTarget(sort, 0), 4);
}

TEST(TileOrder, NoMoveWhenSortedOrOnlyTheExcludedPositionMoves) {
  HandSortState sort;
  sort.sortCount = 3;
  sort.suitOrder = 0;
  ComputeSortOrder(sort, {Kind("1m"), Kind("2m"), Kind("3m")});
  EXPECT_EQ(PickNextSortMove(sort, -1), -1);
  ComputeSortOrder(sort, {Kind("2m"), Kind("1m"), Kind("3m")});
  EXPECT_EQ(PickNextSortMove(sort, 1), 0);
  EXPECT_EQ(PickNextSortMove(sort, 0), 1);
}

// Plays a sort as the hand panel's sorting phase does, one move a frame;
// answers the moves made.
int TileOrderPlaySort(HandSortState& sort, std::vector<rules::TileKind>& kinds) {
  sort.sortCount = static_cast<int>(kinds.size());
  for (;;) {
    ComputeSortOrder(sort, kinds);
    const int r = PickNextSortMove(sort, sort.destination);
    if (r < 0) return sort.movesMade;
    const int d = GetSortMoveTarget(sort, r);
    EXPECT_GE(d, 0);
    EXPECT_LT(d, static_cast<int>(kinds.size()));
    sort.movingPosition = r;
    sort.destination = d;
    RotateRow(kinds, r, d);
  }
}

bool TileOrderIsSorted(const std::vector<rules::TileKind>& kinds, int suitOrder) {
  return std::is_sorted(kinds.begin(), kinds.end(), [suitOrder](int a, int b) {
    return SortKeyOf(a, suitOrder) < SortKeyOf(b, suitOrder);
  });
}

TEST(TileOrder, RandomHandsEndSortedOrAfterThirtyMoves) {
  std::mt19937 random(20261214);
  int stoppedByTheCap = 0;
  for (int round = 0; round < 5000; ++round) {
    std::vector<rules::TileKind> wall;
    for (int k = 0; k < rules::KIND_COUNT; ++k) wall.insert(wall.end(), 4, k);
    std::shuffle(wall.begin(), wall.end(), random);
    const int sizes[] = {14, 13, 11, 8, 5, 2, 1};
    std::vector<rules::TileKind> kinds(wall.begin(), wall.begin() + sizes[round % 7]);
    HandSortState sort;
    const int moves = TileOrderPlaySort(sort, kinds);
    if (moves > HandSortState::kMaxSortMoves) {
      ++stoppedByTheCap;
      EXPECT_EQ(moves, HandSortState::kMaxSortMoves + 1);
    } else {
      EXPECT_TRUE(TileOrderIsSorted(kinds, sort.suitOrder)) << "round " << round;
    }
    // A second sort in the same draw has no moves left once the cap is hit,
    // and none to make otherwise.
    const int again = TileOrderPlaySort(sort, kinds);
    EXPECT_GT(again, moves);
    if (moves <= HandSortState::kMaxSortMoves) {
      EXPECT_EQ(again, moves + 1);
    }
  }
  RecordProperty("stoppedByTheCap", stoppedByTheCap);
}

TEST(TileOrder, TheCapCountsEveryMoveOfTheDraw) {
  // A reversed hand of 14 distinct kinds needs many moves.
  std::vector<rules::TileKind> kinds(14);
  std::iota(kinds.begin(), kinds.end(), 0);
  std::reverse(kinds.begin(), kinds.end());
  HandSortState sort;
  sort.suitOrder = 0;
  sort.movesMade = 25;
  EXPECT_EQ(TileOrderPlaySort(sort, kinds), HandSortState::kMaxSortMoves + 1);
  EXPECT_FALSE(TileOrderIsSorted(kinds, 0));
}

TEST(TileOrder, RotateRowIsTheHandPanelsMove) {
  std::vector<int> row = {0, 1, 2, 3, 4};
  RotateRow(row, 1, 3);
  EXPECT_EQ(row, (std::vector<int>{0, 2, 3, 1, 4}));
  RotateRow(row, 4, 0);
  EXPECT_EQ(row, (std::vector<int>{4, 0, 2, 3, 1}));
  RotateRow(row, 2, 2);
  EXPECT_EQ(row, (std::vector<int>{4, 0, 2, 3, 1}));
}

}  // namespace
}  // namespace app
