#include "game/rules/shanten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "tests/game/rules/hand_notation.h"
#include "tests/game/rules/random_hand.h"
#include "tests/game/rules/suit_patterns.h"

namespace rules {
namespace {

using testing::Counts;
using testing::Hand;
using testing::Kind;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kSampleDivisor = 10;  // the sanitizer build checks a tenth of each sample
#else
constexpr int kSampleDivisor = 1;
#endif

// ---------------------------------------------------------------------------
// Oracles, written from the definitions and sharing nothing with the engine.

// The normal shape: every way of splitting the tiles into sets, partial
// blocks and loose tiles, valued by 8 - 2s - p (s + p < 5) or 4 - s - f.
class NormalOracle {
 public:
  NormalOracle(const KindCounts& counts, int melds) : counts_(counts), melds_(melds) {}

  int Value() {
    Visit(0, melds_, 0, false);
    return best_;
  }
  // The best value among splits that set a pair of `kind` aside as the head.
  int ValueWithHead(int kind) {
    if (counts_[kind] < 2) return IMPOSSIBLE_SHANTEN;
    counts_[kind] -= 2;
    Visit(0, melds_, 1, true);
    counts_[kind] += 2;
    return best_;
  }

 private:
  static bool IsNumber(int kind) { return kind < 27; }
  static int Position(int kind) { return kind % 9; }

  void Visit(int kind, int sets, int partials, bool pair) {
    while (kind < KIND_COUNT && counts_[kind] == 0) ++kind;
    if (kind == KIND_COUNT) {
      int value = sets + partials < 5 ? 8 - 2 * sets - partials : 4 - sets - (pair ? 1 : 0);
      best_ = std::min(best_, value);
      return;
    }
    std::string key(counts_.begin() + kind, counts_.end());
    key += static_cast<char>(sets);
    key += static_cast<char>(std::min(partials, 9));
    key += static_cast<char>(pair);
    key += static_cast<char>(kind);
    if (!seen_.insert(key).second) return;

    auto take = [&](std::initializer_list<int> offsets, int addSets, int addPartials, bool isPair) {
      for (int d : offsets) --counts_[kind + d];
      Visit(kind, sets + addSets, partials + addPartials, pair || isPair);
      for (int d : offsets) ++counts_[kind + d];
    };
    take({0}, 0, 0, false);
    if (counts_[kind] >= 3) take({0, 0, 0}, 1, 0, false);
    if (counts_[kind] >= 2) take({0, 0}, 0, 1, true);
    if (IsNumber(kind)) {
      bool next = Position(kind) <= 7 && counts_[kind + 1] > 0;
      bool afterNext = Position(kind) <= 6 && counts_[kind + 2] > 0;
      if (next) take({0, 1}, 0, 1, false);
      if (afterNext) take({0, 2}, 0, 1, false);
      if (next && afterNext) take({0, 1, 2}, 1, 0, false);
    }
  }

