// Hands played event by event through the table from a wall arranged tile by
// tile, checking what every part of the table shows along the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "game/rules/command_judge.h"
#include "game/rules/seat_command.h"
#include "tests/game/rules/hand_notation.h"
#include "tests/game/rules/table_driver.h"

namespace rules::testing {
namespace {

TileVector TileKinds(std::string_view text) {
  TileVector kinds;
  for (TileId tile : Hand(text)) kinds.push_back(KindOf(tile));
  return kinds;
}

// The tiles of one hand by kind: the deal by deal position (dealer first),
// the live tiles in the order they are drawn, and the dead wall. Every other
// place gets the kinds left over.
struct WallScript {
  std::array<std::string_view, SEAT_COUNT> deal;
  std::string_view draws;
  std::string_view dora;
  std::string_view ura;
  std::string_view replacements;
};

CTableDriver::WallSetup Arrange(const WallScript& script) {
  return [script](CWall& wall, const CWallPosition& wallBreak) {
    wall.SetAllUnknown();
    for (int position = 0; position < SEAT_COUNT; ++position) {
      ASSERT_TRUE(wall.PlaceSeatTiles(wallBreak, TileKinds(script.deal[position]), position));
    }
    const TileVector draws = TileKinds(script.draws);
    for (size_t i = 0; i < draws.size(); ++i) {
      wall.tiles[wallBreak.IndexAt(CWall::kDealtTiles + static_cast<int>(i))] = draws[i];
    }
    wall.PlaceDeadWall(wallBreak, TileKinds(script.dora), TileKinds(script.ura), TileKinds(script.replacements));
    ASSERT_TRUE(wall.FillUnknown()) << "the script holds more than four of a kind";
  };
}

class ScriptedHandTest : public ::testing::Test {
 protected:
  ScriptedHandTest() : driver_(table_, 7) { driver_.StartGame(); }

  // The first tile of the kind in the seat's hand.
  TileId Held(SeatIndex seat, std::string_view tile) {
    const TileVector& hand = table_.commands[seat]->ts_pai;
    const auto at = std::find_if(hand.begin(), hand.end(), [&](TileId t) { return KindOf(t) == Kind(tile); });
    EXPECT_NE(at, hand.end()) << "seat " << seat << " holds no " << tile;
    return at == hand.end() ? NO_TILE : *at;
  }
  uint32_t Flags(SeatIndex seat) const { return table_.commands[seat]->ts_cbt; }
  int Stat(SeatIndex seat, const char* name) const { return table_.stats[seat].record.at(StatisticsIndexOf(name)); }
  TileVector HandKinds(SeatIndex seat) const {
    TileVector kinds;
    for (TileId tile : table_.commands[seat]->ts_pai) kinds.push_back(KindOf(tile));
    std::sort(kinds.begin(), kinds.end());
    return kinds;
  }
  static TileVector SortedKinds(std::string_view text) {
    TileVector kinds = TileKinds(text);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
  }
  void DrawAndDiscard(SeatIndex seat, std::string_view drawn, std::string_view discarded) {
    EXPECT_EQ(KindOf(driver_.Draw(seat)), Kind(drawn)) << "seat " << seat;
    driver_.Discard(seat, Held(seat, discarded));
  }
  std::array<int32_t, SEAT_COUNT> Changes() const {
    std::array<int32_t, SEAT_COUNT> changes{};
    for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) changes[seat] = table_.stats[seat].up_dsc;
    return changes;
  }
  std::array<int32_t, SEAT_COUNT> Scores() const {
    std::array<int32_t, SEAT_COUNT> scores{};
    for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) scores[seat] = table_.stats[seat].up_hsc;
    return scores;
  }

  CTable table_;
  CTableDriver driver_;
};

