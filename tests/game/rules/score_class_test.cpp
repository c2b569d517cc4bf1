/*
 * Checks how fu and han map to a score class and what each class pays. CalcScoreId picks the
 * class, GetPayment gives one payer's share, GetTotalPayment gives the winner's sum and
 * GetScoreClassName gives a limit class's label. Ids outside 0 to 28 pay nothing and have empty
 * names.
 */
#include "game/rules/score_class.h"

#include <gtest/gtest.h>

#include <cstring>

namespace rules {
namespace {

struct ClassCase {
  int fu;
  int han;
  bool sevenPairs;
  ScoreId expected;
};

TEST(ScoreClassTest, FuAndHanGiveTheirClass) {
  // Fu rounds up to ten first, so 22 fu at 1 han is class 1. From 5 han up only han counts, and
  // each further 13 han adds one class, so 104 han gives 21 + 7 = 28.
  const ClassCase cases[] = {
      {20, 1, false, 0},   {30, 1, false, 1},   {22, 1, false, 1},    // fu round up to ten
      {40, 1, false, 2},   {20, 2, false, 2},   {110, 1, false, 9},   {110, 2, false, 15},
      {32, 2, false, 6},   {20, 3, false, 6},   {20, 4, false, 12},   {30, 3, false, 10},
      {50, 3, false, 14},  {60, 3, false, 17},  {30, 4, false, 17},   {25, 2, true, 3},
      {25, 1, true, 0},    {25, 3, true, 8},    {25, 4, true, 14},    {5, 1, false, 0},
      {0, 0, false, 0},    {40, -3, false, 0},  {40, 5, false, 17},   {20, 6, false, 18},
      {20, 7, false, 18},  {20, 8, false, 19},  {20, 10, false, 19},  {20, 11, false, 20},
      {20, 12, false, 20}, {20, 13, false, 21}, {20, 25, false, 21},  {20, 26, false, 22},
      {20, 104, false, 28},
      // Past the 110-fu row: 1 han pays as 2 han of half the fu, 2 han or more is mangan.
      {120, 1, false, 10}, {130, 1, false, 11}, {220, 1, false, 15},  {230, 1, false, 17},
      {120, 2, false, 17}, {140, 3, false, 17}, {130, 4, false, 17},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalcScoreId(c.fu, c.han, c.sevenPairs), c.expected) << c.fu << " fu " << c.han << " han";
  }
}

// Class 16 has a payment but is never chosen for 1 to 4 han at any fu from 20 to 400.
TEST(ScoreClassTest, SixteenIsNeverProducedBelowTheLimit) {
  for (int han = 1; han <= 4; ++han) {
    for (int fu = 20; fu <= 400; fu += 2) EXPECT_NE(CalcScoreId(fu, han, 0), 16);
  }
}

// Adding ten fu or one han never lowers the class.
TEST(ScoreClassTest, ClassesGrowWithFuAndHan) {
  for (int han = 1; han <= 12; ++han) {
    for (int fu = 20; fu < 300; fu += 10) {
      EXPECT_LE(CalcScoreId(fu, han, 0), CalcScoreId(fu + 10, han, 0));
      EXPECT_LE(CalcScoreId(fu, han, 0), CalcScoreId(fu, han + 1, 0));
    }
  }
}

struct ScorePaymentCase {
  ScoreId id;
  int dealerRon, nonDealerRon, dealerTsumoEach, nonDealerTsumoEach;
  int dealerTsumoTotal, nonDealerTsumoTotal;
};

TEST(ScoreClassTest, PaymentsForDealerAndNonDealer) {
  // Values are in hundreds. A non-dealer tsumo total is the dealer's share plus two non-dealer
  // shares, so class 2 gives 7 + 4 + 4 = 15, and a dealer's tsumo total is 7 * 3 = 21.
  const ScorePaymentCase cases[] = {
      {0, 0, 0, 0, 0, 0, 0},
      {1, 15, 10, 5, 3, 15, 11},
      {2, 20, 13, 7, 4, 21, 15},  // pinfu tsumo 2 han: 700 all, or 700/400
      {16, 116, 77, 39, 20, 117, 79},
      {17, 120, 80, 40, 20, 120, 80},
      {21, 480, 320, 160, 80, 480, 320},
      {28, 3840, 2560, 1280, 640, 3840, 2560},
  };
  for (const auto& c : cases) {
    // The second argument picks ron (0) or tsumo (1), and the third picks a dealer (1) or
    // non-dealer (0) winner.
    EXPECT_EQ(GetPayment(c.id, 0, 1), c.dealerRon) << c.id;
    EXPECT_EQ(GetPayment(c.id, 0, 0), c.nonDealerRon) << c.id;
    EXPECT_EQ(GetPayment(c.id, 1, 1), c.dealerTsumoEach) << c.id;
    EXPECT_EQ(GetPayment(c.id, 1, 0), c.nonDealerTsumoEach) << c.id;
    EXPECT_EQ(GetTotalPayment(c.id, 0, 1), c.dealerRon) << c.id;
    EXPECT_EQ(GetTotalPayment(c.id, 0, 0), c.nonDealerRon) << c.id;
    EXPECT_EQ(GetTotalPayment(c.id, 1, 1), c.dealerTsumoTotal) << c.id;
    EXPECT_EQ(GetTotalPayment(c.id, 1, 0), c.nonDealerTsumoTotal) << c.id;
  }
}

TEST(ScoreClassTest, ClassesOutsideTheTablePayNothing) {
  for (ScoreId id : {-1, 29, 1000}) {
    EXPECT_EQ(GetPayment(id, 0, 0), 0);
    EXPECT_EQ(GetTotalPayment(id, 1, 1), 0);
    EXPECT_STREQ(GetScoreClassName(id), "");
  }
}

TEST(ScoreClassTest, LimitNames) {
  // Class 16 is in the table but has no name; named limits start at 17.
  EXPECT_STREQ(GetScoreClassName(16), "");
  EXPECT_STREQ(GetScoreClassName(17), "満貫");
  EXPECT_STREQ(GetScoreClassName(20), "３倍満");
  EXPECT_STREQ(GetScoreClassName(22), "ダブル役満");
  EXPECT_STREQ(GetScoreClassName(28), "オクト役満");
}

}  // namespace
}  // namespace rules
