#include "game/rules/referee.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "game/rules/hand_payments.h"
#include "game/rules/runtime_random.h"
#include "game/rules/seat_command.h"
#include "game/rules/statistics_record.h"
#include "game/rules/table.h"
#include "game/rules/wall.h"
#include "tests/game/rules/tile_allocator.h"

namespace rules {
namespace {

constexpr int kStart = CSeatStats::kStartingScore;

// A concealed hand that wins on 2m: tanyao and pinfu, no red fives.
constexpr const char* kPinfuHand = "34m567m234p678s55p";
constexpr const char* kOtherPinfuHand = "34m678m234p678s88p";

// A hand in play on a real table: seat order 0-3, the dealer at seat
// `dealer`, every seat at the starting score and its seat wind set.
struct HandTable {
  CTable table;
  CReferee& referee = table.referee;
  rules::testing::TileAllocator tiles;

  explicit HandTable(SeatIndex dealer = 0, int honba = 0, int32_t viewSeat = 0) {
    table.viewSeat = viewSeat;
    table.GameStart();
    referee.gp_oyj = {0, 1, 2, 3};
    referee.gp_loya = dealer;
    referee.gp_lren = honba;
    table.HandStart();
    for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
      table.stats[seat].up_hsc = kStart;
      table.stats[seat].up_dsc = 0;
      table.hands[seat].tp_jkz = 27 + (seat - dealer + 4) % 4;
    }
  }

  TileId Draw(SeatIndex seat, const std::string& tile) {
    const TileId id = tiles.One(tile);
    table.Draw(seat, id);
    return id;
  }
  TileId Discard(SeatIndex seat, const std::string& tile) {
    const TileId id = tiles.One(tile);
    table.Discard(seat, 0, id);
    return id;
  }
  // The dealer draws and discards, so wins are no longer first-go-around ones.
  void EndFirstGoAround() {
    table.Draw(referee.gp_oya, tiles.One("4z"));
    Discard(referee.gp_oya, "4z");
  }
  // The command object is made after the events, holding the seat's
  // concealed tiles as they stand at the win.
  CSeatCommand& Give(SeatIndex seat, TileVector concealed) {
    CSeatCommand& command = table.CreateSeatCommand(seat);
    command.ts_pai = std::move(concealed);
    return command;
  }
  int Sum(int32_t CSeatStats::*field) const {
    int sum = 0;
    for (const CSeatStats& stats : table.stats) sum += stats.*field;
    return sum;
  }
  // Scores, the hand's changes and the deposits on the table.
  int PointsInPlay() const {
    return Sum(&CSeatStats::up_hsc) + Sum(&CSeatStats::up_dsc) + 10 * (referee.gp_rbs + referee.gp_rbn);
  }
  SeatPoints Changes() const {
    SeatPoints changes{};
    for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) changes[seat] = table.stats[seat].up_dsc;
    return changes;
  }
};

TEST(RefereeTest, GameStartAndHandStartResetTheirState) {
  CTable table;
  CReferee& r = table.referee;
  r.gp_d0 = 3;
  r.gp_d1 = 5;
  r.gp_ifst = 0;
  r.gp_lren = 4;
  r.gp_rbs = 2;
  const uint32_t before = SecondsSinceEpoch();
  table.GameStart();
  EXPECT_EQ(r.gp_d0, 1);
  EXPECT_EQ(r.gp_d1, 1);
  EXPECT_EQ(r.roundWind, 255);
  EXPECT_EQ(r.gp_ifst, 1);
  EXPECT_EQ(r.gp_itmo, 1);
  EXPECT_EQ(r.gp_lren, 0);
  EXPECT_EQ(r.gp_rbs, 0);
  EXPECT_GE(static_cast<uint32_t>(r.gp_btm), before);
  EXPECT_LE(static_cast<uint32_t>(r.gp_btm), SecondsSinceEpoch());

  r.gp_oyj = {3, 0, 1, 2};
  r.gp_lbak = 1;
  r.gp_loya = 2;
  r.gp_rbs = 2;  // carried from earlier hands
  r.gp_rbn = 1;
  r.gp_cf = -1;
  r.firstWind = 27;
  r.gp_lkp.Set(5);
  r.gp_yms = 1;
  r.lastDiscarder = 3;
  table.HandStart();
  EXPECT_EQ(r.roundWind, 28);
  EXPECT_EQ(r.gp_oya, 1);
  EXPECT_EQ(r.gp_lp, 1);
  EXPECT_EQ(r.gp_rbs, 2);
  EXPECT_EQ(r.gp_rbn, 0);
  EXPECT_EQ(r.gp_cf, 0);
  EXPECT_EQ(r.firstWind, 255);
  EXPECT_TRUE(r.gp_lkp.Empty());
  EXPECT_EQ(r.gp_yms, 0);  // a hand never starts with the other tile backs
  EXPECT_EQ(r.lastDiscarder, -1);
}

