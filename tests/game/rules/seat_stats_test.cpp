/*
 * Tests how CTable drives each seat's CSeatStats through GameStart, HandStart, HandCounted, the
 * win handlers and GameEnd, reading counters by name through StatisticsIndexOf. Counters come in
 * two sets, "a_" and "a2_", and the table's rp_bk picks between them. A table with a view seat
 * still moves working values such as up_hsc but books no counters, while kNoViewSeat books them.
 * TableScript plays scripted deals and calls, and ErrorLogCapture collects trace lines so tests
 * can compare them.
 */
#include "game/rules/seat_stats.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/rules/game_end_progress.h"
#include "game/rules/seat_command.h"
#include "game/rules/statistics_record.h"
#include "game/rules/table.h"
#include "tests/game/rules/table_script.h"
#include "tests/sdk/core/error_log_capture.h"

namespace rules {
namespace {

using tamskGameSDK3rd::testing::ErrorLogCapture;
using testing::PlayToRiichi;
using testing::TableScript;

// Fails the current test if the name is unknown, and returns INT32_MIN so the caller's comparison
// fails as well instead of indexing the record with -1.
int32_t Counter(const CSeatStats& stats, const std::string& name) {
  const int index = StatisticsIndexOf(name);
  EXPECT_GE(index, 0) << name;
  return index < 0 ? INT32_MIN : stats.record[index];
}

// The counters of the set that a game of `roundWinds` selects, and the
// same counter of the other set.
std::string SetName(int roundWinds, const std::string& name) { return (roundWinds <= 1 ? "a_" : "a2_") + name; }
// Swaps sets: 1 round wind gives SetName(2, ...), which is "a2_"; 2 gives SetName(1, ...), which
// is "a_".
std::string OtherSetName(int roundWinds, const std::string& name) { return SetName(roundWinds <= 1 ? 2 : 1, name); }

// The record is pre-filled with 7, so the expected 1 game, 2 hands and 0 in the other set show
// that GameStart clears counters before HandCounted adds to them. up_rtt is taken from rp_lt, 20
// here.
TEST(SeatStatsTest, GamesAndHandsCountIntoTheSetOfTheRoundWinds) {
  for (const int roundWinds : {1, 2}) {
    CTable table;
    // kNoViewSeat marks a live table whose counters are booked.
    table.viewSeat = CTable::kNoViewSeat;
    table.rp_bk = roundWinds;
    table.rp_lt = 20;
    table.stats[2].record.fill(7);  // a previous game's counters
    table.GameStart();
    table.HandCounted();
    table.HandCounted();
    const CSeatStats& stats = table.stats[2];
    EXPECT_EQ(Counter(stats, SetName(roundWinds, "hanchan_total")), 1) << roundWinds;
    EXPECT_EQ(Counter(stats, SetName(roundWinds, "kyoku_total")), 2) << roundWinds;
    EXPECT_EQ(Counter(stats, OtherSetName(roundWinds, "hanchan_total")), 0) << roundWinds;
    EXPECT_EQ(stats.up_hsc, CSeatStats::kStartingScore);
    EXPECT_EQ(stats.up_rtt, 20);
  }
  // Seen from one seat, the working values move and the counters stay.
  CTable seen;
  // A default CTable books no counters, yet GameStart must still reset this score of 1 to the
  // starting score.
  seen.stats[0].up_hsc = 1;
  seen.GameStart();
  seen.HandCounted();
  EXPECT_EQ(seen.stats[0].up_hsc, CSeatStats::kStartingScore);
  EXPECT_EQ(Counter(seen.stats[0], "a_hanchan_total"), 0);
  EXPECT_EQ(Counter(seen.stats[0], "a_kyoku_total"), 0);
}

// With seat order {2, 3, 0, 1}, seat 1 gets i2r and r2i as inverse maps (i2r[0] = 3 and r2i[3] =
// 0). Its next, opposite and previous seats are 2, 3 and 0.
TEST(SeatStatsTest, HandStartGivesEachSeatsRelativePositions) {
  TableScript s({2, 3, 0, 1});
  const CSeatStats& stats = s.table.stats[1];
  EXPECT_EQ(stats.up_oyj, 3);
  EXPECT_EQ(stats.up_i2r, (std::array<int32_t, SEAT_COUNT>{3, 0, 1, 2}));
  EXPECT_EQ(stats.up_r2i, (std::array<int32_t, SEAT_COUNT>{1, 2, 3, 0}));
  EXPECT_EQ(stats.up_nxt, 2);
  EXPECT_EQ(stats.up_toi, 3);
  EXPECT_EQ(stats.up_prv, 0);
}

// Seat 1's chi on the riichi tile adds its second turn and its second call, after the earlier pon.
// HandCounted then resets the turn count to 0.
TEST(SeatStatsTest, TurnsCountOwnDrawsAndCalls) {
  TableScript s;
  const TileId riichiTile = PlayToRiichi(s);
  EXPECT_EQ(s.table.stats[0].up_jun, 2) << "the 14-tile deal and one draw";
  EXPECT_EQ(s.table.stats[1].up_jun, 1) << "a pon";
  s.Chi(1, riichiTile, "46s");
  EXPECT_EQ(s.table.stats[1].up_jun, 2);
  EXPECT_EQ(Counter(s.table.stats[1], "a_naki_total"), 2);
  EXPECT_EQ(Counter(s.table.stats[0], "a_mouda_total"), 2);
  s.table.HandCounted();
  EXPECT_EQ(s.table.stats[1].up_jun, 0);
}

// The deposit of a riichi leaves the score once, at the first draw or call
// after the riichi tile, whoever makes it.
TEST(SeatStatsTest, RiichiDepositIsTakenOnceAtTheNextDrawOrCall) {
  // Each entry is the first play after seat 0's riichi tile: seat 1's own draw, or one of seat 1's
  // calls on that tile.
  const std::pair<const char*, std::function<void(TableScript&, TileId)>> nextPlays[] = {
      {"draw", [](TableScript& s, TileId) { s.DrawDiscard(1, "3z"); }},
      {"pon", [](TableScript& s, TileId riichiTile) { s.Pon(1, riichiTile, "55s"); }},
      {"chi", [](TableScript& s, TileId riichiTile) { s.Chi(1, riichiTile, "46s"); }},
      {"open kan", [](TableScript& s, TileId riichiTile) { s.Minkan(1, riichiTile, "555s"); }},
  };
  // A table seen from seat 0 still moves the score from 250 to 240, but a_reach_total stays 0.
  for (const bool live : {true, false}) {
    for (const auto& [name, play] : nextPlays) {
      TableScript s;
      if (!live) s.table.viewSeat = 0;
      const TileId riichiTile = PlayToRiichi(s);
      // Declaring riichi alone leaves the score at 250. The deposit has not been taken yet.
      EXPECT_EQ(s.table.stats[0].up_hsc, 250) << name << " live " << live;
      play(s, riichiTile);
      s.DrawDiscard(2, "3z");
      s.DrawDiscard(3, "4z");
      s.DrawDiscard(0, "8s");
      for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
        // After a full go-around only seat 0 is down by 10, so later draws never take the deposit
        // a second time.
        EXPECT_EQ(s.table.stats[seat].up_hsc, seat == 0 ? 240 : 250) << name << " seat " << seat;
      }
      EXPECT_EQ(Counter(s.table.stats[0], "a_reach_total"), live ? 1 : 0) << name;
    }
  }
}

// Seats 0 and 1 win on seat 2's discard; only the first winner books the
// win from its command object's result, and only the discarder the deal-in.
class WinBookingTest : public ::testing::Test {
 protected:
  // Builds a ron on seat 2's discard: gp_itmo 0, seat 0 in riichi on turn 9, and a result of 5 han
  // with 2 + 1 + 1 = 4 dora.
  WinBookingTest() {
    s.table.referee.lastDiscarder = 2;
    s.table.referee.gp_itmo = 0;  // a ron
    s.table.referee.lastTile = MakeTileId(1, 16);  // 8p
    s.table.hands[0].tp_rlv = 1;
    s.table.stats[0].up_jun = 9;
    result.han = 5;
    result.dora = 2;
    result.ura = 1;
    result.aka = 1;
    for (int yaku : {YAKU_RIICHI, YAKU_HAITEI, YAKU_HOUTEI, YAKU_DOUBLE_EAST, YAKU_WHITE, YAKU_PINFU}) {
      result.yaku.set(yaku);
    }
  }

