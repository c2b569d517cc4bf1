// The texts of the after-match panel that are built from numbers and names.
// Names come from the online service: they are only ever joined as text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace app {

// "------P" for no value (negative), else the points right-aligned in six
// characters followed by "P".
std::string PointsBoxText(int points);
// "%+6d" of an experience gain.
std::string ExperienceGainText(int gain);
// "★3連勝達成！★" for a streak above 1; "" for 0 or 1.
std::string WinStreakLine(int streak);
// Four lines "１位 name" .. "４位 name", each ending in a line feed.
std::string RankingLines(const std::array<std::string, 4>& namesByRank);
// "【2024年3月5日9時7分開始のゲーム】" from the local time of a start time in
// seconds since 1970.
std::string GameStartLine(std::int64_t startSeconds);
// "次のレベルまで、あと1234です" from the experience values of the next level
// and now; the difference of two service values is taken without overflow.
std::string ExperienceLeftLine(std::int32_t nextLevelExperience, std::int32_t experience);
// The menu's price note for places 2 to 4.
std::string ContinuePriceText(int price);

}  // namespace app