TEST(RefereeTest, SeatsDecidedTakesTheDealerFromTheFirstSeatsView) {
  CTable table;
  CReferee& r = table.referee;
  r.gp_oyj = {2, 3, 0, 1};
  r.gp_loya = 1;
  table.stats[2].up_r2i = {2, 3, 0, 1};
  table.SeatsDecided();
  EXPECT_EQ(r.gp_oya, 3);
  r.gp_loya = 7;  // a loaded position out of range leaves the dealer alone
  table.SeatsDecided();
  EXPECT_EQ(r.gp_oya, 3);
}

TEST(RefereeTest, HandSettledAddsTheChangeToTheScoresAndCarriesTheDeposits) {
  CTable table;
  const SeatPoints scores = {250, 240, 260, 250};
  const SeatPoints changes = {30, -10, -10, -10};
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    table.stats[seat].up_hsc = scores[seat];
    table.stats[seat].up_dsc = changes[seat];
  }
  table.referee.gp_rbs = 1;
  table.referee.gp_rbn = 2;
  table.referee.gp_iren = 1;
  table.HandSettled();
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    EXPECT_EQ(table.stats[seat].up_hsc, scores[seat] + changes[seat]);
    EXPECT_EQ(table.stats[seat].up_dsc, 0);
  }
  EXPECT_EQ(table.referee.gp_rbs, 3);
  EXPECT_EQ(table.referee.gp_rbn, 0);
  EXPECT_EQ(table.referee.gp_iren, 0);
}

