/*
 * Tests the single-suit shape predicates and the suit walk helpers. Fixed examples pin each
 * predicate. A sampled brute force over suit patterns of up to 14 tiles compares the predicates
 * with PatternSet oracles built from the sets themselves. The added and removed forms are compared
 * with the plain predicates run on an adjusted copy. Further cases cover positions outside the
 * suit, honour and suit blocks chosen by base kind, and the extraction, trimming and end-taking of
 * sets.
 */
#include "game/rules/suit_shape.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/rules/suit_walk.h"
#include "tests/game/rules/hand_notation.h"
#include "tests/game/rules/suit_patterns.h"

namespace rules {
namespace {

using testing::Counts;
using testing::SuitPattern;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kShapePatternStride = 31;  // the sanitizer build checks a sample of the patterns
#else
constexpr int kShapePatternStride = 2;
#endif

// Builds nine counts by parsing the digits as the m suit, whose kinds are 0-8, so "11123" gives
// {3,1,1,0,0,0,0,0,0}.
SuitPattern Suit(const char* numbers) {
  KindCounts counts = Counts(std::string(numbers) + "m");
  SuitPattern suit;
  std::copy(counts.begin(), counts.begin() + 9, suit.begin());
  return suit;
}

TEST(SuitShape, ExamplesFromTheRules) {
  struct Case {
    const char* numbers;
    bool complete, setsPlusPair, setsPlusSingle, waiting;
  };
  // Waiting here means that one more tile turns the suit into sets alone. For example, "13" waits
  // on 2 to make 123. "1113" has 3k+1 tiles, so it is instead sets plus a single.
  const Case cases[] = {
      {"", true, false, false, false},
      {"11123", false, true, false, true},  // waits on 4
      {"111222333", true, false, false, false},
      {"234456", true, false, false, false},
      {"11", false, true, false, true},
      {"11234", false, true, false, true},
      {"1234", false, false, true, false},
      {"1235", false, false, true, false},
      {"7788999", false, false, true, false},  // 789 789 and a single 9
      {"1112345678999", false, false, true, false},
      {"13", false, false, false, true},
      {"1113", false, false, true, false},
  };
  for (const Case& c : cases) {
    SuitPattern suit = Suit(c.numbers);
    SCOPED_TRACE(c.numbers);
    EXPECT_EQ(IsSuitComplete(suit.data()), c.complete);
    EXPECT_EQ(IsSuitSetsPlusPair(suit.data()), c.setsPlusPair);
    EXPECT_EQ(IsSuitSetsPlusSingle(suit.data()), c.setsPlusSingle);
    EXPECT_EQ(IsSuitWaiting(suit.data()), c.waiting);
  }
}

// Every pattern of up to 14 tiles against sets generated from their parts.
TEST(SuitShape, MatchesGeneratedPatterns) {
  const testing::SuitPatternSets& sets = testing::AllSuitPatternSets();
  // Adds one tile at each kind not already at 4 and asks whether the result is sets only. The copy
  // c is restored before the answer is used, so later kinds start from the same pattern.
  auto waitingOracle = [&](SuitPattern c) {
    for (int p = 0; p < 9; ++p) {
      if (c[p] == 4) continue;
      ++c[p];
      bool complete = sets.sets.Contains(c);
      --c[p];
      if (complete) return true;
    }
    return false;
  };
  testing::ForEachSuitPattern(14, kShapePatternStride, [&](const SuitPattern& c) {
    bool empty = true;
    for (int v : c) empty &= v == 0;
    // True when removing some pair leaves nothing or a waiting rest. For 1113, the pair 11 leaves
    // 13, which waits on 2.
    bool pairPlusWaiting = false;
    for (int q = 0; q < 9; ++q) {
      if (c[q] < 2) continue;
      SuitPattern rest = c;
      rest[q] -= 2;
      bool restEmpty = true;
      for (int v : rest) restEmpty &= v == 0;
      pairPlusWaiting |= restEmpty || waitingOracle(rest);
    }
    const int* counts = c.data();
    ASSERT_EQ(IsSuitComplete(counts), sets.sets.Contains(c)) << ::testing::PrintToString(c);
    ASSERT_EQ(IsSuitSetsPlusPair(counts), sets.setsPlusPair.Contains(c)) << ::testing::PrintToString(c);
    ASSERT_EQ(IsSuitSetsPlusSingle(counts), sets.setsPlusSingle.Contains(c)) << ::testing::PrintToString(c);
    ASSERT_EQ(IsSuitWaiting(counts), waitingOracle(c)) << ::testing::PrintToString(c);
    ASSERT_EQ(IsSuitPairPlusWaiting(counts), pairPlusWaiting) << ::testing::PrintToString(c);

    // With pairUsed false on entry, the call also accepts sequences plus one pair, and it sets
    // pairUsed only when that pair was needed. With pairUsed true on entry, only sequences alone
    // pass and the flag stays set. For 11234, the first call answers true and sets pairUsed, and
    // the second call answers false.
    bool pairUsed = false;
    bool sequences = sets.sequences.Contains(c);
    ASSERT_EQ(IsSuitSequencesPlusPair(counts, pairUsed), sequences || sets.sequencesPlusPair.Contains(c))
        << ::testing::PrintToString(c);
    ASSERT_EQ(pairUsed, !sequences && sets.sequencesPlusPair.Contains(c)) << ::testing::PrintToString(c);
    pairUsed = true;
    ASSERT_EQ(IsSuitSequencesPlusPair(counts, pairUsed), sequences) << ::testing::PrintToString(c);
    ASSERT_TRUE(pairUsed);
    (void)empty;
  });
}

// The added/removed forms agree with the plain tests on the changed counts.
TEST(SuitShape, ChangedFormsTestTheChangedBlock) {
  // Each sampled pattern is checked at all nine positions with seven predicates, so the sample is
  // 13 times thinner than in the brute-force test.
  const int stride = 13 * kShapePatternStride;
  testing::ForEachSuitPattern(13, stride, [&](const SuitPattern& c) {
    for (int p = 0; p < 9; ++p) {
      SuitPattern added = c;
      ++added[p];
      SuitPattern removed = c;
      // removed may hold -1 where c[p] is 0. Through held, every removed form must then answer
      // false.
      --removed[p];
      bool held = c[p] > 0;
      SCOPED_TRACE(::testing::PrintToString(c) + " at " + std::to_string(p));
      ASSERT_EQ(IsSuitCompleteWithAdded(c.data(), p), IsSuitComplete(added.data()));
      ASSERT_EQ(IsSuitSetsPlusPairWithAdded(c.data(), p), IsSuitSetsPlusPair(added.data()));
      ASSERT_EQ(IsSuitCompleteWithRemoved(c.data(), p), held && IsSuitComplete(removed.data()));
      ASSERT_EQ(IsSuitSetsPlusPairWithRemoved(c.data(), p), held && IsSuitSetsPlusPair(removed.data()));
      ASSERT_EQ(IsSuitSetsPlusSingleWithRemoved(c.data(), p), held && IsSuitSetsPlusSingle(removed.data()));
      ASSERT_EQ(IsSuitWaitingWithRemoved(c.data(), p), held && IsSuitWaiting(removed.data()));
      ASSERT_EQ(IsSuitPairPlusWaitingWithRemoved(c.data(), p), held && IsSuitPairPlusWaiting(removed.data()));
    }
  });
}

TEST(SuitShape, PositionsOutsideTheSuitAnswerFalse) {
  SuitPattern suit = Suit("11123");
  // The changed forms tested here answer false, not an error, for positions below 0 or from 9 up.
  for (int p : {-1, 9, 100}) {
    EXPECT_FALSE(IsSuitCompleteWithAdded(suit.data(), p));
    EXPECT_FALSE(IsSuitCompleteWithRemoved(suit.data(), p));
    EXPECT_FALSE(IsSuitSetsPlusPairWithAdded(suit.data(), p));
    EXPECT_FALSE(IsSuitWaitingWithRemoved(suit.data(), p));
  }
  EXPECT_FALSE(IsSuitCompleteWithRemoved(Suit("1234").data(), 5));  // nothing held there
}

TEST(SuitShape, HonourBlocks) {
  struct Case {
    const char* honours;
    bool complete, setsPlusPair;
  };
  const Case cases[] = {
      {"", true, false},       {"111", true, false},     {"11155", false, true}, {"11", false, true},
      {"1122", false, false},  {"1111", false, false},   {"1", false, false},   {"111222333", true, false},
  };
  for (const Case& c : cases) {
    KindCounts counts = Counts(std::string(c.honours) + "z");
    // Base 27 selects the honour block, where only triplets and a pair count. So 1122 and 1111 are
    // neither complete nor sets plus a pair.
    EXPECT_EQ(IsBlockComplete(27, &counts[27]), c.complete) << c.honours;
    EXPECT_EQ(IsBlockSetsPlusPair(27, &counts[27]), c.setsPlusPair) << c.honours;
  }
  KindCounts counts = Counts("11123p");
  EXPECT_TRUE(IsBlockSetsPlusPair(9, &counts[9]));
  EXPECT_FALSE(IsBlockComplete(9, &counts[9]));
  // A base that does not start a block, here 5 or 30, throws std::out_of_range.
  EXPECT_THROW(IsBlockComplete(5, &counts[0]), std::out_of_range);
  EXPECT_THROW(IsBlockSetsPlusPair(30, &counts[0]), std::out_of_range);
}

TEST(SuitWalk, ExtractsTheSetsOfEachBlock) {
  struct Case {
    const char* hand;
    int base;
    std::vector<int> sequences, triplets;
  };
  const Case cases[] = {
      {"111234m", 0, {1}, {0}},
      {"112233p", 9, {9, 9}, {}},
      {"123789s", 18, {18, 24}, {}},
      {"111222333m", 0, {}, {0, 2, 1}},
      {"111456789s", 18, {21, 24}, {18}},
      {"2344456s", 18, {19, 21}, {}},  // 44 is left: stuck
      {"111333z5z", 27, {}, {27, 29}},
      {"1245m", 0, {}, {}},  // stuck at once: nothing taken
  };
  for (const Case& c : cases) {
    KindCounts counts = Counts(c.hand);
    // The 99 sentinel shows that found starts are appended after existing entries. It is erased
    // before comparing.
    std::vector<int> sequences = {99};  // appended to, never cleared
    std::vector<int> triplets;
    // Starts are absolute kinds, the base plus the position. The walk stops when no set can be
    // taken and keeps what it found before that.
    ExtractSuitSets(&counts[c.base], c.base, sequences, triplets);
    sequences.erase(sequences.begin());
    EXPECT_EQ(sequences, c.sequences) << c.hand;
    EXPECT_EQ(triplets, c.triplets) << c.hand;
  }
  KindCounts counts{};
  std::vector<int> sequences, triplets;
  EXPECT_THROW(ExtractSuitSets(&counts[0], 3, sequences, triplets), std::out_of_range);
}

TEST(SuitWalk, TrimsAndTakesAtBothEnds) {
  SuitPattern suit = Suit("1123456899");
  SuitRange range;
  // 1123456899 holds both 1 and 9, so the range stays 0-8 and the call returns false. An all-zero
  // suit makes it return true.
  EXPECT_FALSE(TrimSuitRange(suit.data(), range));
  EXPECT_EQ(range.low, 0);
  EXPECT_EQ(range.high, 8);
  std::vector<int> starts;
  // 123 at the low end; nothing ends at 9 (8 is held, 7 is not): stuck.
  EXPECT_TRUE(TakeEndSequences(suit.data(), range, &starts));
  EXPECT_EQ(starts, std::vector<int>{0});
  EXPECT_EQ(suit, Suit("1456899"));

  SuitPattern empty{};
  SuitRange whole;
  EXPECT_TRUE(TrimSuitRange(empty.data(), whole));
}

}  // namespace
}  // namespace rules
