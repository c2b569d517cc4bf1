/*
 * Checks CollectNormalWaits, called through Waits, against two independent answers: WaitOracle,
 * which adds each kind in turn and asks CalcNormalShanten whether the result is complete, and the
 * generated table of one-suit complete patterns. Written examples, every 13-tile one-suit hand and
 * seeded random hands go through the whole collector. BlockWaits drives the residue-1 and
 * residue-2 block helpers directly, including the bases they refuse.
 */
#include "game/rules/normal_waits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

#include "tests/game/rules/hand_notation.h"
#include "tests/game/rules/suit_patterns.h"

namespace rules {
namespace {

using testing::Counts;
using testing::Kind;
using testing::KindsOf;

#if defined(__SANITIZE_ADDRESS__)
// Passed as the pattern stride and also dividing the random hand count, so under AddressSanitizer
// the random test runs 4000 / 13 = 307 hands instead of 4000.
constexpr int kWaitPatternStride = 13;
#else
constexpr int kWaitPatternStride = 1;
#endif

KindSet Waits(const KindCounts& counts) {
  KindSet waits;
  CollectNormalWaits(waits, counts);
  return waits;
}

// The kinds, not yet held four times, that complete a normal hand.
KindSet WaitOracle(KindCounts counts) {
  int tiles = 0;
  for (int c : counts) tiles += c;
  KindSet waits;
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    if (counts[kind] == 4) continue;
    ++counts[kind];
    // counts came in by value, so this trial tile never reaches the caller. The second argument
    // shrinks with the tiles held: 13 held plus the trial tile give 4 - 14/3 = 0, while 10 held
    // give 4 - 11/3 = 1. A result of -1 means the hand with the trial tile is complete.
    if (CalcNormalShanten({}, 4 - (tiles + 1) / 3, {}, counts) == -1) waits.Set(kind);
    --counts[kind];
  }
  return waits;
}

TEST(NormalWaits, ExamplesFromTheRules) {
  struct Case {
    const char* hand;
    const char* waits;
  };
  const Case cases[] = {
      {"1112345678999m", "123456789m"},  // nine-sided
      {"11123456m45789p", "36p"},         // residues 2 and 2
      {"123m456p789s111z4z", "4z"},       // honour single
      {"123m456p789s1122z", "12z"},       // two honour pairs
      {"123m456p789s1123z", ""},          // not tenpai
      {"123m456p789s11z45s", "36s"},       // pair in honours, partial in bamboo
      {"123m456p11z4444s5s", "36s"},       // 444 45: no fifth 4s
  };
  for (const Case& c : cases) {
    KindCounts counts = Counts(c.hand);
    EXPECT_EQ(Waits(counts), KindsOf(c.waits)) << c.hand;
    EXPECT_EQ(Waits(counts), WaitOracle(counts)) << c.hand;
  }
}

// Every one-suit hand of 13 tiles.
TEST(NormalWaits, OneSuitHandsMatchGeneratedCompleteHands) {
  const testing::PatternSet& complete = testing::AllSuitPatternSets().setsPlusPair;
  int tenpai = 0;
  testing::ForEachSuitPattern(13, kWaitPatternStride, [&](const testing::SuitPattern& c) {
    int tiles = 0;
    for (int v : c) tiles += v;
    // Patterns of any other size are skipped, so only 13-tile hands are judged.
    if (tiles != 13) return;
    KindSet expected;
    testing::SuitPattern added = c;
    // Each value not yet held four times is added and looked up among the complete patterns; value
    // p maps to kind 9 + p, so p = 0 is 1p.
    for (int p = 0; p < 9; ++p) {
      if (c[p] == 4) continue;
      ++added[p];
      if (complete.Contains(added)) expected.Set(9 + p);
      --added[p];
    }
    KindCounts counts{};
    std::copy(c.begin(), c.end(), counts.begin() + 9);
    tenpai += !expected.Empty();
    ASSERT_EQ(Waits(counts), expected) << ::testing::PrintToString(c);
  });
  // Fails if the enumeration yielded no tenpai hand at all and so compared nothing but empty sets.
  EXPECT_GT(tenpai, 0);
}

// Random tenpai hands (a complete hand less one tile) and uniform hands.
TEST(NormalWaits, RandomHandsMatchTheShantenOracle) {
  std::mt19937 random(7);
  const int hands = 4000 / kWaitPatternStride;
  for (int i = 0; i < hands; ++i) {
    KindCounts counts{};
    int tiles = 0;
    if (i % 2 == 0) {
      // i is even here, so i % 4 is 0 or 2 and the hand gets 1 or 3 sets: 3 or 9 tiles before the
      // pair.
      int sets = 1 + i % 4;
      while (tiles < 3 * sets) {
        int kind = static_cast<int>(random() % KIND_COUNT);
        // A sequence may start only on a suit kind below 27 with value 1-7, so it never runs past
        // 9.
        bool sequence = kind < 27 && kind % 9 < 7 && random() % 2 == 0;
        int need[3] = {kind, sequence ? kind + 1 : kind, sequence ? kind + 2 : kind};
        KindCounts next = counts;
        bool fits = true;
        for (int k : need) fits &= ++next[k] <= 4;
        // A set that would push any kind past four is dropped and another drawn, so the loop ends
        // only when the sets fit.
        if (fits) counts = next, tiles += 3;
      }
      int pair = static_cast<int>(random() % KIND_COUNT);
      // A pair kind already held three or four times is skipped, leaving sets alone minus one
      // tile.
      if (counts[pair] <= 2) counts[pair] += 2, tiles += 2;
      int out;
      do out = static_cast<int>(random() % KIND_COUNT);
      while (counts[out] == 0);
      --counts[out];
    } else {
      TileVector wall;
      for (int id = 0; id < 256; ++id) {
        if (IsValidTileId(id)) wall.push_back(id);
      }
      std::shuffle(wall.begin(), wall.end(), random);
      for (int t = 0; t < 13; ++t) ++counts[KindOf(wall[t])];
    }
    ASSERT_EQ(Waits(counts), WaitOracle(counts)) << ::testing::PrintToString(counts);
  }
}

TEST(NormalWaits, BlockWaits) {
  KindCounts counts = Counts("1112345678999p");
  KindSet waits;
  AddWaitsOfResidue1Block(waits, 9, &counts[9]);
  EXPECT_EQ(waits, KindsOf("123456789p"));

  counts = Counts("45p");
  waits.Clear();
  AddWaitsOfResidue2Block(waits, 9, &counts[9]);
  EXPECT_EQ(waits, KindsOf("36p"));

  counts = Counts("5z");
  waits.Clear();
  AddWaitsOfResidue1Block(waits, 27, &counts[27]);
  EXPECT_EQ(waits, KindsOf("5z"));

  counts = Counts("5555z");  // a single fourth 5z cannot wait on itself
  waits.Clear();
  AddWaitsOfResidue1Block(waits, 27, &counts[27]);
  EXPECT_TRUE(waits.Empty());

  // Bases 4 and 36 both throw out_of_range.
  EXPECT_THROW(AddWaitsOfResidue1Block(waits, 4, &counts[0]), std::out_of_range);
  EXPECT_THROW(AddWaitsOfResidue2Block(waits, 36, &counts[0]), std::out_of_range);
}

}  // namespace
}  // namespace rules