TEST(RefereeTest, RiichiDepositIsCountedAtTheNextDrawOrCallOfItsDiscard) {
  struct Case {
    const char* name;
    void (*event)(HandTable&, TileId riichiTile);
  };
  const Case cases[] = {
      {"draw", [](HandTable& h, TileId) { h.Draw(2, "9p"); }},
      {"pon", [](HandTable& h, TileId t) {
         const TileVector own = h.tiles.Take("11m");
         h.table.Pon(3, t, 0, own.data());
       }},
      {"chi", [](HandTable& h, TileId t) {
         const TileVector own = h.tiles.Take("23m");
         h.table.Chi(2, t, 0, own.data());
       }},
      {"open kan", [](HandTable& h, TileId t) {
         const TileVector own = h.tiles.Take("111m");
         h.table.Minkan(0, t, 0, own.data());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandTable h;
    h.EndFirstGoAround();
    h.Draw(1, "5s");
    h.table.hands[1].tp_trc = 1;  // riichi declared with the next discard
    const TileId riichiTile = h.Discard(1, "1m");
    EXPECT_EQ(h.referee.gp_rbn, 0);  // not at the discard itself
    c.event(h, riichiTile);
    EXPECT_EQ(h.referee.gp_rbn, 1);
  }
}

TEST(RefereeTest, RiichiPlacesOneDepositOnceItsDiscardPassesAndNoneWhenItIsWon) {
  for (bool wonOnTheRiichiTile : {false, true}) {
    SCOPED_TRACE(wonOnTheRiichiTile ? "won" : "passed");
    HandTable h;
    h.EndFirstGoAround();
    const int inPlay = h.PointsInPlay();
    h.Draw(1, "5s");
    h.table.Reach(1);
    h.Discard(1, "2m");
    if (wonOnTheRiichiTile) {
      h.Give(2, h.tiles.Take(kPinfuHand));
      h.table.Win({2}, 0);
      EXPECT_EQ(h.Changes(), (SeatPoints{0, -20, 20, 0}));
    } else {
      h.Draw(2, "9p");
      h.Discard(2, "9p");
      h.Draw(3, "8p");
    }
    EXPECT_EQ(h.referee.gp_rbn, wonOnTheRiichiTile ? 0 : 1);
    EXPECT_EQ(h.table.stats[1].up_hsc, wonOnTheRiichiTile ? kStart : kStart - 10);
    EXPECT_EQ(h.PointsInPlay(), inPlay);
  }
}

TEST(RefereeTest, SameWindDiscardsAreCountedUntilTheFirstOtherDiscardOrCall) {
  struct Case {
    std::vector<std::string> discards;  // "pon" calls the last discard
    int expected;
  };
  const Case cases[] = {
      {{}, 0},
      {{"1z", "1z", "1z", "1z"}, 4},
      {{"2z", "2z"}, 2},
      {{"1z", "1z", "2z", "1z"}, -1},  // broken for the rest of the hand
      {{"1z", "5z"}, -1},              // a dragon is no wind
      {{"9m", "1z"}, -1},
      {{"1z", "pon", "1z"}, -1},
  };
  for (const Case& c : cases) {
    HandTable h;
    SeatIndex seat = 0;
    TileId last = NO_TILE;
    for (const std::string& discard : c.discards) {
      if (discard == "pon") {
        const TileVector own = h.tiles.Take("11z");
        h.table.Pon(2, last, 0, own.data());
        continue;
      }
      last = h.Discard(seat, discard);
      seat = (seat + 1) % SEAT_COUNT;
    }
    EXPECT_EQ(h.referee.gp_cf, c.expected) << ::testing::PrintToString(c.discards);
  }
}

TEST(RefereeTest, SeenKindsCollectIndicatorsPassedDiscardsAndCalledTiles) {
  HandTable h;
  CWall& wall = h.table.CreateWall();
  std::array<TileVector, SEAT_COUNT> dealt;
  wall.Deal(h.table.roundInfo.yp_pw, dealt);
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) h.table.Deal(seat, dealt[seat]);
  KindSet expected;
  expected.Set(KindOf(wall.doraIndicators[0]));
  EXPECT_EQ(h.referee.gp_lkp, expected);

  h.table.Draw(0, NO_TILE);
  const TileId passed = h.Discard(0, "7z");
  EXPECT_EQ(h.referee.gp_lkp, expected) << "a discard is seen once it is passed";
  h.Draw(1, "9s");
  expected.Set(KindOf(passed));
  EXPECT_EQ(h.referee.gp_lkp, expected);

  const TileId called = h.Discard(1, "3m");
  const TileVector chiTiles = h.tiles.Take("45m");
  h.table.Chi(2, called, 0, chiTiles.data());
  for (TileId t : {called, chiTiles[0], chiTiles[1]}) expected.Set(KindOf(t));
  EXPECT_EQ(h.referee.gp_lkp, expected);

  const TileId kanTile = h.Discard(2, "9p");
  const TileVector kanTiles = h.tiles.Take("999p");
  h.table.Minkan(3, kanTile, 0, kanTiles.data());
  expected.Set(KindOf(kanTile));
  expected.Set(KindOf(wall.doraIndicators[1]));  // revealed by the kan
  EXPECT_EQ(h.referee.gp_lkp, expected);

  h.Draw(3, "2s");
  const TileVector ankan = h.tiles.Take("1111s");
  h.table.Ankan(3, 0, ankan.data());
  expected.Set(KindOf(wall.doraIndicators[2]));
  EXPECT_EQ(h.referee.gp_lkp, expected);

  // A wall has five indicators: a fifth kan, or a count loaded out of
  // range, reveals nothing and reads nothing past them.
  for (int kans : {4, 9, -3}) {
    h.table.roundInfo.yp_ckan = kans;
    h.referee.OnKakan(3, 1, 0, h.tiles.One("6s"));
    EXPECT_EQ(h.referee.gp_lkp, expected) << kans;
  }
}

enum class Play { kRon, kSelfDraw, kRonAfterChi, kRobbedKan };

struct PaymentCase {
  const char* name;
  SeatIndex dealer;
  int honba;
  int carried, placed;  // deposits gp_rbs and gp_rbn
  Play play;
  std::vector<SeatIndex> winners;
  SeatIndex discarder;  // the seat dealing the winning tile on a ron
  SeatIndex liable;     // -1: a pinfu hand; else three dragons called with that seat liable
  SeatPoints changes;
};

// Gives `seat` its winning hand; `winTile` is added to a self-drawn one.
void GiveWinningHand(HandTable& h, const PaymentCase& c, SeatIndex seat, bool first, TileId winTile) {
  TileVector concealed;
  CSeatHand& hand = h.table.hands[seat];
  if (c.liable < 0) {
    concealed = h.tiles.Take(first ? kPinfuHand : kOtherPinfuHand);
  } else {
    concealed = h.tiles.Take("123m9p");
    const int source = (c.liable - seat + SEAT_COUNT) % SEAT_COUNT;
    for (const char* dragon : {"555z", "666z", "777z"}) {
      const TileVector t = h.tiles.Take(dragon);
      hand.tp_furo.emplace_back(t[0], t[1], t[2], source);
    }
    hand.tp_mzn = 0;
    hand.tp_flp = 1;
    hand.tp_ptg = c.liable;
  }
  if (c.play == Play::kSelfDraw) concealed.push_back(winTile);
  h.Give(seat, concealed);
}

TEST(RefereeTest, WinPaymentsByWayOfWinDealerLiabilityHonbaAndDeposits) {
  // Pinfu tanyao: ron 20 (dealer 29); self-draw 7 and 13 from the dealer
  // (dealer 13 each); with a robbed kan 39. Three dragons: ron 320 (dealer
  // 480); a liable seat pays the whole value, or half on another's discard.
  const PaymentCase cases[] = {
      {"ron", 0, 0, 0, 0, Play::kRon, {1}, 3, -1, {0, 20, 0, -20}},
      {"dealer ron", 1, 0, 0, 0, Play::kRon, {1}, 3, -1, {0, 29, 0, -29}},
      {"ron with honba and deposits", 0, 2, 1, 1, Play::kRon, {1}, 3, -1, {0, 46, 0, -26}},
      {"self-draw with honba", 0, 1, 0, 0, Play::kSelfDraw, {2}, -1, -1, {-14, -8, 30, -8}},
      {"dealer self-draw with deposits", 2, 0, 2, 0, Play::kSelfDraw, {2}, -1, -1, {-13, -13, 59, -13}},
      {"self-draw, liable seat pays all", 0, 1, 0, 0, Play::kSelfDraw, {1}, -1, 3, {0, 323, 0, -323}},
      {"dealer self-draw, liable seat", 1, 0, 0, 0, Play::kSelfDraw, {1}, -1, 2, {0, 480, -480, 0}},
      {"ron on another seat, liability split", 0, 1, 0, 0, Play::kRon, {1}, 2, 3, {0, 323, -163, -160}},
      {"ron on the liable seat", 0, 1, 0, 0, Play::kRon, {1}, 3, 3, {0, 323, 0, -323}},
      {"double ron, deposits to the first", 0, 1, 1, 1, Play::kRon, {1, 2}, 3, -1, {0, 43, 23, -46}},
      {"double ron, dealer second", 2, 0, 0, 0, Play::kRon, {1, 2}, 0, -1, {-49, 20, 29, 0}},
      {"ron after a chi: the discarder pays", 0, 0, 0, 0, Play::kRonAfterChi, {1}, 3, -1, {0, 20, 0, -20}},
      {"robbed kan: the kan seat pays", 0, 0, 0, 0, Play::kRobbedKan, {1}, 2, -1, {0, 39, -39, 0}},
  };
  for (const PaymentCase& c : cases) {
    SCOPED_TRACE(c.name);
    HandTable h(c.dealer, c.honba);
    h.EndFirstGoAround();
    h.referee.gp_rbs = c.carried;
    h.referee.gp_rbn = c.placed;
    TileId winTile = NO_TILE;
    switch (c.play) {
      case Play::kRon:
        h.Draw(c.discarder, "9s");
        winTile = h.Discard(c.discarder, c.liable < 0 ? "2m" : "9p");
        break;
      case Play::kSelfDraw:
        winTile = h.Draw(c.winners[0], c.liable < 0 ? "2m" : "9p");
        break;
      case Play::kRonAfterChi: {
        // Seat 2 draws and discards; seat 3 calls and discards without drawing.
        h.Draw(2, "9s");
        const TileId called = h.Discard(2, "3s");
        const TileVector own = h.tiles.Take("45s");
        h.table.Chi(3, called, 0, own.data());
        winTile = h.Discard(3, "2m");
        EXPECT_EQ(h.referee.gp_lp, 2);
        break;
      }
      case Play::kRobbedKan:
        h.Draw(2, "9s");
        winTile = h.tiles.One("2m");
        h.table.Kakan(2, 0, winTile);
        break;
    }
    for (size_t i = 0; i < c.winners.size(); ++i) GiveWinningHand(h, c, c.winners[i], i == 0, winTile);
    const int inPlay = h.PointsInPlay();

    h.table.Win(c.winners, 0);
    EXPECT_EQ(h.Changes(), c.changes);
    EXPECT_EQ(h.referee.gp_rbs, 0);
    EXPECT_EQ(h.referee.gp_rbn, 0);
    EXPECT_EQ(h.PointsInPlay(), inPlay);
    h.table.HandSettled();
    EXPECT_EQ(h.PointsInPlay(), inPlay);
    EXPECT_EQ(h.table.stats[c.winners[0]].up_hsc, kStart + c.changes[c.winners[0]]);
  }
}

TEST(RefereeTest, WinnerWithoutCommandObjectIsSkippedAndTheNextTakesTheDeposits) {
  HandTable h;
  h.EndFirstGoAround();
  h.referee.gp_rbs = 1;
  h.Draw(3, "9s");
  h.Discard(3, "2m");
  h.Give(2, h.tiles.Take(kPinfuHand));
  h.table.Win({1, 2}, 0);
  EXPECT_EQ(h.Changes(), (SeatPoints{0, 0, 30, -20}));
  EXPECT_EQ(h.referee.gp_rbs, 0);
}

TEST(RefereeTest, DoraFromTheWallUpToTheKanCountOrTheRevealedIndicatorsWithoutWall) {
  for (bool withWall : {true, false}) {
    SCOPED_TRACE(withWall ? "wall" : "no wall");
    HandTable h;
    if (withWall) {
      CWall& wall = h.table.CreateWall();
      // Only indicator 0 of each row is revealed: dora 9s shows 1s (not
      // held), ura 1m shows 2m (held once after the win). Index 1 would show
      // 2m as dora and 5p (held twice) as ura.
      wall.doraIndicators = h.tiles.Take("9s1m777z");
      wall.uraIndicators = h.tiles.Take("1m4p666z");
    }
    h.table.roundInfo.yp_dora = h.tiles.Take("1m");  // what the table shows
    h.EndFirstGoAround();
    h.table.hands[1].tp_rlv = 1;
    h.Draw(3, "9s");
    h.Discard(3, "2m");
    CSeatCommand& winner = h.Give(1, h.tiles.Take(kPinfuHand));
    h.table.Win({1}, 0);
    EXPECT_EQ(winner.ts_fix.dora, withWall ? 0 : 1);
    EXPECT_EQ(winner.ts_fix.ura, withWall ? 1 : 0);
    EXPECT_EQ(winner.ts_pai.size(), 14u);  // the ron tile joined the hand
  }
}

TEST(RefereeTest, WinPointsAreRecordedOnALiveTableAndYakumanAddsToTheBonus) {
  auto counter = [](const CSeatStats& stats, const char* name) { return stats.record[StatisticsIndexOf(name)]; };
  {
    // Ron with a concealed hand, no riichi: honba count, deposits do not.
    HandTable h(0, 1, CTable::kNoViewSeat);
    h.EndFirstGoAround();
    h.referee.gp_rbs = 1;
    h.Draw(3, "9s");
    h.Discard(3, "2m");
    h.Give(1, h.tiles.Take(kPinfuHand));
    h.table.Win({1}, 0);
    const CSeatStats& stats = h.table.stats[1];
    for (const char* name : {"a_daten_total", "a_daten_ron_total", "a_daten_dama_total"})
      EXPECT_EQ(counter(stats, name), 23) << name;
    for (const char* name : {"a_daten_num", "a_daten_ron_num", "a_daten_dama_num"}) EXPECT_EQ(counter(stats, name), 1);
    for (const char* name : {"a_daten_tsumo_num", "a_daten_reach_num", "a_daten_naki_num"})
      EXPECT_EQ(counter(stats, name), 0) << name;
    EXPECT_EQ(stats.up_sys, 0);
  }
  {
    // Self-drawn riichi hand.
    HandTable h(0, 0, CTable::kNoViewSeat);
    h.EndFirstGoAround();
    h.table.hands[2].tp_rlv = 1;
    const TileId win = h.Draw(2, "2m");
    TileVector hand = h.tiles.Take(kPinfuHand);
    hand.push_back(win);
    h.Give(2, hand);
    h.table.Win({2}, 0);
    const CSeatStats& stats = h.table.stats[2];
    const int received = h.table.stats[2].up_dsc;
    EXPECT_EQ(counter(stats, "a_daten_tsumo_total"), received);
    EXPECT_EQ(counter(stats, "a_daten_reach_total"), received);
    EXPECT_EQ(counter(stats, "a_daten_ron_num"), 0);
    EXPECT_EQ(counter(stats, "a_daten_dama_num"), 0);
  }
  {
    // Called three dragons: an open hand and a yakuman, on a table seen
    // from one seat: the bonus moves, the counters do not.
    HandTable h(0, 0, 0);
    h.EndFirstGoAround();
    h.Draw(3, "9s");
    const PaymentCase c{"", 0, 0, 0, 0, Play::kRon, {1}, 3, 3, {}};
    const TileId win = h.Discard(3, "9p");
    GiveWinningHand(h, c, 1, true, win);
    h.table.Win({1}, 0);
    EXPECT_EQ(h.table.stats[1].up_sys, 320);
    EXPECT_EQ(counter(h.table.stats[1], "a_daten_total"), 0);
  }
  {
    HandTable h(0, 0, CTable::kNoViewSeat);
    h.EndFirstGoAround();
    h.Draw(3, "9s");
    const PaymentCase c{"", 0, 0, 0, 0, Play::kRon, {1}, 3, 3, {}};
    GiveWinningHand(h, c, 1, true, h.Discard(3, "9p"));
    h.table.Win({1}, 0);
    EXPECT_EQ(counter(h.table.stats[1], "a_daten_naki_total"), 320);
    EXPECT_EQ(h.table.stats[1].up_sys, 320);
  }
}

TEST(RefereeTest, NagashiIsPaidAsASelfDrawnMangan) {
  HandTable h(0, 1);
  h.EndFirstGoAround();
  h.referee.gp_rbs = 1;
  h.Draw(3, "9s");
  h.Discard(3, "9m");  // the last discard: its seat does not pay alone
  CSeatCommand& command = h.Give(2, h.tiles.Take("1m9m1p9p1s9s1234567z"));
  command.ts_fix.i_ykm = 1;  // left from an earlier yakuman of this seat
  h.table.hands[2].tp_flp = 1;
  h.table.hands[2].tp_ptg = 3;
  const int inPlay = h.PointsInPlay();
  h.table.Win({2}, 1);
  EXPECT_EQ(h.Changes(), (SeatPoints{-41, -21, 93, -21}));
  EXPECT_EQ(h.PointsInPlay(), inPlay);
  const CHandResult& r = command.ts_fix;
  EXPECT_EQ(r.scalias, kScoreIdMangan);
  EXPECT_EQ(r.sp_type, SHAPE_NAGASHI_MANGAN);
  EXPECT_EQ(r.yaku, YakuSet().set(YAKU_NAGASHI_MANGAN));
  EXPECT_EQ(r.i_tsm, 1);
  EXPECT_EQ(r.i_mzn, 0);
  EXPECT_EQ(r.i_ykm, 0);
  EXPECT_EQ(r.i_oya, 0);
  EXPECT_EQ(r.machi, WAIT_UNDEFINED);
  EXPECT_EQ(h.table.stats[2].up_sys, 0);
}

struct TenpaiCase {
  std::array<int, SEAT_COUNT> tenpaiBy;  // 0 noten, 1-3: normal, seven pairs or orphans below 1; -1 no command
  SeatPoints changes;
  uint8_t dealerKeeps;
};

TEST(RefereeTest, ExhaustiveDrawPaysByTenpaiSeatsOfTheCommandObjectsShanten) {
  const TenpaiCase cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}, 0},
      {{0, 0, 2, 0}, {-10, -10, 30, -10}, 0},
      {{1, 0, 0, 3}, {15, -15, -15, 15}, 1},
      {{1, 2, 3, 0}, {10, 10, 10, -30}, 1},
      {{1, 1, 1, 1}, {0, 0, 0, 0}, 1},
      {{1, 2, 1, -1}, {10, 10, 10, -30}, 1},  // a seat without a command object is noten
  };
  for (const TenpaiCase& c : cases) {
    HandTable h(0, 0, CTable::kNoViewSeat);
    for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
      if (c.tenpaiBy[seat] < 0) continue;
      CSeatCommand& command = h.Give(seat, {});
      command.ts_snm = c.tenpaiBy[seat] == 1 ? 0 : 2;
      command.ts_spr = c.tenpaiBy[seat] == 2 ? -1 : 1;
      command.ts_skk = c.tenpaiBy[seat] == 3 ? 0 : CSeatCommand::kUnknownShanten;
    }
    h.referee.gp_rbs = 1;
    h.referee.gp_rbn = 2;
    h.table.ExhaustiveDraw();
    EXPECT_EQ(h.Changes(), c.changes) << ::testing::PrintToString(c.tenpaiBy);
    EXPECT_EQ(h.referee.gp_iren, c.dealerKeeps);
    EXPECT_EQ(h.referee.gp_rbs, 3);
    EXPECT_EQ(h.referee.gp_rbn, 0);
  }
}

