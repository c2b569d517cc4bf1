/*
 * Turns a seat's final rank into its new rating points, streaks, experience and level. The rating
 * and experience tables are indexed through RankIndex, so a rank outside 0-3 counts as first or
 * fourth there. Sums are taken in 64 bits and narrowed by ClampToInt.
 */
#include "game/rules/game_end_progress.h"

#include <algorithm>
#include <limits>

namespace rules {

namespace {

// Row 0 is for a single set and row 1 for the second set, with columns by rank. HataAfterGame(1,
// 3, false) gives max(0, 1 - 3) = 0, and HataAfterGame(5, 0, true) gives 11.
constexpr int kHataByRank[2][4] = {{3, 1, -2, -3}, {6, 2, -4, -6}};
constexpr int kExperienceByRank[4] = {30, 10, -10, -30};
// Keeps ExperienceForLevel inside int: 14 * 100000000 + 100000000 / 7 = 1414285714.
constexpr int kMaxLevel = 100'000'000;

int RankIndex(int rank) { return std::clamp(rank, 0, 3); }

int ClampToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int HataAfterGame(int hata, int rank, bool secondSet) {
  return std::max(0, ClampToInt(static_cast<int64_t>(hata) + kHataByRank[secondSet ? 1 : 0][RankIndex(rank)]));
}

void UpdateStreaks(WinLoseStreaks& streaks, int rank) {
  // The rank is not clamped here, so a rank outside 0-3 ends both streaks, like second or third.
  if (rank == 0) {
    ++streaks.win;
    streaks.lose = 0;
    streaks.bestWin = std::max(streaks.bestWin, streaks.win);
  } else if (rank == 3) {
    ++streaks.lose;
    streaks.win = 0;
    streaks.worstLose = std::max(streaks.worstLose, streaks.lose);
  } else {
    streaks.win = 0;
    streaks.lose = 0;
  }
}

int ExperienceGained(const ExperienceInput& input) {
  int64_t gained = kExperienceByRank[RankIndex(input.rank)] + static_cast<int64_t>(input.bonus) * 5 / 16 +
                   10 * static_cast<int64_t>(input.winStreak) + 10 + input.score / 10;
  // Each step starts from a value within int range, so no 64-bit product
  // overflows whatever a loaded state holds.
  gained = std::clamp<int64_t>(gained, 0, std::numeric_limits<int>::max());
  const int64_t levels = std::max(input.levelSum, 1);
  // Computes the ceiling of gained * levels / 100 as whole hundreds plus a rounded-up remainder.
  // Rank 0, bonus 16, win streak 1 and score 300 give 30 + 5 + 10 + 10 + 30 = 85; with levelSum 4
  // this becomes (85 * 4 + 99) / 100 = 4.
  gained = gained * (levels / 100) + (gained * (levels % 100) + 99) / 100;
  gained = std::clamp<int64_t>(gained, 1, std::numeric_limits<int>::max());
  gained = ClampToInt(gained + gained * input.thinkTime / 128);
  // Doubling an int-clamped value in 64 bits cannot overflow, and the final ClampToInt brings it
  // back within int.
  if (input.secondSet) gained *= 2;
  return ClampToInt(gained);
}

int64_t ExperienceForLevel(int64_t level) { return 14 * level + level / 7; }

LevelProgress AdvanceLevel(int level, int experience, int gained) {
  int64_t nextLevel = std::clamp(level, 1, kMaxLevel);
  int64_t nextExperience = static_cast<int64_t>(experience) + gained;
  // Each pass pays off one whole level. Level 1 with experience 10 and gained 20 gives 30; less 14
  // for level 1 that leaves 16, which is below the 28 of level 2, so the result is {2, 16, 28}.
  while (nextExperience >= ExperienceForLevel(nextLevel)) {
    nextExperience -= ExperienceForLevel(nextLevel);
    ++nextLevel;
  }
  return {ClampToInt(nextLevel), ClampToInt(nextExperience), ClampToInt(ExperienceForLevel(nextLevel))};
}

}  // namespace rules