  KindCounts counts_;
  int melds_;
  int best_ = IMPOSSIBLE_SHANTEN;
  std::unordered_set<std::string> seen_;
};

// Seven pairs: the tiles needed are 14 minus the best seven distinct kinds'
// tiles, each capped at two; one fewer exchange reaches tenpai.
int ChiitoiOracle(const KindCounts& counts) {
  std::vector<int> capped;
  for (int c : counts) capped.push_back(std::min(c, 2));
  std::sort(capped.rbegin(), capped.rend());
  int kept = 0;
  for (int i = 0; i < 7; ++i) kept += capped[i];
  return 13 - kept;
}

// Thirteen orphans: one tile of each orphan kind plus one more orphan tile.
int KokushiOracle(const KindCounts& counts) {
  int kept = 0;
  int extra = 0;
  for (int kind : {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33}) {
    kept += std::min(counts[kind], 1);
    extra = std::max(extra, std::min(counts[kind] - 1, 1));
  }
  return 13 - kept - extra;
}

struct Shapes {
  int normal, chiitoi, kokushi;
};

Shapes EngineShapes(const TileVector& hand) {
  KindCounts kinds;
  SuitCounts suits;
  CountTiles(hand, kinds, suits);
  int melds = 4 - static_cast<int>(hand.size()) / 3;
  return {CalcNormalShanten(hand, melds, suits, kinds), CalcChiitoi(hand, melds, suits, kinds),
          CalcKokushi(hand, melds, suits, kinds)};
}

// Deals hands from a wall restricted to some kinds, to reach shapes that
// uniform deals rarely give (many pairs, one long suit).
TileVector Deal(std::mt19937& random, const std::vector<int>& kinds, int size) {
  TileVector wall;
  for (int kind : kinds) {
    for (int copy = 0; copy < 4; ++copy) wall.push_back(MakeTileId(copy, kind));
  }
  std::shuffle(wall.begin(), wall.end(), random);
  wall.resize(size);
  return wall;
}

std::vector<int> AllKinds() {
  std::vector<int> kinds(KIND_COUNT);
  for (int k = 0; k < KIND_COUNT; ++k) kinds[k] = k;
  return kinds;
}

// ---------------------------------------------------------------------------

TEST(Shanten, HandsFromTheRules) {
  struct Case {
    const char* hand;
    int shanten;
  };
  const Case cases[] = {
      {"123m456p789s11122z", -1},  // three sequences, an east triplet, a south pair
      {"123m456p789s1112z", 0},
      {"19m19p19s12345677z", -1},  // thirteen orphans and an extra red
      {"19m19p19s1234567z", 0},    // thirteen orphans waiting on all thirteen
      {"1112345678999m", 0},
      {"", 0},     // four melds implied, nothing missing but the pair
      {"5p", 0},
      {"55p", -1},
      {"1m1p1s1z", 2},  // three melds implied
      {"122455677789m16s", 2},  // pair 55, set 678, partials 12, 24, 77
      {"55m9999p88s11344z", 2},  // five pairs, but only six kinds
  };
  for (const Case& c : cases) EXPECT_EQ(CalcShanten(Hand(c.hand)), c.shanten) << c.hand;
}

TEST(Shanten, SevenPairsNeedSevenKinds) {
  struct Case {
    const char* hand;
    int chiitoi;
  };
  const Case cases[] = {
      {"1155m3377p22s44z7z", 0},      // six pairs and a single
      {"1155m3377p22s444z", 1},        // five pairs and a triplet
      {"1155m3377p22s4447z", 0},       // five pairs, a triplet and a single
      {"1155m3377p222s444z", 1},       // four pairs and two triplets: one discard from 1
      {"1155m3377p22s44z77z", -1},
      {"1111m3377p22s4466z", 1},       // a quad is one pair
  };
  for (const Case& c : cases) {
    TileVector hand = Hand(c.hand);
    EXPECT_EQ(EngineShapes(hand).chiitoi, c.chiitoi) << c.hand;
    EXPECT_EQ(ChiitoiOracle(Counts(c.hand)), c.chiitoi) << c.hand;
  }
}

TEST(Shanten, CalledMeldsRuleOutTheSpecialShapes) {
  TileVector hand = Hand("19m19p19s1234z");  // ten tiles: one meld implied
  Shapes shapes = EngineShapes(hand);
  EXPECT_EQ(shapes.chiitoi, IMPOSSIBLE_SHANTEN);
  EXPECT_EQ(shapes.kokushi, IMPOSSIBLE_SHANTEN);
  EXPECT_EQ(CalcShanten(hand), shapes.normal);
}

TEST(Shanten, NormalValueWithAPairSetAside) {
  TileVector hand = Hand("112233m456p78s11z");  // 13 tiles
  KindCounts kinds;
  SuitCounts suits;
  CountTiles(hand, kinds, suits);
  EXPECT_EQ(CalcNormalShantenWithPair(hand, 0, suits, kinds, Kind("1z")), 0);
  EXPECT_EQ(CalcNormalShantenWithPair(hand, 0, suits, kinds, Kind("1m")), 2);
  EXPECT_EQ(CalcNormalShantenWithPair(hand, 0, suits, kinds, Kind("9s")), IMPOSSIBLE_SHANTEN);
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    EXPECT_EQ(CalcNormalShantenWithPair(hand, 0, suits, kinds, kind), NormalOracle(kinds, 0).ValueWithHead(kind))
        << kind;
  }
}

TEST(Shanten, RefusesWhatIsNotAHand) {
  EXPECT_THROW(CalcShanten({NO_TILE}), std::out_of_range);
  EXPECT_THROW(CalcShanten({34}), std::out_of_range);
  EXPECT_THROW(CalcShanten({-1}), std::out_of_range);
  EXPECT_THROW(CalcShanten({0, 64, 128, 192, 0}), std::out_of_range);  // five of a kind
  EXPECT_THROW(CalcShanten(Hand("123456789m123456p")), std::out_of_range);  // 15 tiles

  TileVector hand = Hand("123m");
  KindCounts kinds;
  SuitCounts suits;
  CountTiles(hand, kinds, suits);
  EXPECT_THROW(CalcNormalShanten(hand, 5, suits, kinds), std::out_of_range);
  EXPECT_THROW(CalcChiitoi(hand, -1, suits, kinds), std::out_of_range);
  EXPECT_THROW(CalcNormalShantenWithPair(hand, 3, suits, kinds, 34), std::out_of_range);
  kinds[5] = 5;
  EXPECT_THROW(CalcKokushi(hand, 0, suits, kinds), std::out_of_range);

  MeldList melds(1);
  melds[0].typ = KOUTSU;
  melds[0].ctt[0] = 300;
  EXPECT_THROW(CalcShantenWithMelds(Hand("123m456p789s1z"), melds), std::out_of_range);
  EXPECT_THROW(CalcShantenWithMelds(Hand("1z"), MeldList(5)), std::out_of_range);
}

TEST(Shanten, MatchesTheOraclesOnRandomHands) {
  std::mt19937 random(20261214);
  const std::vector<int> all = AllKinds();
  const int hands = 20000 / kSampleDivisor;
  for (int i = 0; i < hands; ++i) {
    // Uniform deals, then deals from six to ten kinds (pairs and long suits).
    std::vector<int> kinds = all;
    if (i % 2 == 1) {
      std::shuffle(kinds.begin(), kinds.end(), random);
      kinds.resize(6 + i % 5);
    }
    const int sizes[] = {14, 13, 14, 13, 11, 10, 8, 7, 5, 4, 2, 1};
    int size = sizes[i % 12];
    if (static_cast<int>(kinds.size()) * 4 < size) size = static_cast<int>(kinds.size()) * 4;
    TileVector hand = Deal(random, kinds, size);
    KindCounts counts;
    SuitCounts suits;
    CountTiles(hand, counts, suits);
    int melds = 4 - size / 3;

    Shapes shapes = EngineShapes(hand);
    int normal = NormalOracle(counts, melds).Value();
    int chiitoi = melds == 0 ? ChiitoiOracle(counts) : IMPOSSIBLE_SHANTEN;
    int kokushi = melds == 0 ? KokushiOracle(counts) : IMPOSSIBLE_SHANTEN;
    ASSERT_EQ(shapes.normal, normal) << ::testing::PrintToString(hand);
    ASSERT_EQ(shapes.chiitoi, chiitoi) << ::testing::PrintToString(hand);
    ASSERT_EQ(shapes.kokushi, kokushi) << ::testing::PrintToString(hand);
    ASSERT_EQ(CalcShanten(hand), std::min({normal, chiitoi, kokushi})) << ::testing::PrintToString(hand);
  }
}

// Every one-suit hand of 1-14 tiles whose size allows a win (3k + 1 or
// 3k + 2 tiles, the rest implied as called melds): the normal value is -1
// exactly for complete hands and 0 exactly for one exchange from complete.
TEST(Shanten, OneSuitHandsAreCompleteOrTenpaiExactlyWhenTheyShouldBe) {
  const testing::PatternSet& complete = testing::AllSuitPatternSets().setsPlusPair;
  auto isComplete = [&](const testing::SuitPattern& counts) { return complete.Contains(counts); };

  testing::ForEachSuitPattern(14, kSampleDivisor, [&](testing::SuitPattern counts) {
    int n = 0;
    for (int c : counts) n += c;
    if (n % 3 == 0) return;
    bool win = n % 3 == 2 && isComplete(counts);
    bool tenpai = false;
    for (int out = 0; out < 9 && !win && !tenpai; ++out) {
      if (n % 3 == 2 && counts[out] == 0) continue;
      if (n % 3 == 2) --counts[out];
      for (int in = 0; in < 9 && !tenpai; ++in) {
        ++counts[in];
        tenpai = isComplete(counts);
        --counts[in];
      }
      if (n % 3 == 2) ++counts[out];
      if (n % 3 == 1) break;
    }
    KindCounts kinds{};
    std::copy(counts.begin(), counts.end(), kinds.begin() + 9);
    int value = CalcNormalShanten({}, 4 - n / 3, {0, n, 0, 0}, kinds);
    ASSERT_EQ(value == -1, win) << ::testing::PrintToString(counts);
    ASSERT_EQ(value == 0, tenpai) << ::testing::PrintToString(counts);
  });
}

// A complete hand read two ways: from each suit's best block counts and from
// the block tables. Every tile added to a hand one tile short of a random
// complete hand (called melds included) is asked of both.
TEST(Shanten, BlockCountsAndBlockTablesAgreeOnWhatCompletesAHand) {
  testing::RandomHandMaker maker(20261214);
  std::mt19937 random(7);
  const int hands = 5000 / kSampleDivisor;
  for (int i = 0; i < hands; ++i) {
    const testing::RandomHand complete = maker.Make(i % 5);
    TileVector hand = complete.hand;
    hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(random() % hand.size()));
    KindCounts counts;
    SuitCounts suits;
    CountTiles(hand, counts, suits);
    const int melds = static_cast<int>(complete.melds.size());
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
      if (counts[kind] == 4) continue;
      ++counts[kind];
      ++suits[SuitOfKind(kind)];
      int sets = melds;
      int partials = 0;
      std::uint8_t pair = 0;
      for (int suit = 0; suit < 3; ++suit) CalcSuitBlocks(&counts[9 * suit], suits[suit], sets, partials, pair);
      CountHonourBlocks(&counts[27], sets, partials, pair);
      ASSERT_EQ(ShantenFormula(sets, partials, pair) == -1, CalcNormalShanten({}, melds, suits, counts) == -1)
          << ::testing::PrintToString(hand) << " + kind " << kind << ", " << melds << " melds";
      --counts[kind];
      --suits[SuitOfKind(kind)];
    }
  }
}

