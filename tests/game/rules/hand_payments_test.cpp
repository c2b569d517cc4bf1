/*
 * Tests the point transfers of a hand's end: the draw payments between tenpai and noten seats, the
 * booking of one win into per-seat changes, two wins on a single discard, and the check that the
 * dealer stands alone in first place. Each test is table-driven. Payment functions write only into
 * the SeatPoints they are given, so every case starts from a zeroed array.
 */
#include "game/rules/hand_payments.h"

#include <gtest/gtest.h>

#include <numeric>

namespace rules {
namespace {

TEST(HandPaymentsTest, ExhaustiveDrawPaysByTheNumberOfTenpaiSeats) {
  struct Case {
    std::array<bool, SEAT_COUNT> tenpai;
    SeatPoints expected;
  };
  // Traced from the table: one tenpai seat takes 30 as three seats pay 10 each, two take 15 each
  // from the other two, three take 10 each from the single noten seat, and none or all four move
  // nothing.
  const Case cases[] = {
      {{false, false, false, false}, {0, 0, 0, 0}},  {{false, false, true, false}, {-10, -10, 30, -10}},
      {{true, false, false, true}, {15, -15, -15, 15}}, {{true, true, false, true}, {10, 10, -30, 10}},
      {{true, true, true, true}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const SeatPoints changes = ExhaustiveDrawPayments(c.tenpai);
    EXPECT_EQ(changes, c.expected);
    // Whatever the split, the four changes must cancel out, since a draw only moves points between
    // seats.
    EXPECT_EQ(std::accumulate(changes.begin(), changes.end(), 0), 0);
  }
}

TEST(HandPaymentsTest, WinnerIsPaidByTheRightSeats) {
  // Mangan: ron 80 (dealer 120); self-draw 20 each, 40 from or to the dealer.
  struct Case {
    const char* name;
    WinPayment win;
    int received;
    SeatPoints changes;
  };
  // Read from the cases, the last three fields are the discarding seat (-1 on a self-draw), the
  // liable seat (-1 for none) and the honba count. Honba add 3 on a ron and 1 per paying seat on a
  // self-draw. A liable seat pays all of a self-draw, but only half of a ron by another seat,
  // whose discarder pays the other half plus the honba: 160 against 163.
  const Case cases[] = {
      {"ron", {1, kScoreIdMangan, false, 0, 3, -1, 0}, 80, {0, 0, 0, -80}},
      {"ron with honba", {1, kScoreIdMangan, false, 0, 3, -1, 2}, 86, {0, 0, 0, -86}},
      {"dealer ron", {0, kScoreIdMangan, false, 0, 2, -1, 0}, 120, {0, 0, -120, 0}},
      {"self-draw", {1, kScoreIdMangan, true, 0, -1, -1, 1}, 83, {-41, 0, -21, -21}},
      {"dealer self-draw", {0, kScoreIdMangan, true, 0, -1, -1, 0}, 120, {0, -40, -40, -40}},
      {"liable self-draw", {1, kScoreIdYakuman, true, 0, -1, 2, 1}, 323, {0, 0, -323, 0}},
      {"liable split ron", {1, kScoreIdYakuman, false, 0, 3, 2, 1}, 323, {0, 0, -160, -163}},
      {"liable seat discards", {1, kScoreIdYakuman, false, 0, 2, 2, 0}, 320, {0, 0, -320, 0}},
  };
  for (const Case& c : cases) {
    SeatPoints changes{};
    // BookWinPayment returns what the winner receives but charges only the payers, so the winner's
    // own entry in the changes stays 0.
    EXPECT_EQ(BookWinPayment(c.win, changes), c.received) << c.name;
    EXPECT_EQ(changes, c.changes) << c.name;
  }
}

TEST(HandPaymentsTest, TwoWinnersOnOneDiscardAreEachPaidByTheDiscarder) {
  SeatPoints changes{};
  // The winner's credit has to be added by the caller. Each winner receives the full 80 plus 3
  // honba, so the discarder pays 83 twice.
  changes[1] += BookWinPayment({1, kScoreIdMangan, false, 0, 3, -1, 1}, changes);
  changes[2] += BookWinPayment({2, kScoreIdMangan, false, 0, 3, -1, 1}, changes);
  EXPECT_EQ(changes, (SeatPoints{0, 83, 83, -166}));
}

TEST(HandPaymentsTest, DealerAloneFirstBreaksTiesBySeatOrder) {
  // Seats are listed in tie-break order, with the dealer at index 2.
  const std::array<int, SEAT_COUNT> order = {3, 0, 1, 2};  // dealer 1 sits third
  struct Case {
    SeatPoints totals;
    bool first;
  };
  // A tie with a seat earlier in the order costs the dealer first place, while a tie with a later
  // seat leaves the dealer alone in first.
  const Case cases[] = {
      {{250, 300, 200, 250}, true},
      {{300, 300, 200, 200}, false},  // tied with seat 0, earlier in the order
      {{200, 300, 300, 200}, true},   // tied with seat 2, later in the order
      {{200, 300, 301, 199}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(DealerAloneFirst(c.totals, order, 1), c.first);
  // A dealer seat of 4, outside the four seats, gives false.
  EXPECT_FALSE(DealerAloneFirst({}, order, 4));
}

}  // namespace
}  // namespace rules
