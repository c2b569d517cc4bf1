/*
 * Draws the problem number from the runtime random source and builds, from the mode, the problem,
 * the turn and the shanten count, the texts the puzzle screen shows.
 */
#include "game/scenes/puzzle_texts.h"

#include <cstdio>

#include "game/table/panels/score_text.h"

namespace app {

ProblemNumber DrawProblemNumber(rules::CRuntimeRandom& random) {
  const int prefix = random.Next() % kProblemPrefixCount;
  const unsigned r1 = static_cast<unsigned>(random.Next());
  const unsigned r2 = static_cast<unsigned>(random.Next());
  const unsigned r3 = static_cast<unsigned>(random.Next());
  const unsigned r4 = static_cast<unsigned>(random.Next());
  // r1 keeps only 7 bits, so the value fits in 31 bits and stays non-negative as an int; all four
  // at their masks give 0x7FFFFFFF, which the modulus brings to 147483647.
  const unsigned bits = (r1 & 0x7F) << 24 | (r2 & 0xFF) << 16 | (r3 & 0xFF) << 8 | (r4 & 0xFF);
  return {prefix, static_cast<int>(bits % kProblemNumberLimit)};
}

std::string PuzzleTitle(int mode, int answered) {
  if (mode == 0) return "麻雀思牌塾 練習モード ～牌効率編～";
  const int n = answered + 1;
  return std::string("麻雀思牌試験 ～牌効率編～") + (n < 10 ? " " : "") + std::to_string(n) + "/10問目";
}

std::string ProblemNumberText(const ProblemNumber& problem) {
  char digits[16];
  // %09d pads the number to nine digits behind the one prefix digit, so prefix 3 and number 42
  // give "3000000042".
  std::snprintf(digits, sizeof digits, "%01d%09d", problem.prefix, problem.number);
  return std::string("出題No. ") + digits;
}

std::string TurnLabelText(int turns) {
  return (turns >= 1 && turns <= 9 ? FullWidthNumber(turns) : std::to_string(turns)) + "巡目";
}

std::string ShantenLabelText(int shanten) {
  if (shanten > 0) return FullWidthNumber(shanten) + "向聴";
  return shanten == 0 ? "聴牌" : "和了";
}

}  // namespace app