  // Every seat's OnWin gets the same winners list, so each handler has to decide from its own seat
  // whether it books anything.
  void Win(const std::vector<SeatIndex>& winners) {
    // The handlers themselves: a broadcast would let the referee evaluate
    // the (empty) hands first.
    for (CSeatStats& stats : s.table.stats) stats.OnWin(winners, 0);
  }

  TableScript s;
  // A reference into seat 0's command object, so the fixture and each test change exactly what
  // OnWin reads.
  CHandResult& result = s.table.commands[0]->ts_fix;
};

// Expected numbers: dora 2 + ura 1 + aka 1 = 4. Fanpai is 2 for the double east plus 1 for white,
// so 3.
TEST_F(WinBookingTest, FirstWinnerBooksTheResultAndTheDiscarderTheDealIn) {
  const std::vector<SeatIndex> winners = {0, 1};
  // Seat 1 gets the same result, so its empty booking comes from its second place in winners, not
  // from an empty result.
  s.table.commands[1]->ts_fix = result;
  Win(winners);
  const CSeatStats& winner = s.table.stats[0];
  EXPECT_EQ(Counter(winner, "a_agari_total"), 1);
  EXPECT_EQ(Counter(winner, "a_han_total"), 5);
  EXPECT_EQ(Counter(winner, "a_agarijun_total"), 9);
  EXPECT_EQ(Counter(winner, "a_dora_total"), 4);
  EXPECT_EQ(Counter(winner, "a_dora_r_total"), 4);
  EXPECT_EQ(Counter(winner, "c_reach_total"), 1);
  EXPECT_EQ(Counter(winner, "c_haitei_total"), 1) << "last-tile draw and discard share one counter";
  EXPECT_EQ(Counter(winner, "c_pinfu_total"), 1);
  EXPECT_EQ(Counter(winner, "c_fanpai_total"), 3) << "a double wind counts twice";
  EXPECT_EQ(Counter(winner, "c_tanyao_total"), 0);
  EXPECT_EQ(Counter(winner, "a_dora_ron_total"), 0) << "8p is no dora tile";
  EXPECT_EQ(Counter(winner, "a_uchikomi_total"), 0);
  EXPECT_EQ(Counter(s.table.stats[2], "a_uchikomi_total"), 1);

  // Every seat already holds a_hanchan_total 1 from the scripted game, so that entry is the
  // baseline.
  StatisticsRecord nothing{};
  nothing[StatisticsIndexOf("a_hanchan_total")] = 1;
  EXPECT_EQ(s.table.stats[1].record, nothing) << "the second winner books nothing";
  EXPECT_EQ(s.table.stats[3].record, nothing);
  nothing[StatisticsIndexOf("a_uchikomi_total")] = 1;
  EXPECT_EQ(s.table.stats[2].record, nothing);
}

// With gp_itmo 1, the discarder books no deal-in. Kind 16, the winning tile's kind, is set in seat
// 0's tp_fln, and that adds a_frtn_tsumo.
TEST_F(WinBookingTest, SelfDrawBooksNoDealInAndCountsADiscardedWinningKind) {
  s.table.referee.gp_itmo = 1;
  result.i_tsm = 1;
  s.table.hands[0].tp_fln.Set(16);
  Win({0});
  EXPECT_EQ(Counter(s.table.stats[2], "a_uchikomi_total"), 0);
  EXPECT_EQ(Counter(s.table.stats[0], "a_frtn_tsumo"), 1);
}

// 26 han divided by 13 gives 2 yakuman, in both the a_ and the c_ counter.
TEST_F(WinBookingTest, YakumanCountsPerThirteenHan) {
  result.i_ykm = 1;
  result.han = 26;
  Win({0});
  EXPECT_EQ(Counter(s.table.stats[0], "a_yakuman_total"), 2);
  EXPECT_EQ(Counter(s.table.stats[0], "c_yakuman_total"), 2);
}

// With seat 0's command object gone, nothing is booked at all, not even seat 1's win or seat 2's
// deal-in.
TEST_F(WinBookingTest, NothingIsBookedWithoutTheWinnersCommandObject) {
  s.table.DeleteSeatCommand(0);
  Win({0, 1});
  EXPECT_EQ(Counter(s.table.stats[0], "a_agari_total"), 0);
  EXPECT_EQ(Counter(s.table.stats[2], "a_uchikomi_total"), 0);
}

// A red five, or a kind that one of the revealed indicators points at, is
// a dora winning tile; the trace lines go to the error log.
TEST(SeatStatsTest, DoraWinningTileIsCountedAndTracedToTheErrorLog) {
  // kans is written to yp_ckan, and lines are the trace lines the case expects in the error log.
  struct Case {
    const char* name;
    TileId winningTile;
    bool selfDraw;
    bool riichi;
    int kans;
    std::vector<std::string> lines;
  };
  // Copy 0 of kind 13, which the test names a red five. eight is copy 1 of kind 16.
  const TileId redFive = MakeTileId(0, 13);
  const TileId eight = MakeTileId(1, 16);
  const Case cases[] = {
      {"red five ron in riichi", redFive, false, true, 0, {"どらロン", "リーチどらロン"}},
      {"red five tsumo", redFive, true, false, 0, {"どらツモ"}},
      {"indicator not yet revealed", eight, false, true, 0, {}},
      {"indicator revealed by a kan", eight, true, true, 1, {"どらツモ", "リーチどらツモ"}},
  };
  for (const Case& c : cases) {
    TableScript t;
    t.table.referee.gp_itmo = c.selfDraw;
    t.table.hands[0].tp_rlv = c.riichi;
    t.table.referee.lastTile = c.winningTile;
    // With yp_ckan 0 only the first indicator, north, counts. One kan also reveals 7p, which makes
    // kind 16 a dora winning tile.
    t.table.roundInfo.yp_dora = {MakeTileId(0, 30), MakeTileId(0, 15)};  // north, 7p
    t.table.roundInfo.yp_ckan = c.kans;
    ErrorLogCapture capture;
    for (CSeatStats& stats : t.table.stats) stats.OnWin({0}, 0);
    EXPECT_EQ(capture.lines(), c.lines) << c.name;
    // A dora is booked exactly when a line was traced. The riichi counter also needs tp_rlv.
    const int dora = c.lines.empty() ? 0 : 1;
    const std::string how = c.selfDraw ? "tsumo" : "ron";
    EXPECT_EQ(Counter(t.table.stats[0], "a_dora_" + how + "_total"), dora) << c.name;
    EXPECT_EQ(Counter(t.table.stats[0], "a_dora_r_" + how + "_total"), c.riichi ? dora : 0) << c.name;
  }
}

// Seat 0 (riichi, waiting on 5p) and seat 1 (waiting on 5p) win on seat 2's
// red five, or seat 0 draws its 5p. Besides the referee's own point-gain
// counters, only the first winner books the win and only the discarder of a
// ron the deal-in.
TEST(SeatStatsTest, ScriptedWinBooksTheFirstWinnerAndTheDiscarderOfARon) {
  // Counters whose key starts with a_daten are left out of the comparison, because the referee
  // books them itself.
  const auto isPointGain = [](int index) { return std::string(StatisticsKeyTable[index]).starts_with("a_daten"); };
  for (const bool selfDraw : {false, true}) {
    TableScript s;
    s.DealAll({"123456789m 11z 46p 9s", "234s 678s 567m 88p 46p", "0p 123p 789p 1s 23456z", "123456789s 5677z"});
    s.Reach(0);
    s.Discard(0, "9s");
    s.DrawDiscard(1, "1p");
    s.Draw(2, "2p");
    std::vector<SeatIndex> winners = {0, 1};
    if (selfDraw) {
      s.Discard(2, "2p");
      s.DrawDiscard(3, "3p");
      s.Draw(0, "5p");
      winners = {0};
    } else {
      s.Discard(2, "0p");
    }
    // The records are snapshotted so that only the changes made by Win are compared.
    std::array<StatisticsRecord, SEAT_COUNT> before;
    for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) before[seat] = s.table.stats[seat].record;
    ErrorLogCapture capture;
    // Calls the table's Win rather than the handlers, so the referee evaluates the hands before
    // booking.
    s.table.Win(winners, 0);

    const std::string how = selfDraw ? "self-draw" : "ron";
    const CSeatStats& winner = s.table.stats[0];
    const CHandResult& result = s.table.commands[0]->ts_fix;
    EXPECT_EQ(winner.up_hsc, 240) << "the deposit left at seat 1's draw";
    EXPECT_EQ(Counter(winner, "a_agari_total"), 1) << how;
    // The dealer discarded straight from its deal, so a ron comes on turn 1. The self-draw adds
    // one more draw, making turn 2.
    EXPECT_EQ(Counter(winner, "a_agarijun_total"), selfDraw ? 2 : 1) << how;
    EXPECT_EQ(Counter(winner, "a_han_total"), result.han) << how;
    EXPECT_EQ(Counter(winner, "c_reach_total"), result.yaku.test(YAKU_RIICHI) ? 1 : 0) << how;
    EXPECT_EQ(Counter(winner, "a_dora_r_total"), result.dora + result.ura + result.aka) << how;
    // Only the red five is a dora winning tile: there is no wall to show
    // indicators.
    EXPECT_EQ(Counter(winner, "a_dora_r_ron_total"), selfDraw ? 0 : 1) << how;
    // A self-draw of 5p is no red five, and no indicator is shown, so nothing is traced.
    const std::vector<std::string> traced =
        selfDraw ? std::vector<std::string>{} : std::vector<std::string>{"どらロン", "リーチどらロン"};
    EXPECT_EQ(capture.lines(), traced) << how;
    // The other seats' records stay as they were, except that seat 2 gains a deal-in on a ron.
    for (SeatIndex seat = 1; seat < SEAT_COUNT; ++seat) {
      StatisticsRecord expected = before[seat];
      if (seat == 2 && !selfDraw) ++expected[StatisticsIndexOf("a_uchikomi_total")];
      for (int index = 0; index < STATISTICS_KEY_COUNT; ++index) {
        if (isPointGain(index)) continue;
        EXPECT_EQ(s.table.stats[seat].record[index], expected[index])
            << how << " seat " << seat << " " << StatisticsKeyTable[index];
      }
    }
  }
}

