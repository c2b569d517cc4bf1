// TableInfoModel: what the table screen's owner tells the head-up display:
// the dice (at rest or thrown, still tumbling or not, their values), the
// dealer's seat, the first dealer, the honba sticks and the seats' marks.
// The owner keeps and changes it; the table information panel reads it
// every frame and draws the dice tumbling on its own while they roll.
#pragma once

#include <array>

namespace app {

struct TableInfoModel {
  static constexpr int kDiceAtRest = 0;
  static constexpr int kDiceThrown = 1;
  // Hand-result marks of a seat.
  enum ResultMark : int { MARK_NONE = -1, MARK_TSUMO = 0, MARK_RON = 1, MARK_DEALT_IN = 2 };

  // The first-dealer marker goes in front of the seat (any int, wrapped).
  void SetFirstDealer(int seat);
  // The marks of a table with live players: nothing in the practice and
  // examination game sets them, kept as that table's interface.
  void SetReadyMark(int seat, bool ready);
  // A winner with a discarder is marked ron and the discarder dealt in;
  // without one (-1) the winner is marked tsumo. The marks are shown from
  // then on, even when neither seat is one of the table's.
  void SetHandResultMarks(int winner, int discarder);

  int dicePhase = kDiceAtRest;
  bool diceRolling = false;
  // The values the dice show once they stop.
  std::array<int, 2> dice{1, 6};
  // The dealer's seat relative to the player (0..3): the centre plate's
  // overlay and the thrown dice turn to it.
  int dealerSeat = 0;
  // The game's first dealer relative to the player, -1 before it is set:
  // the marker sits in front of it, and equal scores rank from it.
  int firstDealerSeat = -1;
  // Honba sticks on the table: one drawn per stick up to nine, past nine
  // one stick and the number.
  int stickCount = 0;
  // The per-seat marks are drawn once a hand's result is marked.
  bool marksShown = false;
  std::array<bool, 4> readyMark{};
  std::array<int, 4> resultMark{MARK_NONE, MARK_NONE, MARK_NONE, MARK_NONE};
};

}  // namespace app
