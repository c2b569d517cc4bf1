// TableInfoModel: what the table screen's owner tells the head-up display:
// the dice (at rest or thrown, still tumbling or not, their values) and the
// dealer's seat. The owner keeps and changes it; the table information panel
// reads it every frame and draws the dice tumbling on its own while they
// roll.
#pragma once

#include <array>

namespace app {

struct TableInfoModel {
  static constexpr int kDiceAtRest = 0;
  static constexpr int kDiceThrown = 1;

  int dicePhase = kDiceAtRest;
  bool diceRolling = false;
  // The values the dice show once they stop.
  std::array<int, 2> dice{1, 6};
  // The dealer's seat relative to the player (0..3): the centre plate's
  // overlay and the thrown dice turn to it.
  int dealerSeat = 0;
};

}  // namespace app
