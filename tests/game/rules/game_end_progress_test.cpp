#include "game/rules/game_end_progress.h"

#include <gtest/gtest.h>

namespace rules {
namespace {

TEST(GameEndProgressTest, HataMovesByRankAndNeverGoesBelowZero) {
  struct Case {
    int hata, rank;
    bool secondSet;
    int expected;
  };
  const Case cases[] = {{10, 0, false, 13}, {10, 1, false, 11}, {10, 2, false, 8}, {10, 3, false, 7},
                        {10, 0, true, 16},  {10, 3, true, 4},   {2, 3, false, 0},  {5, 3, true, 0}};
  for (const Case& c : cases) EXPECT_EQ(HataAfterGame(c.hata, c.rank, c.secondSet), c.expected);
}

TEST(GameEndProgressTest, StreaksFollowFirstAndFourthPlaces) {
  WinLoseStreaks streaks;
  for (int rank : {0, 0, 1, 3, 3, 3, 0}) UpdateStreaks(streaks, rank);
  EXPECT_EQ(streaks.win, 1);
  EXPECT_EQ(streaks.lose, 0);
  EXPECT_EQ(streaks.bestWin, 2);
  EXPECT_EQ(streaks.worstLose, 3);
}

TEST(GameEndProgressTest, ExperienceScalesWithTheTableLevels) {
  // Fourth place at 200 points: -30 + 10 + 20 = 0 -> at least 1.
  EXPECT_EQ(ExperienceGained({3, 0, 0, 200, 4, 0, false}), 1);
  // First place, 1 win, 300 points: 30 + 10 + 10 + 30 = 80 (+ bonus 32 * 5 / 16 = 10) = 90.
  // Four level-1 seats: 90 * 4 / 100 rounds up to 4; a think-time of 64 adds half.
  EXPECT_EQ(ExperienceGained({0, 32, 1, 300, 4, 0, false}), 4);
  EXPECT_EQ(ExperienceGained({0, 32, 1, 300, 4, 64, false}), 6);
  EXPECT_EQ(ExperienceGained({0, 32, 1, 300, 4, 64, true}), 12);
  // L = 150: 90 * 1 + (90 * 50 + 99) / 100 = 135.
  EXPECT_EQ(ExperienceGained({0, 32, 1, 300, 150, 0, false}), 135);
  // Huge inputs from a loaded state stay in range.
  EXPECT_GT(ExperienceGained({0, 1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30, true}), 0);
}

TEST(GameEndProgressTest, LevelLoopCarriesExperienceOver) {
  const LevelProgress same = AdvanceLevel(1, 5, 8);
  EXPECT_EQ(same.level, 1);
  EXPECT_EQ(same.experience, 13);
  EXPECT_EQ(same.needed, 14);
  // 10 + 40 = 50: level 1 needs 14, level 2 needs 28 -> level 3 with 8 left.
  const LevelProgress up = AdvanceLevel(1, 10, 40);
  EXPECT_EQ(up.level, 3);
  EXPECT_EQ(up.experience, 8);
  EXPECT_EQ(up.needed, 42);
  EXPECT_EQ(AdvanceLevel(7, 0, 0).needed, 99);
  // A level from outside far beyond any real game does not overflow.
  const LevelProgress huge = AdvanceLevel(2'000'000'000, 0, 1);
  EXPECT_GT(huge.needed, 0);
  EXPECT_EQ(huge.experience, 1);
}

}  // namespace
}  // namespace rules
