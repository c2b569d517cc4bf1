/*
 * Computes the point transfers that end a hand. The draw payments are one table row chosen by the
 * number of tenpai seats. BookWinPayment debits each payer in `changes` and returns the sum for
 * the caller to credit to the winner. DealerAloneFirst checks the final order.
 */
#include "game/rules/hand_payments.h"

#include <algorithm>

namespace rules {

SeatPoints ExhaustiveDrawPayments(const std::array<bool, SEAT_COUNT>& tenpai) {
  // {tenpai seat, noten seat} by the number of tenpai seats.
  static constexpr int kShares[SEAT_COUNT + 1][2] = {{0, 0}, {30, -10}, {15, -15}, {10, -30}, {0, 0}};
  const auto count = std::count(tenpai.begin(), tenpai.end(), true);
  SeatPoints changes{};
  // With two tenpai seats, row 2 gives each tenpai seat +15 and each noten seat -15.
  for (int seat = 0; seat < SEAT_COUNT; ++seat) changes[seat] = kShares[count][tenpai[seat] ? 0 : 1];
  return changes;
}

int BookWinPayment(const WinPayment& win, SeatPoints& changes) {
  const bool dealerWin = win.winner == win.dealer;
  const bool liable = IsSeat(win.liableSeat) && win.liableSeat != win.winner;
  // Ron value: GetPayment with 0, where the last argument tells whether the winner is the dealer.
  const int ronValue = GetPayment(win.scoreClass, 0, dealerWin ? 1 : 0);
  auto pay = [&](SeatIndex payer, int amount) {
    if (IsSeat(payer)) changes[payer] -= amount;
    return amount;
  };
  // A liable seat pays a self-draw alone, at the ron value plus 3 per honba.
  if (win.selfDraw && liable) return pay(win.liableSeat, ronValue + 3 * win.honba);
  if (win.selfDraw) {
    int received = 0;
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
      if (seat == win.winner) continue;
      const bool dealerPays = dealerWin || seat == win.dealer;
      // On a self-draw, each payer's share is the dealer rate when the winner or that payer is the
      // dealer, plus 1 per honba.
      received += pay(seat, GetPayment(win.scoreClass, 1, dealerPays ? 1 : 0) + win.honba);
    }
    return received;
  }
  if (liable && win.discarder != win.liableSeat)
    return pay(win.liableSeat, ronValue / 2) + pay(win.discarder, ronValue / 2 + 3 * win.honba);
  return pay(win.discarder, ronValue + 3 * win.honba);
}

bool DealerAloneFirst(const SeatPoints& totals, const std::array<int, SEAT_COUNT>& seatOrder, SeatIndex dealer) {
  if (!IsSeat(dealer)) return false;
  const int dealerTotal = totals[dealer];
  bool afterDealer = false;
  for (int seat : seatOrder) {
    if (!IsSeat(seat)) return false;
    if (seat == dealer) {
      afterDealer = true;
      continue;
    }
    // A seat before the dealer must be strictly lower, while one after may tie. The dealer
    // therefore wins ties only against later seats.
    if (afterDealer ? totals[seat] > dealerTotal : totals[seat] >= dealerTotal) return false;
  }
  return true;
}

}  // namespace rules
