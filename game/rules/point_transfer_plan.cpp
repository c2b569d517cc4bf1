/*
 * Turns the four seats' point changes into a plan of stick actions: putting sticks out, moving
 * them between parties and taking them up. Actions are filed under integer keys: 100 and up for
 * puts, 200 for moves, 250 for change and 300 for takes. Amounts are in units of 100 points, as
 * BreakDownSticks shows by taking hundreds from the last digit. The case depends on how many seats
 * gain and how many lose.
 */
#include "game/rules/point_transfer_plan.h"

#include "game/rules/wall_position.h"

namespace rules {

namespace {

constexpr int32_t kPutKey = 100;
constexpr int32_t kSecondPairPutKey = 110;
constexpr int32_t kMoveKey = 200;
constexpr int32_t kChangeKey = 250;
constexpr int32_t kTakeKey = 300;

const StickCounts kOneThousand = {0, 0, 1, 0};

// What a payer puts out for a loss: rounded up to a whole 1,000 when its last
// digit is above 5, then to a whole 5,000 when the thousands are above 2, so
// that the receiver gives change back.
int32_t RoundedPayment(int32_t loss) {
  // Example: a loss of 37 (3,700) becomes 40 because 7 > 5, and then 50 because 4 > 2, so 5,000 is
  // put out. A loss of 23 stays 23.
  int32_t w = loss;
  if (w % 10 > 5) w += 10 - w % 10;
  if ((w / 10) % 5 > 2) w += 50 - w % 50;
  return w;
}

}  // namespace

// Example: 250 first splits into one 10,000 sticks, one... no: into two 10,000 and one 5,000. The
// 10,000 step turns this into one 10,000 and three 5,000, the 5,000 step into two 5,000 and five
// 1,000, and the 1,000 step into four 1,000 and ten 100. The total of 250 is kept.
StickCounts BreakDownSticks(int32_t amount) {
  // Zero or a negative amount gives no sticks.
  if (amount <= 0) return {};
  StickCounts s;
  s.hundreds = amount % 10;
  s.thousands = (amount / 10) % 5;
  s.fiveThousands = (amount / 50) % 2;
  s.tenThousands = amount / 100;
  // With more than one 10,000 stick, each whole 20,000 is traded for two 5,000 sticks.
  if (s.tenThousands > 1) {
    s.fiveThousands += 2 * (amount / 200);
    s.tenThousands -= amount / 200;
  }
  // With more than two 5,000 sticks, d of them are traded for five 1,000 sticks each.
  if (s.fiveThousands > 2) {
    const int32_t d = (s.fiveThousands - 1) / 2;
    s.fiveThousands -= d;
    s.thousands += 5 * d;
  }
  // With more than four 1,000 sticks, one is broken into ten 100 sticks.
  if (s.thousands > 4) {
    s.thousands -= 1;
    s.hundreds += 10;
  }
  return s;
}

void PushPut(TransferPlan& plan, int32_t key, TransferParty seat, StickCounts sticks) {
  plan[key].push_back({TRANSFER_PUT, seat, {}, sticks});
}

void PushMove(TransferPlan& plan, int32_t key, TransferParty from, TransferParty to, StickCounts sticks) {
  plan[key].push_back({TRANSFER_MOVE, from, to, sticks});
}

void PushTake(TransferPlan& plan, int32_t key, TransferParty seat) {
  plan[key].push_back({TRANSFER_TAKE, seat, {}, {}});
}

void WriteTransferAction(std::ostream& out, const TransferAction& action) {
  static const char* const kNames[] = {"NULL ", "PUT ", "MOVE ", "TAKE "};
  // A kind outside the names table prints a marker instead of indexing past it.
  const bool known = action.kind >= TRANSFER_NULL && action.kind <= TRANSFER_TAKE;
  out << (known ? kNames[action.kind] : "ｘ");
  out << "{" << action.source.seat << "," << action.source.position << "} ";
  out << "{" << action.target.seat << "," << action.target.position << "} ";
  for (int32_t count : {action.sticks.tenThousands, action.sticks.fiveThousands, action.sticks.thousands,
                        action.sticks.hundreds})
    out << "@(" << count << ") ";
}

// Clears the plan first. Positions are relative to viewSeat: a party's seat is (viewSeat +
// position) mod 4, e.g. viewSeat 3 and position 2 give seat 1.
void BuildPointTransferPlan(TransferPlan& plan, int32_t viewSeat, const std::array<SeatPointChange, 4>& byPosition) {
  plan.clear();
  std::vector<int32_t> payers;
  std::vector<int32_t> receivers;
  for (int32_t position = 0; position < 4; ++position) {
    // A seat with no change is neither a payer nor a receiver.
    if (byPosition[position].handChange < 0) payers.push_back(position);
    if (byPosition[position].handChange > 0) receivers.push_back(position);
  }
  const auto party = [viewSeat](int32_t position) {
    return TransferParty{FloorMod(static_cast<int64_t>(viewSeat) + position, 4), position};
  };
  const auto change = [&byPosition](int32_t position) { return byPosition[position].handChange; };

  // Each of the three receivers gets one 1,000 stick whatever its actual gain; each put is filed
  // under 100 plus the receiver's position.
  if (receivers.size() == 3 && payers.size() == 1) {
    // One seat pays each of the other three: a 1,000-point stick to each.
    for (int32_t r : receivers) {
      PushPut(plan, kPutKey + r, party(payers[0]), kOneThousand);
      PushMove(plan, kMoveKey, party(payers[0]), party(r), kOneThousand);
      PushTake(plan, kTakeKey, party(r));
    }
    return;
  }
  // With two payers, payers[i] pays receivers[i] its whole loss. With one payer, it pays each
  // receiver that receiver's gain. The first pair's put goes under 100 and the second's under 110.
  if (receivers.size() == 2 && !payers.empty()) {
    // Two payers pay the two receivers pairwise in seating order; a single
    // payer pays each receiver what it gains.
    for (size_t i = 0; i < 2; ++i) {
      const int32_t payer = payers.size() == 2 ? payers[i] : payers[0];
      const int32_t amount = payers.size() == 2 ? -change(payer) : change(receivers[i]);
      const StickCounts sticks = BreakDownSticks(amount);
      PushPut(plan, i == 0 ? kPutKey : kSecondPairPutKey, party(payer), sticks);
      PushMove(plan, kMoveKey, party(payer), party(receivers[i]), sticks);
      PushTake(plan, kTakeKey, party(receivers[i]));
    }
    return;
  }
  // In every other case each payer puts out its rounded payment under 100 plus twice its position.
  // Moves and change follow only when there is exactly one receiver.
  for (int32_t p : payers) {
    const int32_t loss = -change(p);
    const int32_t score = byPosition[p].score;
    // A payer who cannot cover the loss puts out what it has, never less than nothing.
    const bool covers = score - loss >= 0;
    // A payer who cannot cover the loss puts out its whole score and gets no change back.
    const int32_t paid = covers ? RoundedPayment(loss) : score;
    const StickCounts sticks = BreakDownSticks(paid);
    PushPut(plan, kPutKey + 2 * p, party(p), sticks);
    if (receivers.size() != 1) continue;
    const int32_t r = receivers[0];
    PushMove(plan, kMoveKey, party(p), party(r), sticks);
    // Change is returned only when rounding raised the payment. Example: a loss of 37 paid as 50
    // returns 13, which is one 1,000 and three 100 sticks.
    if (covers && paid > loss) {
      const StickCounts changeBack = BreakDownSticks(paid - loss);
      PushPut(plan, kChangeKey, party(r), changeBack);
      PushMove(plan, kChangeKey, party(r), party(p), changeBack);
      PushTake(plan, kChangeKey, party(p));
    }
    PushTake(plan, kTakeKey, party(r));
  }
}

}  // namespace rules