// Seat 0 deals. Seat 3 pons seat 1's white dragon, seat 2 declares riichi,
// seat 0 kongs its fourth 6p concealed and draws the replacement tile, then
// throws 4s; seat 1 chis it and throws 3p without having drawn, and seats 2
// (riichi, closed 2-4p wait) and 3 (white dragon, single 3p wait) both ron.
TEST_F(ScriptedHandTest, CallsKanRiichiAndRonByTwoSeats) {
  const WallScript script{{"39m6668p124s13467z", "499m113p23s22567z", "123789m24p78999s", "678m13789p678s55z"},
                          "9p2z8m1z4m6p",
                          "23z",
                          "61z",
                          "7z"};
  driver_.StartHand(Arrange(script));
  const CWall& wall = *table_.wall;

  EXPECT_EQ(table_.referee.gp_oya, 0);
  EXPECT_EQ(HandKinds(0), SortedKinds(script.deal[0]));
  EXPECT_EQ(HandKinds(2), SortedKinds(script.deal[2]));
  EXPECT_EQ(table_.hands[0].tp_psz, 14);
  EXPECT_EQ(table_.hands[3].tp_psz, 13);
  EXPECT_EQ(table_.roundInfo.yp_crest, 69);
  ASSERT_EQ(table_.roundInfo.yp_dora.size(), 1u);
  EXPECT_EQ(KindOf(table_.roundInfo.yp_dora[0]), Kind("2z"));
  EXPECT_EQ(table_.stats[0].up_jun, 1);

  driver_.Discard(0, Held(0, "1z"));
  DrawAndDiscard(1, "9p", "5z");
  EXPECT_TRUE(Flags(3) & FLAG_PON);
  EXPECT_FALSE(Flags(2) & FLAG_PON);

  // Seat 3 pons the white dragon from the seat opposite.
  driver_.Pon(3);
  const CSeatHand& hand3 = table_.hands[3];
  ASSERT_EQ(hand3.tp_furo.size(), 1u);
  EXPECT_EQ(hand3.tp_furo[0].typ, KOUTSU);
  EXPECT_EQ(hand3.tp_furo[0].min, Kind("5z"));
  EXPECT_EQ(hand3.tp_furo[0].frm, FROM_OPPOSITE_SEAT);
  EXPECT_EQ(hand3.tp_psz, 11);
  EXPECT_EQ(hand3.tp_mzn, 0);
  EXPECT_EQ(table_.rivers[1].kp_p1.size(), 1u);
  EXPECT_EQ(table_.rivers[1].kp_f1, std::vector<int32_t>{CRiver::kCalled});
  EXPECT_TRUE(table_.rivers[1].kp_p2.empty());
  EXPECT_EQ(table_.referee.gp_ifst, 0);

  driver_.Discard(3, Held(3, "1p"));
  DrawAndDiscard(0, "2z", "2z");
  DrawAndDiscard(1, "8m", "8m");

  // Riichi after the first go-around was broken by the pon: a plain riichi.
  EXPECT_EQ(KindOf(driver_.Draw(2)), Kind("1z"));
  driver_.Riichi(2, Held(2, "1z"));
  EXPECT_EQ(table_.hands[2].tp_rlv, 1);
  EXPECT_EQ(table_.hands[2].tp_rps, 0);
  EXPECT_EQ(table_.stats[2].up_hsc, 250) << "the deposit is placed at the next draw";
  EXPECT_EQ(table_.referee.gp_rbn, 0);

  DrawAndDiscard(3, "4m", "4m");
  EXPECT_EQ(table_.stats[2].up_hsc, 240);
  EXPECT_EQ(table_.referee.gp_rbn, 1);
  EXPECT_EQ(Stat(2, "a_reach_total"), 1);
  EXPECT_EQ(table_.hands[2].tp_iip, 1);

  // The fourth 6p: a concealed kan, the next indicator, the replacement tile.
  EXPECT_EQ(KindOf(driver_.Draw(0)), Kind("6p"));
  EXPECT_TRUE(Flags(0) & FLAG_KAN);
  driver_.Ankan(0, Kind("6p"));
  ASSERT_EQ(table_.hands[0].tp_furo.size(), 1u);
  EXPECT_TRUE(IsConcealedKan(table_.hands[0].tp_furo[0]));
  EXPECT_EQ(table_.hands[0].tp_mzn, 1);
  EXPECT_EQ(table_.hands[2].tp_iip, 0) << "another seat's kan ends the ippatsu chance";
  EXPECT_EQ(table_.roundInfo.yp_ckan, 1);
  ASSERT_EQ(table_.roundInfo.yp_dora.size(), 2u);
  EXPECT_EQ(table_.roundInfo.yp_dora[1], wall.doraIndicators[1]);
  EXPECT_EQ(KindOf(table_.roundInfo.yp_dora[1]), Kind("3z"));
  const TileId replacement = driver_.Draw(0);
  EXPECT_EQ(replacement, wall.replacementTiles[0]);
  EXPECT_EQ(KindOf(replacement), Kind("7z"));
  EXPECT_EQ(table_.events.back(), (GameEvent{GAME_EVENT_KAN_DRAW, 0, replacement, NO_TILE}));
  EXPECT_EQ(table_.roundInfo.yp_rin, 1);
  EXPECT_EQ(table_.roundInfo.yp_crest, 69 - 7);
  EXPECT_EQ(table_.hands[0].tp_psz, 11);

  driver_.Discard(0, Held(0, "4s"));
  EXPECT_TRUE(Flags(1) & FLAG_CHI);
  EXPECT_FALSE(Flags(3) & FLAG_CHI) << "only the next seat may chi";

  // Seat 1 chis 2-3-4s and throws 3p without drawing.
  driver_.Chi(1, Kind("2s"));
  ASSERT_EQ(table_.hands[1].tp_furo.size(), 1u);
  EXPECT_EQ(table_.hands[1].tp_furo[0].typ, SHUNTSU);
  EXPECT_EQ(table_.hands[1].tp_furo[0].frm, FROM_PREVIOUS_SEAT);
  EXPECT_EQ(table_.rivers[0].kp_f1.back(), CRiver::kCalled);
  EXPECT_EQ(table_.rivers[0].kp_p2.size(), 2u);
  EXPECT_TRUE(table_.commands[1]->ts_noc.Contains(Kind("4s")));
  EXPECT_TRUE(table_.commands[1]->ts_noc.Contains(Kind("1s")));
  driver_.Discard(1, Held(1, "3p"));
  EXPECT_EQ(table_.referee.gp_lp, 0) << "seat 0 drew last";
  EXPECT_EQ(table_.referee.lastDiscarder, 1);
  EXPECT_TRUE(Flags(2) & FLAG_RON);
  EXPECT_TRUE(Flags(3) & FLAG_RON);
  EXPECT_FALSE(Flags(0) & FLAG_RON);

  // Nearest to the discarder first: seat 2 takes the deposit.
  driver_.Win({2, 3});
  const CHandResult& riichiWin = table_.commands[2]->ts_fix;
  EXPECT_EQ(riichiWin.han, 1);
  EXPECT_EQ(riichiWin.fu, 32);
  EXPECT_TRUE(riichiWin.yaku.test(YAKU_RIICHI));
  EXPECT_FALSE(riichiWin.yaku.test(YAKU_IPPATSU));
  EXPECT_EQ(riichiWin.ura, 0);
  const CHandResult& dragonWin = table_.commands[3]->ts_fix;
  EXPECT_EQ(dragonWin.han, 1);
  EXPECT_EQ(dragonWin.fu, 26);
  EXPECT_TRUE(dragonWin.yaku.test(YAKU_WHITE));
  // 1 han 40 fu is 1,300 and 1 han 30 fu 1,000; the discarder pays both.
  EXPECT_EQ(Changes(), (std::array<int32_t, SEAT_COUNT>{0, -23, 13 + 10, 10}));
  EXPECT_EQ(table_.referee.gp_rbn, 0);
  EXPECT_EQ(table_.referee.gp_rbs, 0);

  // Statistics: only the first winner books the win; the discarder, not the
  // seat that drew last, books the deal-in.
  EXPECT_EQ(Stat(2, "a_agari_total"), 1);
  EXPECT_EQ(Stat(2, "a_han_total"), 1);
  EXPECT_EQ(Stat(2, "c_reach_total"), 1);
  EXPECT_EQ(Stat(2, "a_agarijun_total"), 1);
  EXPECT_EQ(Stat(3, "a_agari_total"), 0);
  EXPECT_EQ(Stat(1, "a_uchikomi_total"), 1);
  EXPECT_EQ(Stat(0, "a_uchikomi_total"), 0);
  EXPECT_EQ(Stat(2, "a_daten_ron_total"), 13);
  EXPECT_EQ(Stat(2, "a_daten_reach_total"), 13);
  EXPECT_EQ(Stat(3, "a_daten_ron_total"), 10);
  EXPECT_EQ(Stat(3, "a_daten_naki_total"), 10);
  for (auto [seat, calls] : {std::pair{0, 1}, {1, 1}, {2, 0}, {3, 1}}) {
    EXPECT_EQ(Stat(seat, "a_naki_total"), calls) << "seat " << seat;
  }
  EXPECT_EQ(Stat(0, "a_kan_total"), 1);
  for (auto [seat, discards] : {std::pair{0, 3}, {1, 3}, {2, 1}, {3, 2}}) {
    EXPECT_EQ(Stat(seat, "a_mouda_total"), discards) << "seat " << seat;
  }

  const HandOutcome outcome = driver_.Settle();
  EXPECT_EQ(outcome.end, HandEnd::kRon);
  EXPECT_FALSE(outcome.dealerKeeps);
  EXPECT_EQ(Scores(), (std::array<int32_t, SEAT_COUNT>{250, 227, 263, 260}));
  EXPECT_EQ(Changes(), (std::array<int32_t, SEAT_COUNT>{}));
  EXPECT_EQ(Stat(0, "a_kyoku_total"), 1);
  EXPECT_EQ(table_.referee.gp_loya, 1);
  EXPECT_EQ(table_.referee.gp_lren, 0);
  EXPECT_EQ(table_.stats[2].up_rnk, 0);
  EXPECT_EQ(table_.stats[1].up_rnk, 3);
  EXPECT_FALSE(driver_.GameOver());
}