TEST(Shanten, KaratenCountsAsOneExchange) {
  // 4444m waits only on the fourth 4m, which the hand itself holds.
  TileVector hand = Hand("4444m123456789p");
  EXPECT_EQ(CalcShanten(hand), 0);
  EXPECT_EQ(CalcShantenWithMelds(hand, {}), 1);

  // The same with the triplet called: the meld's tiles use the kind up too.
  CMeld pon;
  pon.typ = KOUTSU;
  pon.ctt[0] = MakeTileId(1, 3);
  pon.ctt[1] = MakeTileId(2, 3);
  pon.ctt[2] = MakeTileId(3, 3);
  TileVector rest = {MakeTileId(0, 3)};
  for (TileId id : Hand("123456789p")) rest.push_back(id);
  EXPECT_EQ(CalcShanten(rest), 0);
  EXPECT_EQ(CalcShantenWithMelds(rest, {pon}), 1);

  // A single 7m waits on 7m. Only the first three tiles of a meld count,
  // and the fourth too when the meld is a quad.
  TileVector tanki = {MakeTileId(0, 6)};
  for (TileId id : Hand("123456789p")) tanki.push_back(id);
  struct MeldCase {
    MeldKind typ;
    TileId ctt[4];
    int expected;
  };
  const TileId m7a = MakeTileId(1, 6), m7b = MakeTileId(2, 6), m7c = MakeTileId(3, 6), m5 = MakeTileId(0, 4);
  const MeldCase meldCases[] = {
      {KOUTSU, {m7a, m7b, m7c, NO_TILE}, 1},  // all four 7m accounted for
      {KOUTSU, {m7a, m7b, NO_TILE, NO_TILE}, 0},
      {KANTSU, {m7a, m7b, m5, m7c}, 1},  // the fourth place of a quad is read
      {KOUTSU, {m7a, m7b, m5, m7c}, 0},  // ... but not of a triplet
  };
  for (const MeldCase& c : meldCases) {
    CMeld meld;
    meld.typ = c.typ;
    std::copy(std::begin(c.ctt), std::end(c.ctt), meld.ctt);
    EXPECT_EQ(CalcShantenWithMelds(tanki, {meld}), c.expected) << c.typ << " " << c.ctt[2] << " " << c.ctt[3];
  }

  // Other waits keep the hand live; a hand one tile too many looks at its discards.
  EXPECT_EQ(CalcShantenWithMelds(Hand("44445m234p567s11z"), {}), 0);  // 3m and 6m wait
  EXPECT_EQ(CalcShantenWithMelds(Hand("4444m123456789p1z"), {}), 0);  // discard a 4m: 1z waits
  EXPECT_EQ(CalcShantenWithMelds(Hand("123m456p789s1z"), {}), 0);
  EXPECT_EQ(CalcShantenWithMelds(Hand("13m456p789s1z"), {}), 1);  // not tenpai: plain shanten
}

