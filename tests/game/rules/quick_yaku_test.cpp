/*
 * Checks HasYakuOnTsumo and HasYakuOnRon, the quick yes-or-no answers on whether a won hand has a
 * yaku, against hand-written cases, and checks on random hands that every quick yes is confirmed
 * by the full EvaluateHand. SplitPairAndSet is tested on its own. Each hand is built from one
 * TileAllocator, so meld tiles and concealed tiles never share an id, and the quick functions get
 * per-kind counts that already include the winning tile.
 */
#include "game/rules/quick_yaku.h"

#include <gtest/gtest.h>

#include "game/rules/hand_evaluation.h"
#include "tests/game/rules/meld_text.h"
#include "tests/game/rules/tile_allocator.h"
#include "tests/game/rules/random_hand.h"
#include "tests/game/rules/wind_kinds.h"

namespace rules {
namespace {

using testing::kEast;
using testing::kNorth;
using testing::kSouth;
using testing::kWest;
using testing::MeldText;
using testing::TakeMeld;

// One written case: melds as allocator text with the seat called from, the seat and round winds as
// kinds, and the answers expected on tsumo and on ron.
struct QuickCase {
  const char* what;
  const char* hand;  // concealed tiles with the winning tile
  const char* win;
  std::vector<MeldText> melds;
  TileKind seat;
  TileKind round;
  bool onTsumo;
  bool onRon;
};

// Inputs in the form the quick functions take: counts per kind with the winning kind included, and
// the built melds.
struct Built {
  int counts[KIND_COUNT] = {};
  MeldList melds;
  TileKind win = 0;
};

Built BuildHand(const char* hand, const char* win, const std::vector<MeldText>& melds) {
  rules::testing::TileAllocator tiles;
  Built b;
  // Melds take their tiles first, so the concealed and winning tiles come from what is left; at(0)
  // throws if the win text names no tile.
  for (const MeldText& m : melds) b.melds.push_back(TakeMeld(tiles, m));
  for (TileId t : tiles.Take(hand)) ++b.counts[KindOf(t)];
  b.win = KindOf(tiles.Take(win).at(0));
  ++b.counts[b.win];
  return b;
}

TEST(QuickYakuTest, TsumoAndRonAnswers) {
  // Where the answers differ, tsumo says yes and ron no; an east pon with south seat and south
  // round gives no yaku either way, while three concealed triplets count on ron only when the
  // winning tile completes a sequence.
  const QuickCase cases[] = {
      {"concealed, nothing listed", "123m456p789s34s22z", "5s", {}, kSouth, kEast, true, false},
      {"red dragon pon", "123m456p789s2s", "2s", {{"777z", 1}}, kSouth, kEast, true, true},
      {"east pon, east round", "123m456p789s2s", "2s", {{"111z", 1}}, kSouth, kEast, true, true},
      {"east pon, east seat", "123m456p789s2s", "2s", {{"111z", 1}}, kEast, kSouth, true, true},
      {"east pon of no one", "123m456p789s2s", "2s", {{"111z", 1}}, kSouth, kSouth, false, false},
      {"open all simples", "234m456p678s2s", "2s", {{"345p", 3}}, kSouth, kEast, true, true},
      {"open simples won on a terminal", "234m456p78s22s", "9s", {{"345p", 3}}, kSouth, kEast, false, false},
      {"pinfu", "123m456p789s23s22z", "4s", {}, kEast, kEast, true, true},
      {"value pair breaks pinfu", "123m456p789s23s11z", "4s", {}, kEast, kEast, true, false},
      {"edge wait breaks pinfu", "12m456p789s678s22z", "3m", {}, kEast, kEast, true, false},
      {"dragon pair breaks pinfu", "123m456p789s23s55z", "4s", {}, kEast, kEast, true, false},
      {"three kans", "34m44z", "5m", {{"1111p", 1}, {"9999s", 2}, {"2222z", 3}}, kEast, kEast, true, true},
      {"concealed kans only", "234m456p78s44z", "9s", {{"1111m", 0}}, kEast, kEast, true, false},
      {"pure straight with a chi", "456m789m1z", "1z", {{"123m", 3}, {"999p", 1}}, kEast, kSouth, true, true},
      {"mixed triple sequence", "123m123p9s", "9s", {{"123s", 3}, {"456m", 3}}, kEast, kSouth, true, true},
      {"triple triplets", "222m222p4z", "4z", {{"222s", 3}, {"567m", 3}}, kEast, kSouth, true, true},
      {"all triplets", "222m333p4s", "4s", {{"555s", 3}, {"777m", 1}}, kEast, kSouth, true, true},
      {"half flush", "123m345m789m4z", "4z", {{"333z", 1}}, kEast, kSouth, true, true},
      {"outside hand", "123m789p1z", "1z", {{"123s", 3}, {"999m", 1}}, kEast, kSouth, true, true},
      {"seven pairs on a discard", "1199m3355p77s113z", "3z", {}, kEast, kSouth, true, true},
      {"one repeat on a discard", "112233m456p78s44z", "9s", {}, kEast, kEast, true, true},
      {"three concealed triplets by tsumo", "111m333p55s44z", "5s", {{"234p", 3}}, kEast, kSouth, true, false},
      {"three concealed triplets, ron on the sequence", "111m333p555s78s44z", "9s", {}, kEast, kSouth, true,
       true},
      {"three concealed triplets, ron on a triplet", "111m33p555s789s44z", "3p", {}, kEast, kSouth, true, false},
      // Counts that look like triplets but are not.
      {"four of a kind shared with a sequence", "3444m555m", "4m", {{"333p", 3}, {"9999s", 0}}, kEast, kSouth,
       false, false},
      {"a chi beside two equal sequences", "1113344p55p2m", "2m", {{"345p", 3}}, kWest, kNorth, false, false},
      {"a triplet and a fourth tile in a sequence", "12222333p77m", "3p", {{"111p", 1}}, kWest, kWest, false,
       false},
      {"a kan lends no tile to a repeated sequence", "666p77p88p789s", "7p", {{"5555p", 0}}, kSouth, kEast, true,
       false},
  };
  for (const QuickCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Built b = BuildHand(c.hand, c.win, c.melds);
    EXPECT_EQ(HasYakuOnTsumo(b.win, b.counts, b.melds, c.seat, c.round), c.onTsumo);
    EXPECT_EQ(HasYakuOnRon(b.win, b.counts, b.melds, c.seat, c.round), c.onRon);
  }
}

struct SplitCase {
  const char* tiles;
  bool splits;
  MeldKind typ;
  TileKind min;
};

TEST(QuickYakuTest, SplitPairAndSet) {
  // A lone pair succeeds with type UNKNOWN and min NO_TILE; five tiles succeed as a pair plus a
  // set, giving the set's type and lowest kind, so 55z777z gives KOUTSU at 33, the kind of 7z (27
  // + 6). Four tiles, no pair, or a leftover such as 12234m (pair 22 leaves 1, 3, 4) fail.
  const SplitCase cases[] = {
      {"11m", true, UNKNOWN, NO_TILE},  {"11m234p", true, SHUNTSU, 10}, {"234p11z", true, SHUNTSU, 10},
      {"22234m", true, SHUNTSU, 1},     {"12333m", true, SHUNTSU, 0},   {"11222m", true, KOUTSU, 1},
      {"22211m", true, KOUTSU, 1},      {"55z777z", true, KOUTSU, 33},  {"777z55z", true, KOUTSU, 33},
      {"777m55z", true, KOUTSU, 6},     {"789m11z", true, SHUNTSU, 6},  {"1m", false, UNKNOWN, 0},
      {"12m", false, UNKNOWN, 0},       {"11m22m", false, UNKNOWN, 0},  {"89m1p22z", false, UNKNOWN, 0},
      {"12234m", false, UNKNOWN, 0},    {"1111m2m", false, UNKNOWN, 0}, {"123m456m", false, UNKNOWN, 0},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.tiles);
    rules::testing::TileAllocator tiles;
    int counts[KIND_COUNT] = {};
    for (TileId t : tiles.Take(c.tiles)) ++counts[KindOf(t)];
    CMeld found;
    ASSERT_EQ(SplitPairAndSet(found, counts), c.splits);
    // On failure found is not inspected.
    if (!c.splits) continue;
    EXPECT_EQ(found.typ, c.typ);
    EXPECT_EQ(found.min, c.min);
  }
}

// Writes the hand kinds, the win kind, each meld as typ:min/frm and the wind context, so a failing
// random hand can be rebuilt.
std::string DebugText(const rules::testing::RandomHand& h, bool tsumo, TileKind seat, TileKind round) {
  std::string text = "hand";
  for (TileId t : h.hand) text += " " + std::to_string(KindOf(t));
  text += " win " + std::to_string(KindOf(h.win)) + " melds";
  for (const CMeld& m : h.melds) text += " " + std::to_string(m.typ) + ":" + std::to_string(m.min) + "/" + std::to_string(m.frm);
  return text + (tsumo ? " tsumo" : " ron") + " seat " + std::to_string(seat) + " round " + std::to_string(round);
}

#if defined(__SANITIZE_ADDRESS__)
// Fewer random hands under AddressSanitizer.
constexpr int kQuickRandomHands = 300;
#else
constexpr int kQuickRandomHands = 3000;
#endif

// A yaku that the quick tests vouch for is one that evaluation finds too
// (the dora, which need no yaku, left aside).
TEST(QuickYakuTest, AQuickYesIsAYakuOfTheFullEvaluation) {
  // Fixed seed 77, so every run sees the same hands.
  rules::testing::RandomHandMaker maker(77);
  for (int n = 0; n < kQuickRandomHands; ++n) {
    const rules::testing::RandomHand h = maker.Make(n % 5);
    const bool tsumo = n % 2 == 0;
    // The seat cycles through kinds 27-30 each hand and the round steps every four: hand 5 has
    // seat 28 and round 28.
    const TileKind seat = 27 + n % 4, round = 27 + (n / 4) % 4;
    int counts[KIND_COUNT] = {};
    for (TileId t : h.hand) ++counts[KindOf(t)];
    const bool quick = tsumo ? HasYakuOnTsumo(KindOf(h.win), counts, h.melds, seat, round)
                             : HasYakuOnRon(KindOf(h.win), counts, h.melds, seat, round);
    // A quick no is not compared; only a quick yes must be confirmed.
    if (!quick) continue;
    CHandResult r = EvaluateHand(h.win, h.hand, h.melds, 0, false, tsumo, false, false, false, false, false, round,
                                 seat, {}, {});
    // Dora, red dora and ura dora are cleared first, so only a true yaku can satisfy any() below.
    r.yaku.reset(YAKU_DORA).reset(YAKU_AKA_DORA).reset(YAKU_URA_DORA);
    ASSERT_TRUE(r.yaku.any()) << n << " " << DebugText(h, tsumo, seat, round);
  }
}

}  // namespace
}  // namespace rules