// Each seat's rank, rank before the last hand, rating points and streaks
// before the game end, and what the game end makes of them.
struct SeatAtGameEnd {
  // rank and rankBefore are 0-based. hataFirstSet and hataSecondSet are the up_hata values
  // expected after GameEnd for each set. nowChain is the expected now_chain counter.
  int rank, rankBefore, hata;
  WinLoseStreaks before;
  int hataFirstSet, hataSecondSet;
  WinLoseStreaks after;
  int nowChain;
  bool comeback, firstDealerTop, lastDealerTop;
};

// The ternary picks which field is assigned: the "2" fields for the second set, the plain ones for
// the first.
void SetStreaks(CSeatStats& stats, bool secondSet, const WinLoseStreaks& streaks) {
  (secondSet ? stats.up_wsq2 : stats.up_wseq) = streaks.win;
  (secondSet ? stats.up_lsq2 : stats.up_lseq) = streaks.lose;
  (secondSet ? stats.up_mwsq2 : stats.up_mwseq) = streaks.bestWin;
  (secondSet ? stats.up_mlsq2 : stats.up_mlseq) = streaks.worstLose;
}

// In these rows, first place extends a win streak (2 to 3, best 3, now_chain 3) and fourth place
// extends a lose streak (1 to 2, now_chain -2). Second and third place clear both streaks but keep
// the bests. For ranks 0-2, hata moves by +3, +1 and -2 in the first set and by +6, +2 and -4 in
// the second, and never goes below 0 (1 becomes 0). A rise from rank 1 before the last hand to
// rank 0 counts as a comeback.
TEST(SeatStatsTest, GameEndMovesRatingStreaksAndRankCounters) {
  const SeatAtGameEnd games[][SEAT_COUNT] = {
      {
          {0, 1, 5, {2, 0, 2, 3}, 8, 11, {3, 0, 3, 3}, 3, true, true, false},
          {1, 1, 0, {4, 0, 6, 0}, 1, 2, {0, 0, 6, 0}, 0, false, false, false},
          {2, 2, 1, {0, 2, 0, 5}, 0, 0, {0, 0, 0, 5}, 0, false, false, false},
          {3, 3, 2, {0, 1, 0, 1}, 0, 0, {0, 2, 0, 2}, -2, false, false, false},
      },
      {
          {3, 0, 3, {1, 0, 1, 0}, 0, 0, {0, 1, 1, 1}, -1, false, false, false},
          {2, 2, 10, {0, 0, 0, 0}, 8, 6, {0, 0, 0, 0}, 0, false, false, false},
          {1, 1, 10, {0, 0, 0, 0}, 11, 12, {0, 0, 0, 0}, 0, false, false, false},
          {0, 0, 0, {0, 3, 0, 3}, 3, 6, {1, 0, 1, 3}, 1, false, false, true},
      },
  };
  // Indexed by the 0-based rank, so rank 0 books rank1_total.
  const char* const rankNames[] = {"rank1_total", "rank2_total", "rank3_total", "rank4_total"};
  for (const int roundWinds : {1, 2}) {
    const bool secondSet = roundWinds > 1;
    for (const auto& game : games) {
      CTable table;
      table.viewSeat = CTable::kNoViewSeat;
      table.rp_bk = roundWinds;
      table.GameStart();
      for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
        CSeatStats& stats = table.stats[seat];
        stats.up_rnk = game[seat].rank;
        stats.up_brnk = game[seat].rankBefore;
        stats.up_hata = game[seat].hata;
        SetStreaks(stats, secondSet, game[seat].before);
      }
      table.GameEnd();
      for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
        const SeatAtGameEnd& want = game[seat];
        const CSeatStats& stats = table.stats[seat];
        const std::string where = "seat " + std::to_string(seat) + " winds " + std::to_string(roundWinds);
        EXPECT_EQ(stats.up_hata, secondSet ? want.hataSecondSet : want.hataFirstSet) << where;
        // The total counter mirrors the new up_hata.
        EXPECT_EQ(Counter(stats, "a_hata_total"), stats.up_hata) << where;
        const WinLoseStreaks after =
            secondSet ? WinLoseStreaks{stats.up_wsq2, stats.up_lsq2, stats.up_mwsq2, stats.up_mlsq2}
                      : WinLoseStreaks{stats.up_wseq, stats.up_lseq, stats.up_mwseq, stats.up_mlseq};
        EXPECT_EQ(after.win, want.after.win) << where;
        EXPECT_EQ(after.lose, want.after.lose) << where;
        EXPECT_EQ(after.bestWin, want.after.bestWin) << where;
        EXPECT_EQ(after.worstLose, want.after.worstLose) << where;
        EXPECT_EQ(Counter(stats, SetName(roundWinds, "max_chain_win")), want.after.bestWin) << where;
        EXPECT_EQ(Counter(stats, SetName(roundWinds, "max_chain_lose")), want.after.worstLose) << where;
        EXPECT_EQ(Counter(stats, SetName(roundWinds, "now_chain")), want.nowChain) << where;
        EXPECT_EQ(Counter(stats, OtherSetName(roundWinds, "now_chain")), 0) << where;
        EXPECT_EQ(Counter(stats, SetName(roundWinds, rankNames[want.rank])), 1) << where;
        EXPECT_EQ(Counter(stats, OtherSetName(roundWinds, rankNames[want.rank])), 0) << where;
        EXPECT_EQ(Counter(stats, SetName(roundWinds, "last_makuri_total")), want.comeback) << where;
        EXPECT_EQ(Counter(stats, SetName(roundWinds, "first_oya_top_total")), want.firstDealerTop) << where;
        EXPECT_EQ(Counter(stats, SetName(roundWinds, "last_oya_top_total")), want.lastDealerTop) << where;
      }
    }
  }
}

