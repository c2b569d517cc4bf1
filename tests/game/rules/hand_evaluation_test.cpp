/*
 * Table-driven checks of EvaluateHand. Each case gives the concealed tiles, the winning tile and
 * the declared melds as text, a TileAllocator turns them into tile ids, and the result is compared
 * on its yaku ids, fu, han, score class and wait. Further tests pick single rows by name to check
 * the dora, red-five and ura counts, and the open status and tile order of the chosen reading.
 * Others cover refusals of bad winds and tile ids, the default record for a hand with no reading,
 * and ClassifyWait on its own. A seeded random sweep checks that every score class agrees with
 * CalcScoreId and that the groups hold exactly the hand's tiles.
 */
#include "game/rules/hand_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/rules/meld_text.h"
#include "tests/game/rules/tile_allocator.h"
#include "tests/game/rules/random_hand.h"
#include "tests/game/rules/wind_kinds.h"

namespace rules {
namespace {

using testing::kEast;
using testing::kSouth;
using testing::MeldText;
using testing::TakeMeld;

// Everything EvaluateHand takes besides the tiles. The defaults give a ron by a south seat in an
// east round with no riichi; riichi is a count the cases set to 1 or 2, and dora and ura are tile
// text, empty for none.
struct Situation {
  int riichi = 0;
  bool ippatsu = false;
  bool tsumo = false;
  bool chankan = false;
  bool rinshan = false;
  bool houtei = false;
  bool haitei = false;
  bool first = false;
  TileKind round = kEast;
  TileKind seat = kSouth;
  const char* dora = "";
  const char* ura = "";
};

// yaku lists ids in ascending order, as YakuIds produces them. A fu or han of -1, or machi left at
// -1, skips that comparison, while scalias is always compared. Each meld pairs its text with a
// number; 0 and -1 give the same result in the two concealed-kan rows.
struct EvalCase {
  const char* what;
  const char* hand;  // the concealed tiles before the win
  const char* win;
  std::vector<MeldText> melds;
  Situation situation;
  std::vector<int> yaku;
  int fu;  // -1: not checked
  int han;
  ScoreId scalias;
  int machi = -1;
};

// Keeps the tiles given to EvaluateHand next to its result, so tests can compare the result's
// tiles and the winning tile with them.
struct Evaluated {
  TileVector hand;
  MeldList melds;
  TileId win;
  CHandResult result;
};

Evaluated Evaluate(const EvalCase& c) {
  rules::testing::TileAllocator tiles;
  Evaluated e;
  for (const MeldText& m : c.melds) e.melds.push_back(TakeMeld(tiles, m));
  e.hand = tiles.Take(c.hand);
  e.win = tiles.One(c.win);
  // The winning tile goes last, so the hand passed in holds 14 tiles less three per meld: 13 + 1
  // in the first row, 4 + 1 with three kans. c_pai is expected to equal this vector.
  e.hand.push_back(e.win);
  const TileVector dora = tiles.Take(c.situation.dora);
  const TileVector ura = tiles.Take(c.situation.ura);
  const Situation& s = c.situation;
  e.result = EvaluateHand(e.win, e.hand, e.melds, s.riichi, s.ippatsu, s.tsumo, s.chankan, s.rinshan, s.houtei,
                          s.haitei, s.first, s.round, s.seat, dora, ura);
  return e;
}

// Ids are walked from 0 upward, so the list is ascending whatever order the set was built in.
std::vector<int> YakuIds(const YakuSet& set) {
  std::vector<int> ids;
  for (int id = 0; id < kYakuCount; ++id) {
    if (set.test(id)) ids.push_back(id);
  }
  return ids;
}

const std::vector<EvalCase>& Cases() {
  // Each row gives name, concealed tiles, winning tile, melds, situation, yaku ids, fu, han, score
  // class and wait. The first row, 23m456m789p234s55p winning on 1m by tsumo, must give yaku 7 and
  // 34, 20 fu, 2 han, class 2 and a two-sided wait. A 0 in tile text is a red five, as the
  // red-five rows and the 0s indicator test show.
  static const std::vector<EvalCase> cases = {
      {"pinfu tsumo", "23m456m789p234s55p", "1m", {}, {.tsumo = true}, {7, 34}, 20, 2, 2, WAIT_TWO_SIDED},
      {"pinfu ron", "23m456m789p234s55p", "1m", {}, {}, {34}, 30, 1, 1, WAIT_TWO_SIDED},
      {"pinfu takes the two-sided reading", "45567m123p789s11s", "6m", {}, {}, {34}, 30, 1, 1, WAIT_TWO_SIDED},
      {"pinfu with one repeat", "12233m456p789s44z", "1m", {}, {}, {34, 48}, 30, 2, 4, WAIT_TWO_SIDED},
      {"one repeat, edge wait", "11223m456p789s44z", "3m", {}, {}, {48}, 32, 1, 2, WAIT_EDGE},
      {"closed wait with riichi", "13m456p789p345s22s", "2m", {}, {.riichi = 1}, {4}, 32, 1, 2, WAIT_CLOSED},
      {"robbed kan", "23m456m789p234s55p", "1m", {}, {.chankan = true}, {10, 34}, 30, 2, 4},
      {"open all simples raised to 30", "456p678s34s88p", "5s", {{"234m", 3}}, {}, {33}, 30, 1, 1, WAIT_TWO_SIDED},
      {"last discard", "456p678s34s88p", "5s", {{"234m", 3}}, {.houtei = true}, {9, 33}, 30, 2, 4},
      {"seven pairs", "1199m3355p77s112z", "2z", {}, {}, {54}, 25, 2, 3, WAIT_SINGLE},
      {"two repeats beat seven pairs", "112233m445566p9s", "9s", {}, {}, {49}, 32, 3, 12, WAIT_SINGLE},
      {"triplets beat three equal sequences", "111222333m78p55s", "9p", {}, {}, {44}, 46, 2, 8, WAIT_TWO_SIDED},
      {"three concealed triplets and a sequence", "111m999p111s78s44z", "6s", {}, {}, {44}, 54, 2, 10,
       WAIT_TWO_SIDED},
      {"ron on a triplet keeps no concealed three", "11m999p111s678s44z", "1m", {}, {}, {}, 50, 0, 0,
       WAIT_DOUBLE_PAIR},
      {"four concealed triplets on the pair", "111m999p111s777s4z", "4z", {}, {}, {47}, -1, 26, 22, WAIT_SINGLE},
      {"four concealed triplets by tsumo", "111m999p111s77s44z", "7s", {}, {.tsumo = true}, {46}, -1, 13, 21},
      {"four concealed triplets by ron", "111m999p111s77s44z", "7s", {}, {}, {40, 44}, 56, 4, 17, WAIT_DOUBLE_PAIR},
      {"yakuman clears yaku and dora", "555z666z777z123m4p", "4p", {}, {.dora = "3p"}, {29}, -1, 13, 21},
      {"kan of the dora kind counts four", "45p678s777z11s", "3p", {{"2222m", 1}}, {.dora = "1m1m9s"}, {0, 27}, 36,
       11, 20, WAIT_TWO_SIDED},
      {"red fives in hand and meld", "40m678s222z99s", "3m", {{"055p", 2}}, {}, {1, 22}, 30, 3, 10},
      {"riichi with ura", "12345678m345p99s", "9m", {}, {.riichi = 1, .dora = "2p", .ura = "8s"}, {0, 2, 4, 34, 37},
       30, 7, 18},
      {"ura ignored without riichi", "12345678m345p99s", "9m", {}, {.dora = "2p", .ura = "8s"}, {0, 34, 37}, 30, 4,
       17},
      {"riichi without ura", "12345678m345p99s", "9m", {}, {.riichi = 1, .dora = "2p"}, {0, 4, 34, 37}, 30, 5, 17},
      {"double riichi and ippatsu", "12345678m345p99s", "9m", {}, {.riichi = 2, .ippatsu = true}, {5, 6, 34, 37}, 30,
       6, 18},
      {"tenhou of the pure nine gates", "1112345678999m", "5m", {},
       {.tsumo = true, .first = true, .seat = kEast}, {14, 53}, -1, 26, 22},
      {"chiihou of the pure nine gates", "1112345678999m", "5m", {}, {.tsumo = true, .first = true}, {12, 15}, -1,
       39, 23},
      {"nine gates, other form", "1113455678999m", "2m", {}, {}, {53}, -1, 13, 21},
      {"thirteen-sided orphans", "19m19p19s1234567z", "7z", {}, {}, {13}, -1, 26, 22},
      {"tenhou of the thirteen-sided orphans", "19m19p19s1234567z", "7z", {},
       {.tsumo = true, .first = true, .seat = kEast}, {14, 55}, -1, 26, 22},
      {"chiihou of the thirteen-sided orphans", "19m19p19s1234567z", "7z", {}, {.tsumo = true, .first = true},
       {13, 15}, -1, 39, 23},
      {"thirteen orphans", "19m19p19s1234566z", "7z", {}, {}, {55}, 30, 13, 21},
      {"tenhou of four concealed triplets on the pair", "111m999p111s777s4z", "4z", {},
       {.tsumo = true, .first = true, .seat = kEast}, {14, 46}, -1, 26, 22},
      {"renhou", "23m456m789p234s55p", "1m", {}, {.first = true}, {16}, -1, 13, 21},
      {"chanta with an honour pair", "12m789p999s44z", "3m", {{"789m", 3}}, {}, {35}, 30, 1, 1, WAIT_EDGE},
      {"junchan", "12m789m123p789s99p", "3m", {}, {}, {36}, 32, 3, 12, WAIT_EDGE},
      {"mixed triple sequence with a chi", "234m234s67s99m", "5s", {{"234p", 3}}, {}, {38}, 30, 1, 1},
      {"all triplets and red dragon", "444m88s11s", "8s", {{"777z", 1}, {"222p", 2}}, {.tsumo = true}, {27, 40}, 36,
       3, 12, WAIT_DOUBLE_PAIR},
      {"full flush", "123p345p78p999p22p", "6p", {}, {}, {51}, 38, 6, 18},
      {"half flush, straight and round wind", "12s456s789s99s", "3s", {{"111z", 1}}, {}, {21, 37, 50}, 26, 4, 17},
      {"concealed kan, rinshan", "56p789s234s99p", "4p", {{"3333m", 0}},
       {.riichi = 1, .tsumo = true, .rinshan = true}, {4, 7, 11}, 38, 3, 12},
      {"own-hand kan given as -1", "56p789s234s99p", "4p", {{"3333m", -1}},
       {.riichi = 1, .tsumo = true, .rinshan = true}, {4, 7, 11}, 38, 3, 12},
      {"double east", "34m567p678s55p", "2m", {{"111z", 3}}, {.seat = kEast}, {17}, 24, 2, 4},
      {"small three dragons", "123m56m77z", "4m", {{"555z", 1}, {"666z", 2}}, {}, {25, 26, 28, 50}, 30, 6, 18},
      {"big four winds", "444z5p", "5p", {{"111z", 1}, {"222z", 2}, {"333z", 3}}, {}, {31}, -1, 26, 22},
      {"all-honour seven pairs", "1122334455667z", "7z", {}, {}, {32}, -1, -1, 21},
      {"all terminals and four concealed triplets", "111m999m111p999p1s", "1s", {}, {}, {42, 47}, -1, 39, 23},
      {"all green", "22334s666s888s66z", "4s", {}, {}, {52}, -1, 13, 21},
      {"three kans", "78m44z", "9m", {{"2222m", 1}, {"4444p", 2}, {"6666s", 3}}, {}, {45}, 44, 2, 8},
      {"four kans", "4z", "4z", {{"2222m", 1}, {"4444p", 2}, {"6666s", 3}, {"8888s", 0}}, {}, {43}, -1, 13, 21},
  };
  return cases;
}

TEST(HandEvaluationTest, ReadingsYakuFuHanAndClass) {
  for (const EvalCase& c : Cases()) {
    // Names the failing row in every failure reported by the checks below.
    SCOPED_TRACE(c.what);
    const CHandResult r = Evaluate(c).result;
    EXPECT_EQ(YakuIds(r.yaku), c.yaku);
    if (c.fu >= 0) {
      EXPECT_EQ(r.fu, c.fu);
    }
    if (c.han >= 0) {
      EXPECT_EQ(r.han, c.han);
    }
    EXPECT_EQ(r.scalias, c.scalias);
    if (c.machi >= 0) {
      EXPECT_EQ(r.machi, c.machi);
    }
  }
}

TEST(HandEvaluationTest, DoraCountsAndTheYakumanFilter) {
  // Looks a row up by its exact name, so these tests reuse the table's inputs.
  const auto find = [](const char* what) {
    const auto& cases = Cases();
    return *std::find_if(cases.begin(), cases.end(), [&](const EvalCase& c) { return std::string(c.what) == what; });
  };
  const CHandResult kanDora = Evaluate(find("kan of the dora kind counts four")).result;
  // Each of the two 1m indicators makes 2m a dora, and the 2m kan holds four, giving 8. The 9s
  // indicator makes 1s a dora, and the hand has the 11s pair, giving 2, for a total of 10.
  EXPECT_EQ(kanDora.dora, 10);
  const CHandResult red = Evaluate(find("red fives in hand and meld")).result;
  EXPECT_EQ(red.aka, 2);
  const CHandResult ura = Evaluate(find("riichi with ura")).result;
  // The 8s ura indicator makes the 99s pair count twice, and the row's riichi of 1 shows in i_rch.
  EXPECT_EQ(ura.ura, 2);
  EXPECT_EQ(ura.i_rch, 1);
  EXPECT_EQ(Evaluate(find("ura ignored without riichi")).result.ura, 0);
  const CHandResult yakuman = Evaluate(find("yakuman clears yaku and dora")).result;
  // A yakuman hand reports no dora even though its row has a 3p indicator.
  EXPECT_EQ(yakuman.dora, 0);
  EXPECT_EQ(yakuman.i_ykm, 1);
  const CHandResult honours = Evaluate(find("all-honour seven pairs")).result;
  // Seven pairs made only of honours read as the seven-pairs shape.
  EXPECT_EQ(honours.sp_type, SHAPE_SEVEN_PAIRS);
}

TEST(HandEvaluationTest, RedFivesNeedAFiveInTheHand) {
  // A red five among the dora indicators is no red five of the hand.
  const EvalCase c{"", "23m456m789p234s55p", "1m", {}, {.dora = "0s"}, {7, 34}, 20, 2, 2};
  EXPECT_EQ(Evaluate(c).result.aka, 0);
}

TEST(HandEvaluationTest, TheTripletCompletedByADiscardIsOpen) {
  // Winning on 7s by ron turns the 77s pair into a triplet of kind 24. The reading must mark that
  // triplet FROM_DISCARD at 2 fu and build it starting from the winning tile itself.
  const Evaluated e = Evaluate({"", "111m999p111s77s44z", "7s", {}, {}, {40, 44}, 56, 4, 17});
  const CMeld* completed = std::find_if(e.result.mentsu, e.result.mentsu + 4,
                                        [](const CMeld& m) { return m.typ == KOUTSU && m.min == 24; });
  ASSERT_NE(completed, e.result.mentsu + 4);
  EXPECT_EQ(completed->frm, FROM_DISCARD);
  EXPECT_EQ(completed->fu, 2);
  EXPECT_EQ(completed->ctt[0], e.win);  // rebuilt around the very winning tile
}

TEST(HandEvaluationTest, ChosenReadingHoldsTheConcreteTiles) {
  const Evaluated e = Evaluate({"", "40m678s222z99s", "3m", {{"055p", 2}}, {}, {1, 22}, 30, 3, 10});
  const CHandResult& r = e.result;
  // c_pai holds the concealed tiles in the order given, with the winning tile last.
  EXPECT_EQ(r.c_pai, e.hand);
  EXPECT_EQ(r.head, 26);
  EXPECT_EQ(r.i_mzn, 0);
  // Concealed groups first (triplets, then sequences), the declared pon, the pair last.
  EXPECT_EQ(r.mentsu[0].typ, KOUTSU);
  // 222z is the only concealed triplet of this hand, so it comes first.
  EXPECT_EQ(r.mentsu[0].min, 28);
  EXPECT_EQ(r.mentsu[1].typ, SHUNTSU);
  EXPECT_EQ(r.mentsu[3].typ, KOUTSU);
  // The declared pon 055p sits at index 3 and carries its one red five.
  EXPECT_EQ(r.mentsu[3].red, 1);
  EXPECT_EQ(r.mentsu[4].typ, TOITSU);
  // The sequence 3-4-5 of characters holds the winning tile first and the red five.
  const CMeld* sequence = std::find_if(r.mentsu, r.mentsu + 4, [](const CMeld& m) { return m.min == 2; });
  ASSERT_NE(sequence, r.mentsu + 4);
  EXPECT_EQ(sequence->ctt[0], e.win);
  EXPECT_EQ(sequence->red, 1);
}

TEST(HandEvaluationTest, BadWindsAndTilesAreRefused) {
  rules::testing::TileAllocator tiles;
  TileVector hand = tiles.Take("23m456m789p234s55p1m");
  const MeldList none;
  // 26 and 31 sit just outside the 27 to 30 range that the random test draws winds from, and 255
  // and -1 lie far outside it. Each value is tried as the round wind with riichi 1 and as the seat
  // wind. The result keeps the riichi count and the tiles but has no yaku and class 0.
  for (TileKind wind : {255, 26, 31, -1}) {
    const CHandResult r = EvaluateHand(hand.back(), hand, none, 1, false, true, false, false, false, false, false,
                                       wind, kEast, {}, {});
    EXPECT_EQ(r.yaku.none(), true);
    EXPECT_EQ(r.scalias, 0);
    EXPECT_EQ(r.i_rch, 1);
    EXPECT_EQ(r.c_pai, hand);
    EXPECT_EQ(EvaluateHand(hand.back(), hand, none, 0, false, true, false, false, false, false, false, kEast, wind,
                           {}, {})
                  .scalias,
              0);
  }
  hand[0] = 40;  // kind 40 is no tile
  EXPECT_EQ(EvaluateHand(hand.back(), hand, none, 0, false, true, false, false, false, false, false, kEast, kEast, {},
                         {})
                .scalias,
            0);
}

TEST(HandEvaluationTest, AHandWithoutAReadingGivesTheDefaultRecord) {
  rules::testing::TileAllocator tiles;
  // Thirteen distinct scattered tiles, the last also serving as the winning tile, hold no pair and
  // so have no reading.
  const TileVector hand = tiles.Take("1357m2468p13579s");
  const CHandResult r = EvaluateHand(hand.back(), hand, {}, 0, false, false, false, false, false, false, false,
                                     kEast, kEast, {}, {});
  EXPECT_TRUE(r.yaku.none());
  EXPECT_EQ(r.han, 0);
  EXPECT_EQ(r.fu, 0);
  // The seat wind is kEast here, and the record shows that as i_oya 1.
  EXPECT_EQ(r.i_oya, 1);
  EXPECT_EQ(r.c_pai, hand);
}

TEST(HandEvaluationTest, ClassifyWaitPrefersTheHighestFu) {
  KindSet starts;  // 1-2-3, 4-5-6, 7-8-9 of characters
  for (TileKind start : {0, 3, 6}) starts.Set(start);
  // ClassifyWait takes the winning kind, the pair's kind and the sequence starts. With the pair
  // and the win both at 5 the wait is single; the other rows put the pair at 27, which no winning
  // kind tried here equals.
  EXPECT_EQ(ClassifyWait(5, 5, starts), WAIT_SINGLE);
  EXPECT_EQ(ClassifyWait(4, 27, starts), WAIT_CLOSED);     // 5 inside 4-5-6
  EXPECT_EQ(ClassifyWait(2, 27, starts), WAIT_EDGE);       // 3 of 1-2-3
  EXPECT_EQ(ClassifyWait(1, 27, starts), WAIT_CLOSED);     // 2 inside 1-2-3
  EXPECT_EQ(ClassifyWait(6, 27, starts), WAIT_EDGE);       // 7 of 7-8-9
  EXPECT_EQ(ClassifyWait(8, 27, starts), WAIT_TWO_SIDED);  // 9 ends 7-8-9
  // Kind 28 is neither the pair's kind nor in any sequence, so it can only complete a triplet.
  EXPECT_EQ(ClassifyWait(28, 27, starts), WAIT_DOUBLE_PAIR);
}

#if defined(__SANITIZE_ADDRESS__)
// A tenth of the hands under AddressSanitizer, where each evaluation runs much slower.
constexpr int kEvaluatedRandomHands = 400;
#else
constexpr int kEvaluatedRandomHands = 4000;
#endif

// Sorts by id, so the comparison ignores the order of the groups.
std::vector<TileId> Sorted(std::vector<TileId> tiles) {
  std::sort(tiles.begin(), tiles.end());
  return tiles;
}

TEST(HandEvaluationTest, RandomCompleteHandsGiveAConsistentReading) {
  // Fixed seeds make every run draw the same hands, so a failing index n can be replayed.
  rules::testing::RandomHandMaker maker(20261214);
  std::mt19937 rng(5);
  for (int n = 0; n < kEvaluatedRandomHands; ++n) {
    const rules::testing::RandomHand h = maker.Make(n % 5);
    const bool tsumo = rng() % 2;
    // Winds are drawn from 27 to 30, riichi from 0 to 2, and the first-turn flag is set on about
    // one draw in eight; the single dora indicator also serves as the ura indicator.
    const TileKind round = 27 + rng() % 4, seat = 27 + rng() % 4;
    const TileVector dora = {static_cast<TileId>(rng() % KIND_COUNT)};
    const CHandResult r = EvaluateHand(h.win, h.hand, h.melds, rng() % 3, false, tsumo, false, false, false, false,
                                       rng() % 8 == 0, round, seat, dora, dora);
    const bool sevenPairs = r.sp_type == SHAPE_SEVEN_PAIRS;
    // The class must follow from fu, han and the seven-pairs shape alone.
    ASSERT_EQ(r.scalias, CalcScoreId(r.fu, r.han, sevenPairs)) << n;
    ASSERT_GE(r.fu, 20) << n;
    ASSERT_EQ(r.c_pai, h.hand);
    // Only normal-shape readings are checked group by group.
    if (r.sp_type != SHAPE_NORMAL) continue;
    // The reading's groups hold exactly the hand and the melds.
    std::vector<TileId> expected = h.hand, found;
    for (const CMeld& m : h.melds) {
      for (TileId t : m.ctt) {
        // NO_TILE marks unused slots, such as the fourth slot of a three-tile group.
        if (t != NO_TILE) expected.push_back(t);
      }
    }
    for (const CMeld& m : r.mentsu) {
      for (TileId t : m.ctt) {
        if (t != NO_TILE) found.push_back(t);
      }
    }
    ASSERT_EQ(Sorted(found), Sorted(expected)) << n;
    // The pair sits last, at index 4, and head names its kind.
    ASSERT_EQ(r.mentsu[4].typ, TOITSU) << n;
    ASSERT_EQ(r.mentsu[4].min, r.head) << n;
  }
}

}  // namespace
}  // namespace rules
