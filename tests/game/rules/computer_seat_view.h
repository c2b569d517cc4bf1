// What a computer-played seat sees of a table, gathered the way the game
// screen gathers it before it asks the vision rater for a discard.
#pragma once

#include <algorithm>
#include <vector>

#include "game/rules/computer_player_rating.h"
#include "game/rules/seat_command.h"
#include "game/rules/table.h"

namespace rules::testing {

struct ComputerSeatView {
  TileVector hand;
  MeldList melds;
  TileKind roundWind = 27;
  TileKind seatWind = 27;
  TileVector doraIndicators;
  int tilesLeft = 0;
  TileVector ownDiscards;
  KindCounts seen{};  // the seat's hand, every river, every meld and the indicators, 0-4
};

// The seat's hand is its command object's concealed tiles.
inline ComputerSeatView ViewOfSeat(const CTable& table, SeatIndex seat) {
  ComputerSeatView view;
  view.hand = table.commands[seat]->ts_pai;
  view.melds = table.hands[seat].tp_furo;
  view.roundWind = table.referee.roundWind;
  view.seatWind = table.hands[seat].tp_jkz;
  view.doraIndicators = table.roundInfo.yp_dora;
  view.tilesLeft = table.roundInfo.yp_crest;
  view.ownDiscards = table.rivers[seat].kp_p1;

  const auto see = [&view](TileId tile) {
    if (IsValidTileId(tile)) ++view.seen[KindOf(tile)];
  };
  std::for_each(view.hand.begin(), view.hand.end(), see);
  std::for_each(view.doraIndicators.begin(), view.doraIndicators.end(), see);
  for (SeatIndex other = 0; other < SEAT_COUNT; ++other) {
    // Called discards left the river for the caller's meld.
    for (TileId tile : table.rivers[other].kp_p2) see(tile);
    for (const CMeld& meld : table.hands[other].tp_furo) std::for_each(meld.ctt, meld.ctt + 4, see);
  }
  for (int& count : view.seen) count = std::clamp(count, 0, 4);
  return view;
}

inline void RateByVision(std::vector<int>& ratings, const ComputerSeatView& view) {
  RateDiscardsByVision(ratings, view.hand, view.melds, view.roundWind, view.seatWind, view.doraIndicators,
                       view.tilesLeft, view.ownDiscards, view.seen);
}

}  // namespace rules::testing