// Seat 1's gain shows up in both up_aexp and up_nexp. The cases fit a scale by the four levels'
// sum over 100: 50 * 4 / 100 = 2, and 50 * 100 / 100 = 50. The second set doubles the gain, from 2
// to 4.
TEST(SeatStatsTest, GameEndExperienceScalesWithTheFourLevels) {
  struct Case {
    int roundWinds;
    std::array<int32_t, SEAT_COUNT> levels;
    int rank, score, bonus, thinkTime;
    int gained;
  };
  const Case cases[] = {
      // Second place at 300: 10 + 10 + 30 = 50; four level-1 seats make it 2.
      {1, {1, 1, 1, 1}, 1, 300, 0, 15, 2},
      {2, {1, 1, 1, 1}, 1, 300, 0, 15, 4},
      // L = 100 keeps the 50; a think time of 15 adds 50 * 15 / 128.
      {1, {1, 97, 1, 1}, 1, 300, 0, 15, 55},
      // Fourth place earns nothing, and still at least 1.
      {1, {1, 1, 1, 1}, 3, 0, 0, 15, 1},
      // First place: 30 + 32 * 5 / 16 + 10 for the new streak + 10 + 25.
      {1, {25, 25, 25, 25}, 0, 250, 32, 0, 85},
  };
  for (const Case& c : cases) {
    CTable table;
    table.viewSeat = CTable::kNoViewSeat;
    table.rp_bk = c.roundWinds;
    table.GameStart();
    for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) table.stats[seat].up_lvl = c.levels[seat];
    CSeatStats& stats = table.stats[1];
    stats.up_rnk = c.rank;
    stats.up_hsc = c.score;
    stats.up_sys = c.bonus;
    stats.up_rtt = c.thinkTime;
    table.GameEnd();
    EXPECT_EQ(stats.up_aexp, c.gained) << "score " << c.score << " levels " << c.levels[1];
    EXPECT_EQ(stats.up_nexp, c.gained) << "no case reaches the next level";
    EXPECT_EQ(stats.up_nlvl, c.levels[1]);
  }
}

