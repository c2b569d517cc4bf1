// Whole games in which computer seats choose their discards with the vision
// rater against seats that throw a random tile: the games run through the
// table without an engine error, and the rater wins more hands.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

#include "game/rules/runtime_random.h"
#include "game/rules/seat_command.h"
#include "tests/game/rules/computer_seat_view.h"
#include "tests/game/rules/table_driver.h"

namespace rules::testing {
namespace {

// A thousand hands take about a second here and a few under the sanitizers.
constexpr int kContestHands = 1000;
constexpr uint32_t kContestSeed = 1214;

// The tiles the seat may throw now: not a kind forbidden right after its
// call, unless every tile is.
std::vector<int> AllowedIndices(const CTable& table, SeatIndex seat) {
  const CSeatCommand& command = *table.commands[seat];
  std::vector<int> allowed;
  for (int i = 0; i < static_cast<int>(command.ts_pai.size()); ++i) {
    if (!command.ts_noc.Contains(KindOf(command.ts_pai[i]))) allowed.push_back(i);
  }
  if (allowed.empty()) {
    for (int i = 0; i < static_cast<int>(command.ts_pai.size()); ++i) allowed.push_back(i);
  }
  return allowed;
}

// The lowest rating among the allowed tiles; the first of equals.
TileId VisionDiscard(const CTable& table, SeatIndex seat) {
  std::vector<int> ratings;
  RateByVision(ratings, ViewOfSeat(table, seat));
  int best = -1;
  for (int i : AllowedIndices(table, seat)) {
    if (best < 0 || ratings.at(i) < ratings.at(best)) best = i;
  }
  return table.commands[seat]->ts_pai.at(best);
}

TileId RandomDiscard(const CTable& table, SeatIndex seat) {
  const std::vector<int> allowed = AllowedIndices(table, seat);
  const int pick = allowed.at(ApplicationRandom().Next() % static_cast<int>(allowed.size()));
  return table.commands[seat]->ts_pai.at(pick);
}

TEST(ComputerPlayerSimulationTest, VisionRaterWinsMoreHandsThanRandomDiscards) {
  // Two seats of each kind; the kinds change seats from game to game, so
  // neither keeps the first deal.
  std::array<int, 2> wins{};  // [random, vision]
  int hands = 0;
  for (uint32_t game = 0; hands < kContestHands; ++game) {
    const bool visionOnEven = game % 2 == 0;
    const auto usesVision = [visionOnEven](SeatIndex seat) { return (seat % 2 == 0) == visionOnEven; };
    CTable table;
    CTableDriver driver(table, kContestSeed + game);
    driver.SetDiscardPolicy([&usesVision](const CTable& t, SeatIndex seat) {
      return usesVision(seat) ? VisionDiscard(t, seat) : RandomDiscard(t, seat);
    });
    driver.StartGame();
    while (!driver.GameOver() && hands < kContestHands) {
      const HandOutcome outcome = driver.PlayHand();
      ++hands;
      for (SeatIndex winner : outcome.winners) ++wins[usesVision(winner) ? 1 : 0];
    }
    if (driver.GameOver()) driver.EndGame();
  }

  // Each kind sits in two seats of every hand.
  const double seatHands = 2.0 * hands;
  std::printf("hands %d: vision seats won %d (%.1f%% per seat), random seats won %d (%.1f%% per seat)\n", hands,
              wins[1], 100.0 * wins[1] / seatHands, wins[0], 100.0 * wins[0] / seatHands);
  EXPECT_GT(wins[1], wins[0]);
}

}  // namespace
}  // namespace rules::testing
