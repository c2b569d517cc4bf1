/*
 * Checks the riichi discard helpers one block of tile counts at a time. The classifiers return a
 * flag for one numbered suit or the honours and may set a code. The markers add to a KindSet the
 * kinds that meet each marker's condition. Each case builds counts from hand notation and passes a
 * pointer to the block's first kind: 9 for p, 18 for s and 27 for z.
 */
#include "game/rules/riichi_discards.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/game/rules/hand_notation.h"

namespace rules {
namespace {

using testing::Counts;
using testing::KindsOf;

TEST(RiichiDiscards, ClassifiesNumberedSuits) {
  struct Case {
    const char* suit;
    bool flag;
    int code;  // -1: left as it was
  };
  const Case cases[] = {
      {"123", false, -1},   {"124", true, -1},     {"1234", true, -1},  // residues 0 and 1
      {"11123", false, 2},  {"11", false, 2},      // sets and a pair
      {"12", false, 1},     {"12345", false, 1},   // waiting
      {"19", true, 0},      {"11159", true, 0},
  };
  for (const Case& c : cases) {
    // The s suffix puts the suit at counts[18]; code starts at -1 so the cases that leave it alone
    // can be told apart.
    KindCounts counts = Counts(std::string(c.suit) + "s");
    int code = -1;
    EXPECT_EQ(ClassifyRiichiSuit(code, &counts[18]), c.flag) << c.suit;
    EXPECT_EQ(code, c.code) << c.suit;
  }
}

TEST(RiichiDiscards, ClassifiesHonours) {
  struct Case {
    const char* honours;
    bool flag;
    int code;
  };
  const Case cases[] = {
      {"111", false, -1}, {"1", true, -1},   {"1122", true, -1},  // residues 0 and 1
      {"11", false, 2},   {"11222", false, 2}, {"15", true, 0},
      {"11115", true, 0}, {"11223344", true, 0},  // four pairs
  };
  for (const Case& c : cases) {
    // Four pairs return true with code 0, while the single pair 11 returns false with code 2.
    KindCounts counts = Counts(std::string(c.honours) + "z");
    int code = -1;
    EXPECT_EQ(ClassifyRiichiHonours(code, &counts[27]), c.flag) << c.honours;
    EXPECT_EQ(code, c.code) << c.honours;
  }
}

TEST(RiichiDiscards, MarkersAddTheQualifyingKinds) {
  struct Case {
    const char* block;
    void (*mark)(KindSet&, int, const int*);
    const char* marked;
  };
  const Case cases[] = {
      {"1235p", MarkDiscardsToComplete, "5p"},
      {"2345p", MarkDiscardsToComplete, "25p"},
      {"235p", MarkDiscardsToComplete, ""},  // residue 0: not this marker's block
      {"123456p", MarkDiscardsToSetsPlusPair, ""},
      {"112345p", MarkDiscardsToSetsPlusPair, "25p"},  // 11 345, 11 234
      {"123456p", MarkDiscardsToWaiting, "123456p"},
      {"111239p", MarkDiscardsToWaiting, "9p"},
      {"11123p", MarkDiscardsToSingleOrPairWait, "123p"},  // 123 1, 111 3, 111 2
      {"11345p", MarkDiscardsToSingleOrPairWait, "1345p"},  // 11 and a waiting rest
      {"111456p", MarkCompleteSuitTriplets, "1p"},
  };
  for (const Case& c : cases) {
    KindCounts counts = Counts(c.block);
    KindSet marked;
    // The base 9 and the pointer at counts[9] select the p block; marked starts empty, so it holds
    // only what this one call adds.
    c.mark(marked, 9, &counts[9]);
    EXPECT_EQ(marked, KindsOf(c.marked)) << c.block;
  }
}

TEST(RiichiDiscards, HonourMarkers) {
  KindCounts counts = Counts("1222333344z");
  KindSet marked;
  // In 1222333344z, 1z is a single and 3z a quad, so only those two are marked; the triplet marker
  // then picks 2z alone.
  MarkHonourSinglesAndQuads(marked, &counts[27]);
  EXPECT_EQ(marked, KindsOf("13z"));
  marked.Clear();
  MarkHonourTriplets(marked, &counts[27]);
  EXPECT_EQ(marked, KindsOf("2z"));
  marked.Clear();
  KindCounts single = Counts("1z");
  MarkDiscardsToComplete(marked, 27, &single[27]);
  EXPECT_EQ(marked, KindsOf("1z"));
}

// Bases 27, 4 and 30 all throw std::out_of_range here, yet MarkDiscardsToComplete accepted base 27
// above.
TEST(RiichiDiscards, NumberedMarkersRefuseOtherBases) {
  KindCounts counts{};
  KindSet marked;
  EXPECT_THROW(MarkDiscardsToWaiting(marked, 27, &counts[0]), std::out_of_range);
  EXPECT_THROW(MarkCompleteSuitTriplets(marked, 4, &counts[0]), std::out_of_range);
  EXPECT_THROW(MarkDiscardsToComplete(marked, 30, &counts[0]), std::out_of_range);
}

}  // namespace
}  // namespace rules