// 13 + 2 = 15 crosses one level and leaves 1. The need for level 2 reads 28. up_lvl and up_exp
// stay untouched and only the "n" fields move.
TEST(SeatStatsTest, GameEndLevelLoopCarriesExperienceAndIsBounded) {
  CTable table;
  table.viewSeat = CTable::kNoViewSeat;
  table.GameStart();
  CSeatStats& stats = table.stats[1];
  stats.up_rnk = 1;
  stats.up_hsc = 300;  // gains 2 at four level-1 seats
  stats.up_exp = 13;
  table.GameEnd();
  EXPECT_EQ(stats.up_nlvl, 2);
  EXPECT_EQ(stats.up_nexp, 1);
  EXPECT_EQ(stats.up_bexp, 28);
  EXPECT_EQ(stats.up_lvl, 1) << "the level itself is left to the caller";
  EXPECT_EQ(stats.up_exp, 13);
  EXPECT_EQ(Counter(stats, "a_level"), 2);
  EXPECT_EQ(Counter(stats, "a_exp_total"), 1);

  // A level loaded from outside neither overflows nor loops for ever.
  CTable loaded;
  loaded.viewSeat = CTable::kNoViewSeat;
  loaded.GameStart();
  // INT32_MAX levels and experience must still give a positive level and need, and a remainder in
  // the range [0, bexp).
  for (CSeatStats& seat : loaded.stats) seat.up_lvl = INT32_MAX;
  loaded.stats[0].up_exp = INT32_MAX;
  loaded.GameEnd();
  EXPECT_GT(loaded.stats[0].up_nlvl, 0);
  EXPECT_GT(loaded.stats[0].up_bexp, 0);
  EXPECT_GE(loaded.stats[0].up_nexp, 0);
  EXPECT_LT(loaded.stats[0].up_nexp, loaded.stats[0].up_bexp);
}

// abscore is |180 - 250| = 70. Think time is rp_lt minus up_rtt, 30 - 12 = 18. Discard time comes
// from the command object's ts_dsm, 44 here.
TEST(SeatStatsTest, GameEndBooksScoreAndTimes) {
  TableScript s;
  s.table.rp_lt = 30;
  CSeatStats& stats = s.table.stats[2];
  stats.up_hsc = 180;
  stats.up_rtt = 12;
  s.table.commands[2]->ts_dsm = 44;
  stats.up_rnk = 2;
  s.table.GameEnd();
  EXPECT_EQ(Counter(stats, "a_abscore_total"), 70);
  EXPECT_EQ(Counter(stats, "a_abscore_num"), 1);
  EXPECT_EQ(Counter(stats, "a_score_total"), 180);
  EXPECT_EQ(Counter(stats, "a_think_time_total"), 18);
  EXPECT_EQ(Counter(stats, "a_dahai_time_total"), 44);
}

}  // namespace
}  // namespace rules
