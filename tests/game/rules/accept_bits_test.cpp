/*
 * Checks that the accept-bit builders turn per-rank tile counts into one bit byte per rank. For a
 * suit of nine ranks the bits follow the counts of the neighbouring ranks as well as the rank's
 * own count. For the seven honours they follow the count alone.
 */
#include "game/rules/accept_bits.h"

#include <gtest/gtest.h>

#include <vector>

namespace rules {
namespace {

TEST(AcceptBits, SuitBitsFollowTheNeighboursAndTheCount) {
  struct Case {
    std::vector<int> counts;
    std::vector<int> bits;
  };
  const Case cases[] = {
      // Held singles at 2 and 3 complete nothing themselves.
      {{0, 1, 1, 0, 0, 0, 0, 0, 0}, {0x01, 0, 0, 0x04, 0, 0, 0, 0, 0}},
      {{1, 0, 1, 0, 0, 0, 0, 0, 0}, {0, 0x02, 0, 0, 0, 0, 0, 0, 0}},
      {{0, 0, 0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 0x01, 0, 0}},
      {{2, 3, 0, 0, 0, 0, 0, 0, 4}, {0x08, 0x18, 0x04, 0, 0, 0, 0, 0, 0x20}},
      // A fourth tile clears every other bit.
      {{1, 4, 1, 0, 0, 0, 0, 0, 0}, {0x01, 0x20, 0x04, 0x04, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::uint8_t bits[9];
    BuildSuitAcceptBits(c.counts.data(), bits);
    EXPECT_EQ(std::vector<int>(bits, bits + 9), c.bits) << ::testing::PrintToString(c.counts);
  }
}

TEST(AcceptBits, HonoursGetOnlyTheCountBits) {
  const int counts[7] = {1, 2, 3, 4, 0, 1, 1};
  std::uint8_t bits[7];
  // Honours get no neighbour bits, so a count of 1 gives 0. Counts 2, 3 and 4 give 0x08, 0x18 and
  // 0x20, the same count bits those counts give in the suit cases.
  BuildHonourAcceptBits(counts, bits);
  EXPECT_EQ(std::vector<int>(bits, bits + 7), (std::vector<int>{0, 0x08, 0x18, 0x20, 0, 0, 0}));
}

}  // namespace
}  // namespace rules
