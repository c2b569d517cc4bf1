/*
 * Checks how amounts, counted in hundreds of points, break into 10,000, 5,000, 1,000 and 100-point
 * sticks, how a transfer action prints, and how BuildPointTransferPlan turns four (change, score)
 * pairs, one per position, into a plan keyed by step. In every plan shown, payers put sticks out
 * under keys from 100 up, moves sit at 200, change returned at 250 and receivers take at 300.
 * Parties read {seat, position}, the seat being the viewing seat plus the position, wrapped into
 * 0-3.
 */
#include "game/rules/point_transfer_plan.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rules {
namespace {

// Weights are in hundreds: a 10,000 stick counts 100, a 5,000 stick 50, a 1,000 stick 10 and a 100
// stick 1.
int32_t Total(const StickCounts& s) { return 100 * s.tenThousands + 50 * s.fiveThousands + 10 * s.thousands + s.hundreds; }

TEST(PointTransferPlanTest, StickBreakdowns) {
  struct Case {
    int32_t amount;
    StickCounts sticks;
  };
  // The breakdown keeps small sticks rather than the fewest: 250 is 100 + 2×50 + 4×10 + 10, and a
  // negative amount gives no sticks.
  const Case cases[] = {
      {0, {0, 0, 0, 0}},   {7, {0, 0, 0, 7}},    {15, {0, 0, 1, 5}},   {50, {0, 1, 0, 0}},
      {77, {0, 1, 2, 7}},  {120, {1, 0, 2, 0}},  {250, {1, 2, 4, 10}}, {400, {2, 3, 4, 10}},
      {500, {3, 3, 4, 10}}, {-30, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(BreakDownSticks(c.amount), c.sticks) << c.amount;
  // Every amount comes back whole, with no negative count.
  for (int32_t amount = 0; amount <= 5000; ++amount) {
    const StickCounts s = BreakDownSticks(amount);
    ASSERT_EQ(Total(s), amount);
    ASSERT_TRUE(s.tenThousands >= 0 && s.fiveThousands >= 0 && s.thousands >= 0 && s.hundreds >= 0) << amount;
  }
}

TEST(PointTransferPlanTest, ActionsWriteAsText) {
  std::ostringstream out;
  WriteTransferAction(out, {TRANSFER_MOVE, {2, 1}, {0, 3}, {1, 2, 4, 10}});
  EXPECT_EQ(out.str(), "MOVE {2,1} {0,3} @(1) @(2) @(4) @(10) ");
  const struct {
    int32_t kind;
    const char* text;
  } cases[] = {{TRANSFER_NULL, "NULL "}, {TRANSFER_PUT, "PUT "}, {TRANSFER_TAKE, "TAKE "}, {7, "ｘ"}, {-1, "ｘ"}};
  for (const auto& c : cases) {
    std::ostringstream text;
    WriteTransferAction(text, {c.kind, {}, {}, {}});
    EXPECT_EQ(text.str(), std::string(c.text) + "{-1,-1} {-1,-1} @(0) @(0) @(0) @(0) ");
  }
}

TransferAction Put(TransferParty seat, StickCounts sticks) { return {TRANSFER_PUT, seat, {}, sticks}; }
TransferAction Move(TransferParty from, TransferParty to, StickCounts sticks) { return {TRANSFER_MOVE, from, to, sticks}; }
TransferAction Take(TransferParty seat) { return {TRANSFER_TAKE, seat, {}, {}}; }

TEST(PointTransferPlanTest, OnePayerToThreeReceivers) {
  // The viewing seat (position 0, seat 2) has no tenpai and pays each other seat.
  TransferPlan plan;
  // The viewer loses 30 (3,000 points) and positions 1-3 gain 10 each.
  BuildPointTransferPlan(plan, 2, {{{-30, 250}, {10, 250}, {10, 250}, {10, 250}}});
  const StickCounts oneThousand = {0, 0, 1, 0};
  const TransferParty payer{2, 0};
  const TransferParty r1{3, 1}, r2{0, 2}, r3{1, 3};
  // One 1,000 stick per receiver, each put under its own key from 101 to 103, all moved at 200 and
  // taken at 300.
  const TransferPlan expected = {
      {101, {Put(payer, oneThousand)}},
      {102, {Put(payer, oneThousand)}},
      {103, {Put(payer, oneThousand)}},
      {200, {Move(payer, r1, oneThousand), Move(payer, r2, oneThousand), Move(payer, r3, oneThousand)}},
      {300, {Take(r1), Take(r2), Take(r3)}},
  };
  EXPECT_EQ(plan, expected);
}

TEST(PointTransferPlanTest, OnePayerToOneReceiverWithChangeBack) {
  // 7,700 points: the payer puts out 10,000 and gets 2,300 back.
  TransferPlan plan;
  BuildPointTransferPlan(plan, 0, {{{0, 250}, {77, 250}, {0, 250}, {-77, 250}}});
  const TransferParty payer{3, 3}, receiver{1, 1};
  // Step 250 returns the change: the receiver puts out 23 hundreds, moves them to the payer, who
  // takes them; the receiver's own take waits for 300.
  const TransferPlan expected = {
      {106, {Put(payer, {1, 0, 0, 0})}},
      {200, {Move(payer, receiver, {1, 0, 0, 0})}},
      {250, {Put(receiver, {0, 0, 2, 3}), Move(receiver, payer, {0, 0, 2, 3}), Take(payer)}},
      {300, {Take(receiver)}},
  };
  EXPECT_EQ(plan, expected);
}

TEST(PointTransferPlanTest, PaymentRounding) {
  struct Case {
    int32_t loss;
    int32_t paid;  // what the payer puts out
  };
  // Losses in hundreds: 16 is paid as 20 and 83 or 96 as 100, the difference coming back at step
  // 250; 10, 15, 73 and 120 are paid exactly with no change.
  const Case cases[] = {{10, 10}, {15, 15}, {16, 20}, {39, 50}, {73, 73}, {83, 100}, {120, 120}, {96, 100}};
  for (const Case& c : cases) {
    TransferPlan plan;
    BuildPointTransferPlan(plan, 0, {{{-c.loss, 1000}, {c.loss, 250}, {0, 250}, {0, 250}}});
    ASSERT_EQ(plan[100].size(), 1u);
    EXPECT_EQ(plan[100][0].sticks, BreakDownSticks(c.paid)) << c.loss;
    // count is used rather than operator[], which would insert an empty step 250.
    EXPECT_EQ(plan.count(250), c.paid > c.loss ? 1u : 0u) << c.loss;
    if (c.paid > c.loss) {
      EXPECT_EQ(plan[250][0].sticks, BreakDownSticks(c.paid - c.loss)) << c.loss;
    }
  }
}

TEST(PointTransferPlanTest, ThreePayersToOneReceiver) {
  TransferPlan plan;
  BuildPointTransferPlan(plan, 1, {{{-26, 250}, {-13, 250}, {52, 250}, {-13, 250}}});
  // Seats are (1 + position) mod 4; each payer puts out under 100 + 2 x position.
  // 2,600 rounds up to 5,000, with 2,400 given back.
  EXPECT_EQ(plan[100], (std::vector<TransferAction>{Put({1, 0}, BreakDownSticks(50))}));
  EXPECT_EQ(plan[102], (std::vector<TransferAction>{Put({2, 1}, BreakDownSticks(13))}));
  EXPECT_EQ(plan[106], (std::vector<TransferAction>{Put({0, 3}, BreakDownSticks(13))}));
  EXPECT_EQ(plan[200].size(), 3u);
  // Every move goes to the receiver at position 2, seat 3.
  for (const TransferAction& move : plan[200]) EXPECT_EQ(move.target, (TransferParty{3, 2}));
  EXPECT_EQ(plan[300].size(), 3u);
  EXPECT_EQ(plan[250], (std::vector<TransferAction>{Put({3, 2}, BreakDownSticks(24)),
                                                     Move({3, 2}, {1, 0}, BreakDownSticks(24)), Take({1, 0})}));
}

TEST(PointTransferPlanTest, PayersWhoCannotCoverTheirLossPutOutWhatTheyHave) {
  const struct {
    int32_t score;
    StickCounts sticks;
  } cases[] = {{30, BreakDownSticks(30)}, {0, {}}, {-40, {}}};
  // A payer short of its loss puts out its whole score as sticks, or an empty put at zero or
  // below, and gets no change.
  for (const auto& c : cases) {
    TransferPlan plan;
    BuildPointTransferPlan(plan, 0, {{{-77, c.score}, {77, 250}, {0, 250}, {0, 250}}});
    EXPECT_EQ(plan[100], (std::vector<TransferAction>{Put({0, 0}, c.sticks)})) << c.score;
    EXPECT_EQ(plan.count(250), 0u) << c.score;  // no change for a short payment
  }
}

TEST(PointTransferPlanTest, TwoReceivers) {
  // Two payers pay the two receivers pairwise.
  TransferPlan plan;
  // Payers at positions 1 and 3 each lose 15 to the receiver one position before them.
  BuildPointTransferPlan(plan, 0, {{{15, 250}, {-15, 250}, {15, 250}, {-15, 250}}});
  const StickCounts fifteen = BreakDownSticks(15);
  const TransferPlan pairs = {
      {100, {Put({1, 1}, fifteen)}},
      {110, {Put({3, 3}, fifteen)}},
      {200, {Move({1, 1}, {0, 0}, fifteen), Move({3, 3}, {2, 2}, fifteen)}},
      {300, {Take({0, 0}), Take({2, 2})}},
  };
  EXPECT_EQ(plan, pairs);
  // One payer pays each of two receivers what it gains.
  BuildPointTransferPlan(plan, 0, {{{-200, 250}, {80, 250}, {0, 250}, {120, 250}}});
  const TransferPlan doubleWin = {
      {100, {Put({0, 0}, BreakDownSticks(80))}},
      {110, {Put({0, 0}, BreakDownSticks(120))}},
      {200, {Move({0, 0}, {1, 1}, BreakDownSticks(80)), Move({0, 0}, {3, 3}, BreakDownSticks(120))}},
      {300, {Take({1, 1}), Take({3, 3})}},
  };
  // Equality with doubleWin shows the second build replaced the earlier plan rather than adding to
  // it.
  EXPECT_EQ(plan, doubleWin);
}

TEST(PointTransferPlanTest, NoChangeEmptiesThePlanAndSeatsWrapFromAnyViewingSeat) {
  TransferPlan plan = {{5, {Take({0, 0})}}};
  // The prefilled entry under key 5 is gone, so building clears the plan first; with no changes
  // nothing is added.
  BuildPointTransferPlan(plan, 0, {});
  EXPECT_TRUE(plan.empty());
  // A viewing seat of -1 (no viewer) still gives seats 0-3.
  BuildPointTransferPlan(plan, -1, {{{10, 250}, {-10, 250}, {0, 250}, {0, 250}}});
  // With viewing seat -1, position 0 is seat 3 and position 1 is seat 0; that payer puts under 100
  // + 2×1 = 102.
  EXPECT_EQ(plan[300], (std::vector<TransferAction>{Take({3, 0})}));
  EXPECT_EQ(plan[102], (std::vector<TransferAction>{Put({0, 1}, BreakDownSticks(10))}));
}

}  // namespace
}  // namespace rules