TEST(RefereeTest, ExhaustiveDrawSeenFromOneSeatReadsTheHandsAndMelds) {
  HandTable h;
  h.Give(0, h.tiles.Take("123m456p789s2266z"));  // tenpai on 2z or 6z
  TileVector unknown = h.tiles.Take("123m456p789s33z");
  unknown.push_back(NO_TILE);
  h.Give(1, unknown);                         // a tile not known: noten, no failure
  h.Give(2, h.tiles.Take("123m456p78s77z"));  // tenpai with a called meld
  const TileVector pon = h.tiles.Take("555z");
  h.table.hands[2].tp_furo.emplace_back(pon[0], pon[1], pon[2], 1);
  h.Give(3, h.tiles.Take("123m456p789s1111z"));  // waits only on its own fourth 1z
  h.table.ExhaustiveDraw();
  EXPECT_EQ(h.Changes(), (SeatPoints{15, -15, 15, -15}));
  EXPECT_EQ(h.referee.gp_iren, 1);

  // A hand not known at all is noten (an empty vector is no tenpai shape).
  h.table.commands[1]->ts_pai.clear();
  h.table.ExhaustiveDraw();
  EXPECT_EQ(h.Changes(), (SeatPoints{15, -15, 15, -15}));

  // A noten seat that falls to 0 ends the game: the dealer does not keep it.
  h.table.stats[1].up_hsc = 15;
  h.table.ExhaustiveDraw();
  EXPECT_EQ(h.referee.gp_iren, 0);
}

