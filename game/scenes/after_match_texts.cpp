/*
 * Builds the after-match panel's texts from numbers, names and a start time. Each function stands
 * alone and shares no state. Numbers go through rules::FormatString and rules::IntToString, and
 * the start line goes through the C library's local time.
 */
#include "game/scenes/after_match_texts.h"

#include <ctime>

#include "game/rules/format_string.h"
#include "game/rules/int_to_string.h"
#include "game/table/panels/panel_text.h"

namespace app {

std::string PointsBoxText(int points) {
  // A negative value is the no-value case; for example, 1234 gives "  1234P", padded to six
  // characters before the P.
  return points < 0 ? std::string("------P") : rules::FormatString("%6dP", points);
}

std::string ExperienceGainText(int gain) { return rules::FormatString("%+6d", gain); }

std::string WinStreakLine(int streak) {
  // A streak of 1 or less, negatives included, gives an empty line.
  if (streak <= 1) return "";
  return "★" + rules::IntToString(streak) + "連勝達成！★";
}

std::string RankingLines(const std::array<std::string, 4>& namesByRank) {
  std::string lines;
  for (int rank = 0; rank < 4; ++rank) {
    // The digit table is indexed with rank + 1 because ranks count from 0 while printed places
    // start at 1.
    lines += std::string(kFullWidthDigits[rank + 1]) + "位 " + namesByRank[rank] + "\n";
  }
  return lines;
}

std::string GameStartLine(std::int64_t startSeconds) {
  const std::time_t start = static_cast<std::time_t>(startSeconds);
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, hence the additions below.
  localtime_r(&start, &local);
  return "【" + std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
         std::to_string(local.tm_mday) + "日" + std::to_string(local.tm_hour) + "時" +
         std::to_string(local.tm_min) + "分開始のゲーム】";
}

std::string ExperienceLeftLine(std::int32_t nextLevelExperience, std::int32_t experience) {
  // The values are widened to 64 bits before subtracting: INT32_MAX minus INT32_MIN would overflow
  // int32 but fits here.
  const std::int64_t left = static_cast<std::int64_t>(nextLevelExperience) - experience;
  return "次のレベルまで、あと" + std::to_string(left) + "です";
}

std::string ContinuePriceText(int price) {
  return "１位 無料で続行\n２～４位" + rules::IntToString(price) + "P必要";
}

}  // namespace app
