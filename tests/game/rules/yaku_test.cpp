/*
 * Checks the yaku table: each entry's name and its han with a closed hand (1) and an open hand
 * (0), the number of yakuman, and the answers for ids outside the table. Ids 56 and -1 give an
 * empty name and 0 han, and setting bit 56 in a YakuSet throws std::out_of_range.
 */
#include "game/rules/yaku.h"

#include <gtest/gtest.h>

namespace rules {
namespace {

struct YakuCase {
  int id;
  const char* name;
  int closed;
  int open;
};

TEST(YakuTest, NamesAndHanByColumn) {
  // The entries mix ids named directly with offsets from a group's first id, such as
  // YAKU_DOUBLE_EAST + 3 and YAKU_EAST + 1.
  const YakuCase cases[] = {
      {YAKU_DORA, "ドラ", 0, 0},
      {YAKU_NAGASHI_MANGAN, "流し満貫", 5, 5},
      {YAKU_RIICHI, "リーチ", 1, 0},
      {YAKU_PURE_NINE_GATES, "純正九蓮宝燈", 26, 0},
      {YAKU_DOUBLE_EAST + 3, "ダブ北", 2, 2},
      {YAKU_EAST + 1, "南", 1, 1},
      {YAKU_GREEN, "發", 1, 1},
      {YAKU_BIG_FOUR_WINDS, "大四喜", 26, 26},
      {YAKU_CHANTA, "チャンタ", 2, 1},
      {YAKU_JUNCHAN, "純チャン", 3, 2},
      {YAKU_FOUR_CONCEALED_TRIPLETS_PAIR_WAIT, "四暗刻単騎", 26, 0},
      {YAKU_FULL_FLUSH, "清一色", 6, 5},
      {YAKU_THIRTEEN_ORPHANS, "国士無双", 13, 0},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(YakuName(c.id), c.name) << c.id;
    EXPECT_EQ(YakuHan(c.id, 1), c.closed) << c.id;
    EXPECT_EQ(YakuHan(c.id, 0), c.open) << c.id;
  }
}

TEST(YakuTest, TheYakumanAreTheClosedThirteensAndAbove) {
  int yakuman = 0;
  for (int id = 0; id < kYakuCount; ++id) {
    if (IsYakuman(id)) ++yakuman;
    EXPECT_LE(YakuHan(id, 0), YakuHan(id, 1)) << id;  // no yaku gains by being open
  }
  // 12-16, 29-32, 42, 43, 46, 47, 52, 53, 55
  EXPECT_EQ(yakuman, 16);
}

TEST(YakuTest, IdsOutsideTheTableAreSafe) {
  EXPECT_STREQ(YakuName(56), "");
  EXPECT_STREQ(YakuName(-1), "");
  EXPECT_EQ(YakuHan(56, 1), 0);
  YakuSet set;
  // The set has no bit 56, so it holds yaku ids 0..55 only.
  EXPECT_THROW(set.set(56), std::out_of_range);
}

}  // namespace
}  // namespace rules