// A closed tsumo by seat 3 after the first go-around, with one honba and one
// deposit carried in from earlier hands.
TEST_F(ScriptedHandTest, TsumoPaysHonbaFromEverySeatAndTakesTheDeposits) {
  table_.referee.gp_lren = 1;
  table_.referee.gp_rbs = 1;
  const WallScript script{{"1479m148p147s1234z", "2368m2369p2369s5z", "147m147p1478s666z", "234m99m678p13s789s"},
                          "1z2z3z4z7z7z2s",
                          "3z",
                          "6z",
                          ""};
  driver_.StartHand(Arrange(script));

  driver_.Discard(0, Held(0, "1z"));
  DrawAndDiscard(1, "1z", "1z");
  DrawAndDiscard(2, "2z", "2z");
  DrawAndDiscard(3, "3z", "3z");
  EXPECT_FALSE(Flags(3) & FLAG_TSUMO);
  DrawAndDiscard(0, "4z", "4z");
  DrawAndDiscard(1, "7z", "7z");
  DrawAndDiscard(2, "7z", "7z");
  EXPECT_EQ(KindOf(driver_.Draw(3)), Kind("2s"));
  EXPECT_TRUE(Flags(3) & FLAG_TSUMO);

  driver_.Win({3});
  const CHandResult& win = table_.commands[3]->ts_fix;
  EXPECT_EQ(win.han, 1);
  EXPECT_EQ(win.fu, 24);
  EXPECT_TRUE(win.yaku.test(YAKU_MENZEN_TSUMO));
  // 1 han 30 fu by self-draw: 500 from the dealer, 300 from each other seat,
  // each plus 100 for the honba; the carried deposit goes to the winner.
  EXPECT_EQ(Changes(), (std::array<int32_t, SEAT_COUNT>{-6, -4, -4, 14 + 10}));
  EXPECT_EQ(Stat(3, "a_daten_tsumo_total"), 14);
  EXPECT_EQ(Stat(3, "a_daten_dama_total"), 14);
  EXPECT_EQ(Stat(3, "c_tsumo_total"), 1);
  EXPECT_EQ(Stat(3, "a_agari_total"), 1);
  EXPECT_EQ(Stat(3, "a_agarijun_total"), 2);
  EXPECT_EQ(Stat(0, "a_uchikomi_total") + Stat(1, "a_uchikomi_total") + Stat(2, "a_uchikomi_total"), 0);

  const HandOutcome outcome = driver_.Settle();
  EXPECT_EQ(outcome.end, HandEnd::kTsumo);
  EXPECT_EQ(Scores(), (std::array<int32_t, SEAT_COUNT>{244, 246, 246, 274}));
  EXPECT_EQ(table_.referee.gp_rbs, 0);
  EXPECT_EQ(table_.referee.gp_lren, 0);
  EXPECT_EQ(table_.referee.gp_loya, 1);
}