TEST(RefereeTest, DealerKeepsTheLastHandUnlessAloneOnTopOrSomeoneBusts) {
  // The dealer (seat 1, position 1 of 2) wins 29 by ron from seat 3 and ends
  // on 279. A tie with a seat earlier in the seat order keeps the deal; a
  // tie with a later seat, or being first alone, ends the game.
  struct Case {
    const char* name;
    int32_t rp_pl;
    SeatPoints before;
    uint8_t dealerKeeps;
  };
  const Case cases[] = {
      {"alone on top", 2, {250, 250, 250, 250}, 0},
      {"tied with an earlier seat", 2, {279, 250, 221, 250}, 1},
      {"tied with a later seat", 2, {221, 250, 279, 250}, 0},
      {"second", 2, {300, 250, 200, 250}, 1},
      {"on top, not the last hand", 4, {250, 250, 250, 250}, 1},
      {"discarder falls to exactly 0", 4, {250, 250, 250, 29}, 0},
      {"discarder keeps 1", 4, {250, 250, 250, 30}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandTable h(1);
    h.table.rp_pl = c.rp_pl;
    h.EndFirstGoAround();
    for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) h.table.stats[seat].up_hsc = c.before[seat];
    h.Draw(3, "9s");
    h.Discard(3, "2m");
    h.Give(1, h.tiles.Take(kPinfuHand));
    h.table.Win({1}, 0);
    ASSERT_EQ(h.table.stats[1].up_dsc, 29);
    EXPECT_EQ(h.referee.gp_iren, c.dealerKeeps);
  }
}

}  // namespace
}  // namespace rules
