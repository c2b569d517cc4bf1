/*
 * Checks which tile kinds ForbiddenDiscardsAfterCall bars right after a pon or a chi, including
 * chis at the edges of a suit.
 */
#include "game/rules/call_restrictions.h"

#include <gtest/gtest.h>

#include <vector>

namespace rules {
namespace {

TEST(CallRestrictionsTest, ForbiddenDiscardsByCallShape) {
  struct Case {
    const char* name;
    TileKind called, low;
    std::vector<TileKind> forbidden;
  };
  // A low of -1 marks a pon. A chi also bars the kind past its far end, but only when the called
  // kind is at one end and that kind stays in the suit: called 3 with low 3 bars 3 and 6.
  const Case cases[] = {
      {"pon of 5m", 4, -1, {4}},
      {"chi 4m with 5m 6m", 3, 3, {3, 6}},
      {"chi 4m with 3m 5m", 3, 2, {3}},
      {"chi 4m with 2m 3m", 3, 1, {3, 0}},
      {"chi 7m low: no 10m", 6, 6, {6}},
      {"chi 3m high: no 0m", 2, 0, {2}},
      {"chi 7p low stays in pins", 15, 15, {15}},
      {"chi 4s high", 21, 19, {21, 18}},
      {"pon of a dragon", 31, -1, {31}},
  };
  for (const Case& c : cases) {
    KindSet expected;
    for (TileKind kind : c.forbidden) expected.Set(kind);
    EXPECT_EQ(ForbiddenDiscardsAfterCall(c.called, c.low), expected) << c.name;
  }
  // With no called tile, nothing is forbidden.
  EXPECT_TRUE(ForbiddenDiscardsAfterCall(NO_TILE, -1).Empty());
}

}  // namespace
}  // namespace rules
