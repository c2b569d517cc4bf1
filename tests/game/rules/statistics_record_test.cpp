/*
 * Checks the statistics key table against its name lookup. Every name must be distinct and resolve
 * to its own position, chosen names must sit at fixed indices, and an unknown name must give -1. A
 * cleared index must be rebuilt by the next lookup.
 */
#include "game/rules/statistics_record.h"

#include <gtest/gtest.h>

#include <set>

namespace rules {
namespace {

TEST(StatisticsRecordTest, EveryNameMapsToItsOwnCounter) {
  std::set<std::string> seen;
  for (int i = 0; i < STATISTICS_KEY_COUNT; ++i) {
    EXPECT_TRUE(seen.insert(StatisticsKeyTable[i]).second) << StatisticsKeyTable[i];
    EXPECT_EQ(StatisticsIndexOf(StatisticsKeyTable[i]), i);
  }
  // The index holds one entry beyond the named keys. This agrees with the empty name resolving to
  // STATISTICS_SPARE_INDEX in the next test.
  EXPECT_EQ(StatisticsKeyIndex().size(), static_cast<size_t>(STATISTICS_KEY_COUNT + 1));
}

TEST(StatisticsRecordTest, NamesSitAtTheirExchangedIndices) {
  const std::pair<const char*, int> cases[] = {
      {"a_rank1_total", 0},     {"a2_score_total", 5},       {"a_uchikomi_total", 22},
      {"a_think_time_total", 45}, {"a_daten_tsumo_num", 66}, {"c_fanpai_total", 67},
      {"c_sukantsu_total", 104}, {"c_yakuman_total", 109},   {"", STATISTICS_SPARE_INDEX},
      {"a_rank5_total", -1}};
  for (const auto& [name, index] : cases) EXPECT_EQ(StatisticsIndexOf(name), index) << name;
}

TEST(StatisticsRecordTest, ClearedIndexIsRebuiltOnNextUse) {
  BuildStatisticsKeyIndex();
  ClearStatisticsKeyIndex();
  EXPECT_EQ(StatisticsIndexOf("a_kan_total"), 34);
}

}  // namespace
}  // namespace rules