// Seat 0 deals and throws only terminals and honours; nobody calls or wins,
// so the wall runs out and seat 0's river pays as a dealer's mangan by
// self-draw, every other seat paying its share.
TEST_F(ScriptedHandTest, NagashiAtTheEndOfTheWallPaysAManganBySelfDraw) {
  driver_.SetOptionRates(OptionRates{0, 0, 0, 0, 0, 0});
  driver_.SetDiscardPolicy([](const CTable& table, SeatIndex seat) {
    const TileVector& hand = table.commands[seat]->ts_pai;
    const auto orphan = std::find_if(hand.begin(), hand.end(), [](TileId t) { return IsTerminalOrHonour(t); });
    return seat == 0 && orphan != hand.end() ? *orphan : hand.back();
  });
  // Fourteen orphans dealt to the dealer and four more among its first
  // draws (every fourth live tile, after seats 1 to 3 have drawn) cover its
  // eighteen discards.
  driver_.StartHand([](CWall& wall, const CWallPosition& wallBreak) {
    wall.SetAllUnknown();
    ASSERT_TRUE(wall.PlaceSeatTiles(wallBreak, TileKinds("119m19p19s1234567z"), 0));
    const TileVector draws = TileKinds("9m9p9s7z");
    for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
      wall.tiles[wallBreak.IndexAt(CWall::kDealtTiles + 3 + 4 * i)] = draws[i];
    }
    ASSERT_TRUE(wall.FillUnknown());
  });

  const HandOutcome ending = driver_.PlayToEnd();
  EXPECT_EQ(ending.end, HandEnd::kNagashi);
  EXPECT_EQ(ending.winners, std::vector<SeatIndex>{0});
  EXPECT_EQ(table_.rivers[0].kp_p1.size(), 18u);
  EXPECT_EQ(table_.commands[0]->ts_fix.sp_type, SHAPE_NAGASHI_MANGAN);
  EXPECT_EQ(Changes(), (std::array<int32_t, SEAT_COUNT>{120, -40, -40, -40}));
  EXPECT_EQ(Stat(0, "c_nagaman_total"), 1);

  const HandOutcome settled = driver_.Settle();
  EXPECT_TRUE(settled.dealerKeeps);
  EXPECT_EQ(table_.referee.gp_loya, 0);
  EXPECT_EQ(table_.referee.gp_lren, 1);
}

}  // namespace
}  // namespace rules::testing
