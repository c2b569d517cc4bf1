// The problem number of a practice or examination problem and the texts the
// puzzle screen shows: the title, the problem number, the turn and the
// shanten count.
#pragma once

#include <string>

#include "game/rules/runtime_random.h"

namespace app {

inline constexpr int kProblemNumberLimit = 1000000000;
inline constexpr int kProblemPrefixCount = 5;

struct ProblemNumber {
  int prefix;  // 0..4, the shuffle's extra passes
  int number;  // 0..999 999 999, the shuffle's seed
  bool operator==(const ProblemNumber&) const = default;
};

// Five draws: the prefix, then the number from the high byte (7 bits) down
// to the low byte, reduced below 10^9.
ProblemNumber DrawProblemNumber(rules::CRuntimeRandom& random);

// mode 0 practice; 1 examination, with "n/10問目" (a blank before 1..9)
// for the answered count + 1.
std::string PuzzleTitle(int mode, int answered);

// "出題No. " and the prefix digit before the nine-digit number.
std::string ProblemNumberText(const ProblemNumber& problem);

// "１巡目".."９巡目", then "10巡目" and on.
std::string TurnLabelText(int turns);

// "N向聴" above 0, "聴牌" at 0, "和了" at -1.
std::string ShantenLabelText(int shanten);

}  // namespace app
