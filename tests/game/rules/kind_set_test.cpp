/*
 * Tests KindSet as a set of the 34 tile kinds, 0 to 33, including kinds on both sides of the
 * 32-bit boundary. Set and Reset throw std::out_of_range outside that range. Contains answers
 * false there instead, and the set is left as it was.
 */
#include "game/rules/kind_set.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace rules {
namespace {

TEST(KindSet, HoldsKindsZeroToThirtyThree) {
  KindSet set;
  EXPECT_TRUE(set.Empty());
  for (int kind : {0, 31, 32, 33}) set.Set(kind);
  EXPECT_EQ(set.Count(), 4);
  EXPECT_TRUE(set.Contains(0));
  EXPECT_TRUE(set.Contains(32));  // across the 32-bit boundary
  EXPECT_FALSE(set.Contains(1));
  set.Reset(32);
  EXPECT_FALSE(set.Contains(32));
  EXPECT_TRUE(set.Contains(33));
  set.Clear();
  EXPECT_TRUE(set.Empty());
}

TEST(KindSet, RefusesKindsOutsideTheGame) {
  KindSet set;
  EXPECT_THROW(set.Set(34), std::out_of_range);
  EXPECT_THROW(set.Set(-1), std::out_of_range);
  // Reset checks its range even on an empty set.
  EXPECT_THROW(set.Reset(64), std::out_of_range);
  EXPECT_FALSE(set.Contains(34));
  EXPECT_FALSE(set.Contains(-1));
  EXPECT_TRUE(set.Empty());
}

}  // namespace
}  // namespace rules