TEST(SuitBlocks, BestBlockCountsOfOneSuit) {
  struct Case {
    const char* suit;
    int sets, partials, pair;
  };
  const Case cases[] = {
      {"", 0, 0, 0},           {"5m", 0, 0, 0},           {"55m", 0, 1, 1},
      {"123m", 1, 0, 0},       {"11123m", 1, 1, 1},        {"1112345678999m", 4, 0, 0},
      {"1357m", 0, 2, 0},      {"1122m", 0, 2, 1},         {"111222333m", 3, 0, 0},
      {"12345m", 1, 1, 0},     {"11134m", 1, 1, 0},        {"123456m", 2, 0, 0},
  };
  for (const Case& c : cases) {
    KindCounts counts = Counts(c.suit);
    int tiles = 0;
    for (int p = 0; p < 9; ++p) tiles += counts[p];
    int sets = 10, partials = 20;
    std::uint8_t pair = 0;
    CalcSuitBlocks(&counts[0], tiles, sets, partials, pair);
    EXPECT_EQ(sets - 10, c.sets) << c.suit;
    EXPECT_EQ(partials - 20, c.partials) << c.suit;
    EXPECT_EQ(pair, c.pair) << c.suit;
  }
  // The flag is only ever set.
  KindCounts counts = Counts("123m");
  int sets = 0, partials = 0;
  std::uint8_t pair = 1;
  CalcSuitBlocks(&counts[0], 3, sets, partials, pair);
  EXPECT_EQ(pair, 1);
}

TEST(SuitBlocks, HonoursCountTripletsAndPairs) {
  KindCounts counts = Counts("1112233334z");
  int sets = 0, partials = 0;
  std::uint8_t pair = 0;
  CountHonourBlocks(&counts[27], sets, partials, pair);
  EXPECT_EQ(sets, 2);
  EXPECT_EQ(partials, 1);
  EXPECT_EQ(pair, 1);
}

}  // namespace
}  // namespace rules
