#include "game/rules/seat_hand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/rules/seat_command.h"
#include "game/rules/table.h"
#include "tests/game/rules/hand_notation.h"
#include "tests/game/rules/table_script.h"

namespace rules {
namespace {

using testing::Kind;
using testing::PlayToRiichi;
using testing::TableScript;

KindSet Kinds(const std::string& text) {
  KindSet kinds;
  for (TileId tile : testing::Hand(text)) kinds.Set(KindOf(tile));
  return kinds;
}

// Another seat's discard stays pending until the next discard, so the seat
// may still win on it; then it counts as passed until the seat's own
// discard, or for good once the seat is in riichi.
TEST(SeatHandTest, PassedDiscardsBecomeFuritenAtTheNextDiscard) {
  TableScript s;
  s.DealAll({"123456789m 12345p", "123456789s 1234z", "23456789m 6789p 5z", "23456789s 5566z 7z"});
  const CSeatHand& dealer = s.table.hands[0];
  const CSeatHand& riichi = s.table.hands[1];

  s.Discard(0, "1m");
  EXPECT_EQ(dealer.tp_fln, Kinds("1m"));
  s.Draw(1, "9p");
  s.Reach(1);
  s.Discard(1, "1z");
  EXPECT_EQ(dealer.tp_ftn, Kind("1z"));
  EXPECT_TRUE(dealer.tp_fsh.Empty());
  EXPECT_EQ(s.table.hands[2].tp_fsh, Kinds("1m"));

  s.Draw(2, "8p");
  s.Discard(2, "2m");
  EXPECT_EQ(dealer.tp_fsh, Kinds("1z"));
  EXPECT_EQ(dealer.tp_ftn, Kind("2m"));
  EXPECT_TRUE(s.table.hands[2].tp_fsh.Empty()) << "the own discard ends temporary furiten";
  EXPECT_EQ(s.table.hands[2].tp_fln, Kinds("2m"));

  s.Draw(3, "9s");
  s.Discard(3, "5z");
  EXPECT_EQ(dealer.tp_fsh, Kinds("1z 2m"));
  EXPECT_EQ(riichi.tp_fln, Kinds("1z 2m"));
  EXPECT_TRUE(riichi.tp_fsh.Empty());

  s.table.commands[0]->ts_nfs = 1;
  s.DrawDiscard(0, "6p");
  EXPECT_TRUE(dealer.tp_fsh.Empty());
  EXPECT_EQ(dealer.tp_ftn, NO_TILE);
  EXPECT_EQ(dealer.tp_fln, Kinds("1m 6p"));
  EXPECT_EQ(s.table.commands[0]->ts_nfs, 0);

  // In riichi every passed kind stays, across the seat's own discards.
  s.DrawDiscard(1, "9p");
  EXPECT_EQ(riichi.tp_fln, Kinds("1z 2m 5z 6p 9p"));
  EXPECT_TRUE(riichi.tp_fsh.Empty());
}

// Seat 1 waits on 5p. A passed winning tile makes it temporarily furiten
// until its own next turn, or for good in riichi; a passed other kind does
// not.
TEST(SeatHandTest, PassingAWinningTileRaisesTheFuritenFlags) {
  struct Case {
    bool riichi;
    const char* passed;
    uint8_t afterPass;  // the flag of the case (riichi or temporary) once the pass is entered
    uint8_t afterOwnTurn;
  };
  const Case cases[] = {
      {false, "5p", 1, 0},
      {false, "3p", 0, 0},
      {true, "5p", 1, 1},
      {true, "3p", 0, 0},
  };
  for (const Case& c : cases) {
    TableScript s;
    s.DealAll({"123456789m 11z 129s", "234s 678s 567m 88p 46p", "123p 789p 2345z 67z 1s",
               "5p 3p 9p 1234s 567z 1z 2z 3z"});
    const CSeatCommand& command = *s.table.commands[1];
    const uint8_t& flag = c.riichi ? command.ts_nfl : command.ts_nfs;
    const std::string name = std::string(c.riichi ? "riichi, " : "") + "passed " + c.passed;
    s.Discard(0, "9s");
    s.Draw(1, "1p");
    if (c.riichi) s.Reach(1);
    s.Discard(1, "1p");
    ASSERT_TRUE(command.judge.ti_crn.Contains(Kind("5p"))) << name;
    s.DrawDiscard(2, "9m");
    s.Draw(3, "8m");
    s.Discard(3, c.passed);
    EXPECT_EQ(flag, 0) << name << ": the seat may still win on it";
    s.DrawDiscard(0, "1m");
    EXPECT_EQ(flag, c.afterPass) << name;
    s.DrawDiscard(1, "2p");
    EXPECT_EQ(flag, c.afterOwnTurn) << name;
  }
}

TEST(SeatHandTest, RiichiIsDoubleInTheFirstGoAround) {
  for (const uint8_t firstGoAround : {1, 0}) {
    TableScript s;
    s.DealAll({"123456789m 12345p", "123456789s 1234z", "23456789m 6789p 5z", "23456789s 5566z 7z"});
    s.Discard(0, "1m");
    s.Draw(1, "9p");
    s.table.referee.gp_ifst = firstGoAround;
    s.Reach(1);
    const CSeatHand& hand = s.table.hands[1];
    EXPECT_EQ(hand.tp_rlv, firstGoAround ? 2 : 1);
    EXPECT_EQ(hand.tp_rps, 0) << "the riichi tile is the seat's first discard";
    EXPECT_EQ(hand.tp_trc, 1);
  }
}

TEST(SeatHandTest, IppatsuOpensWithTheRiichiTileAndClosesAtTheNextDiscard) {
  TableScript s;
  PlayToRiichi(s);
  const CSeatHand& hand = s.table.hands[0];
  EXPECT_EQ(hand.tp_iip, 1);
  EXPECT_EQ(hand.tp_rps, 1) << "the called first discard keeps its place in the river";
  s.DrawDiscard(1, "3z");
  s.DrawDiscard(2, "3z");
  s.DrawDiscard(3, "4z");
  EXPECT_EQ(hand.tp_iip, 1);
  s.Draw(0, "8s");
  EXPECT_EQ(hand.tp_ri0, 1);
  EXPECT_EQ(hand.tp_iip, 1) << "the chance lasts until the discard after the draw";
  s.Discard(0, "8s");
  EXPECT_EQ(hand.tp_iip, 0);
  EXPECT_EQ(hand.tp_ri0, 0);
}

TEST(SeatHandTest, AnyCallOrKanOfAnotherSeatClosesIppatsu) {
  const std::pair<const char*, std::function<void(TableScript&, TileId)>> calls[] = {
      {"pon", [](TableScript& s, TileId riichiTile) { s.Pon(1, riichiTile, "55s"); }},
      {"chi", [](TableScript& s, TileId riichiTile) { s.Chi(1, riichiTile, "46s"); }},
      {"open kan", [](TableScript& s, TileId riichiTile) { s.Minkan(1, riichiTile, "555s"); }},
      {"concealed kan",
       [](TableScript& s, TileId) {
         s.Draw(1, "3z");
         s.Ankan(1, "9999p");
       }},
      {"added kan",
       [](TableScript& s, TileId) {
         s.Draw(1, "7z");
         s.Kakan(1, "7z");
       }},
  };
  for (const auto& [name, call] : calls) {
    TableScript s;
    const TileId riichiTile = PlayToRiichi(s);
    ASSERT_EQ(s.table.hands[0].tp_iip, 1) << name;
    call(s, riichiTile);
    EXPECT_EQ(s.table.hands[0].tp_iip, 0) << name;
  }
}

// A dragon pon that completes the third dragon set makes the discarder
// liable. Here the discarder called a chi and threw the dragon without
// drawing, so the seat that drew last is another one.
TEST(SeatHandTest, ThirdDragonCallNamesTheSeatThatDiscardedIt) {
  const std::pair<const char*, std::function<void(TableScript&, TileId)>> thirdCalls[] = {
      {"pon", [](TableScript& s, TileId red) { s.Pon(0, red, "77z"); }},
      {"open kan", [](TableScript& s, TileId red) { s.Minkan(0, red, "777z"); }},
  };
  for (const auto& [name, call] : thirdCalls) {
    TableScript s;
    s.DealAll({"3m456m 2p9p 1s 5566777z", "1p 5z 6z 234678s 1122z", "7z 23p 456p 789p 3344z",
               "123456789s 5678m"});
    const CSeatHand& hand = s.table.hands[0];
    s.Discard(0, "1s");
    s.Draw(1, "9s");
    s.Pon(0, s.Discard(1, "5z"), "55z");
    s.Discard(0, "9p");
    s.Draw(1, "9s");
    s.Pon(0, s.Discard(1, "6z"), "66z");
    EXPECT_EQ(hand.tp_flp, 0) << name;
    s.Discard(0, "2p");
    s.Draw(1, "9s");
    s.Chi(2, s.Discard(1, "1p"), "23p");
    call(s, s.Discard(2, "7z"));

    EXPECT_EQ(hand.tp_flp, 1) << name;
    EXPECT_EQ(hand.tp_ptg, 2) << name;
    ASSERT_EQ(hand.tp_furo.size(), 3u) << name;
    EXPECT_EQ(hand.tp_furo[0].frm, FROM_NEXT_SEAT) << name;
    EXPECT_EQ(hand.tp_furo[2].frm, FROM_OPPOSITE_SEAT) << name;
    EXPECT_EQ(hand.tp_mzn, 0) << name;
    EXPECT_EQ(hand.tp_psz, 14 - 1 - 2 - 1 - 2 - 1 - (name == std::string("pon") ? 2 : 3)) << name;
  }
}

TEST(SeatHandTest, FourthKanByAnOpenKanNamesItsDiscarder) {
  TableScript s;
  s.DealAll({"1111m2222m333m 99p 4s", "9p 123456789s 123z", "12345678p 4567z 1s", "456789m 456789s 1z"});
  s.Ankan(0, "1111m");
  s.Draw(0, "3m");
  s.Ankan(0, "2222m");
  s.Draw(0, "9p");
  s.Ankan(0, "3333m");
  s.Draw(0, "5s");
  s.Discard(0, "4s");
  EXPECT_EQ(s.table.hands[0].tp_flp, 0);
  s.Draw(1, "5s");
  s.Minkan(0, s.Discard(1, "9p"), "999p");
  EXPECT_EQ(s.table.hands[0].tp_flp, 1);
  EXPECT_EQ(s.table.hands[0].tp_ptg, 1);
}

// Four copies cannot make a chi and a pon of one kind and still leave a
// tile to add, but the events are not checked against each other and a
// loaded table may hold such melds: the added tile goes to the pon.
TEST(SeatHandTest, AddedKanUpgradesThePonNotAChiOfTheSameKind) {
  TableScript s;
  s.DealAll({"45m 33m 123456789p 1z", "123456789s 2345z", "6789m 6789s 567z 12m", "3m 11223344z 667z 9m"});
  s.table.DeleteSeatCommand(0);
  s.Discard(0, "1z");
  s.DrawDiscard(1, "1s");
  s.DrawDiscard(2, "1s");
  s.Draw(3, "1s");
  const TileId chiTile = s.Discard(3, "3m");
  s.Chi(0, chiTile, "45m");
  s.Discard(0, "1p");
  s.Draw(1, "3m");
  s.Pon(0, s.Discard(1, "3m"), "33m");
  s.Discard(0, "2p");
  s.table.Kakan(0, 0, chiTile);

  const CSeatHand& hand = s.table.hands[0];
  ASSERT_EQ(hand.tp_furo.size(), 2u);
  EXPECT_EQ(hand.tp_furo[0].typ, SHUNTSU);
  EXPECT_EQ(hand.tp_furo[1].typ, KANTSU);
  EXPECT_EQ(hand.tp_furo[1].min, Kind("3m"));
  EXPECT_EQ(hand.tp_psz, 14 - 1 - 2 - 1 - 2 - 1 - 1);
}

TEST(SeatHandTest, SeatWindFollowsTheSeatOrderAndTheDealer) {
  struct Case {
    std::array<int32_t, SEAT_COUNT> order;
    int32_t dealerPosition;
    std::array<int32_t, SEAT_COUNT> winds;
  };
  const Case cases[] = {
      {{0, 1, 2, 3}, 0, {27, 28, 29, 30}},
      {{3, 0, 1, 2}, 0, {28, 29, 30, 27}},
      {{2, 3, 0, 1}, 3, {30, 27, 28, 29}},
      // An order that is not a permutation of the seats reads as 0-3.
      {{0, 0, 1, 2}, 0, {27, 28, 29, 30}},
  };
  for (const Case& c : cases) {
    TableScript s(c.order);
    s.table.referee.gp_loya = c.dealerPosition;
    s.table.HandStart();
    for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
      EXPECT_EQ(s.table.hands[seat].tp_jkz, c.winds[seat]) << "seat " << seat << " dealer " << c.dealerPosition;
      EXPECT_EQ(s.table.hands[seat].tp_ioy, c.winds[seat] == 27 ? 1 : 0) << "seat " << seat;
    }
  }
}

}  // namespace
}  // namespace rules
