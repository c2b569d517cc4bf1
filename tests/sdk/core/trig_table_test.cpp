/*
 * Checks fixed-point cosine entries, where 65536 stands for 1 and 128 steps make a quarter turn,
 * and three arctangent entries.
 */
#include "sdk/core/trig_table.h"

#include <gtest/gtest.h>

namespace tamskGameSDK3rd {
namespace {

TEST(TrigTable, TruncatesTowardZero) {
  struct Case {
    int index;
    std::int32_t cosine;
  };
  // Index 64 is an eighth turn: 65536 times about 0.7071 is about 46340.95, stored as 46340.
  const Case cosines[] = {{0, 65536}, {64, 46340}, {128, 0}, {256, -65536}, {384, 0}, {448, 46340}};
  for (const Case& c : cosines) {
    EXPECT_EQ(CTrigTable::Cos(c.index), c.cosine) << "cos[" << c.index << "]";
  }
  EXPECT_EQ(CTrigTable::Cos(320), -46340);  // truncated toward zero, not down
  EXPECT_EQ(CTrigTable::Atan(0), 0);
  EXPECT_EQ(CTrigTable::Atan(128), 4836);
  EXPECT_EQ(CTrigTable::Atan(255), 8171);
}

}  // namespace
}  // namespace tamskGameSDK3rd
