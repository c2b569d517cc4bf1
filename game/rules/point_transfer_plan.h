// The point-transfer plan: after a hand, the points that change hands shown
// as sticks that seats put out, that travel between seats and that seats take
// in, keyed by time step.
//
// Amounts are in units of 100 points. Seats are given in seating order as
// seen from the viewing seat; an action names a seat and its position
// relative to the viewing seat, (seat - viewing seat) mod 4.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

namespace rules {

enum TransferActionKind : int32_t {
  TRANSFER_NULL = 0,
  TRANSFER_PUT = 1,   // a seat puts sticks out
  TRANSFER_MOVE = 2,  // sticks travel from one seat to another
  TRANSFER_TAKE = 3,  // a seat takes the sticks in
};

// Sticks of 10,000, 5,000, 1,000 and 100 points.
struct StickCounts {
  int32_t tenThousands = 0;
  int32_t fiveThousands = 0;
  int32_t thousands = 0;
  int32_t hundreds = 0;

  bool operator==(const StickCounts&) const = default;
};

// The sticks that show `amount`, preferring a few of each kind over many of
// one (250 shows as 10,000 + 2 x 5,000 + 4 x 1,000 + 10 x 100). A negative
// amount shows no sticks.
StickCounts BreakDownSticks(int32_t amount);

// A seat and its position relative to the viewing seat; -1, -1 for none.
struct TransferParty {
  int32_t seat = -1;
  int32_t position = -1;

  bool operator==(const TransferParty&) const = default;
};

struct TransferAction {
  int32_t kind = TRANSFER_NULL;
  TransferParty source;
  TransferParty target;  // only a MOVE has one
  StickCounts sticks;    // none for a TAKE

  bool operator==(const TransferAction&) const = default;
};

// Actions by time key: 100-110 puts, 200 moves, 250 change given back, 300 takes.
using TransferPlan = std::map<int32_t, std::vector<TransferAction>>;

void PushPut(TransferPlan& plan, int32_t key, TransferParty seat, StickCounts sticks);
void PushMove(TransferPlan& plan, int32_t key, TransferParty from, TransferParty to, StickCounts sticks);
void PushTake(TransferPlan& plan, int32_t key, TransferParty seat);

// "PUT {seat,position} {seat,position} @(n) @(n) @(n) @(n) ".
void WriteTransferAction(std::ostream& out, const TransferAction& action);

// One seat's point change in the hand and its score (both in units of 100).
struct SeatPointChange {
  int32_t handChange = 0;
  int32_t score = 0;
};

// Rebuilds `plan` from the four seats' changes, given in seating order from
// `viewSeat` (position 0 is the viewing seat itself).
void BuildPointTransferPlan(TransferPlan& plan, int32_t viewSeat, const std::array<SeatPointChange, 4>& byPosition);

}  // namespace rules
