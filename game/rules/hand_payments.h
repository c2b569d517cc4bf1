// The point transfers that end a hand, in units of 100 points: the tenpai
// payments of an exhaustive draw and the payments of one winner.
#pragma once

#include <array>

#include "game/rules/score_class.h"
#include "game/rules/table_listener.h"

namespace rules {

using SeatPoints = std::array<int, SEAT_COUNT>;

// Each seat's change at an exhaustive draw: one tenpai seat +30 from three
// noten seats at -10, two +15/-15, three +10 from the one noten seat at -30;
// none or all tenpai pay nothing.
SeatPoints ExhaustiveDrawPayments(const std::array<bool, SEAT_COUNT>& tenpai);

struct WinPayment {
  SeatIndex winner = 0;
  ScoreId scoreClass = 0;
  bool selfDraw = false;
  SeatIndex dealer = 0;
  // The seat that discarded the winning tile (ignored on a self-draw).
  SeatIndex discarder = -1;
  // The seat liable for the winner's limit hand, -1 none.
  SeatIndex liableSeat = -1;
  int honba = 0;
};

// Subtracts each payer's share from `changes` and returns what the winner
// receives (deposits not included); the caller adds it to the winner.
// A liable seat pays a self-draw alone; on a ron by another discarder it
// pays half and the discarder the other half plus the honba.
int BookWinPayment(const WinPayment& win, SeatPoints& changes);

// True when the dealer's total is first: no seat before it in the seat order
// reaches it and no seat after it exceeds it.
bool DealerAloneFirst(const SeatPoints& totals, const std::array<int, SEAT_COUNT>& seatOrder, SeatIndex dealer);

}  // namespace rules
