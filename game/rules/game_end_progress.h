// A seat's standing after a game: rating points, streaks, experience and
// level, from its final rank 0 (first) to 3 (fourth). The second set of
// values (a game of more than one round wind) moves faster.
#pragma once

#include <cstdint>

namespace rules {

// Rating points after the game, never below 0.
int HataAfterGame(int hata, int rank, bool secondSet);

struct WinLoseStreaks {
  int win = 0;
  int lose = 0;
  int bestWin = 0;
  int worstLose = 0;
};
// First place extends the win streak, fourth the losing streak; second and
// third end both.
void UpdateStreaks(WinLoseStreaks& streaks, int rank);

struct ExperienceInput {
  int rank = 0;
  int bonus = 0;      // the referee's experience bonus (up_sys)
  int winStreak = 0;  // current win streak after this game
  int score = 0;      // final score, units of 100 points
  int levelSum = 1;   // the four seats' levels together
  int thinkTime = 0;  // remaining think-time allowance
  bool secondSet = false;
};
// The experience the game earns, at least 1.
int ExperienceGained(const ExperienceInput& input);

struct LevelProgress {
  int level = 1;
  int experience = 0;  // within the level
  int needed = 0;      // experience that the level needs in all
};
// The level after adding `gained` experience; a level from outside is
// clamped so that the experience a level needs stays within range.
LevelProgress AdvanceLevel(int level, int experience, int gained);
// Experience needed to leave a level: 14 per level plus one per seven levels.
int64_t ExperienceForLevel(int64_t level);

}  // namespace rules
