// Hands laid into a practice or examination wall before it is dealt, shared
// by the puzzle scene tests and the puzzle frame benchmark: the player's
// thirteen tiles go to deal indices 82..94, the draws follow from 95.
#pragma once

#include <cstddef>
#include <vector>

#include "game/rules/tiles.h"
#include "game/table/panels/wall_view.h"

namespace app {

constexpr int kFirstHandDeal = 82;    // the deal index of the player's first tile
constexpr int kRiggedWinDeal = 96;    // the deal index of the rigged winning tile

// Lays `hand` at the player's deal indices.
inline void LayRiggedHand(CWallView& wall, const std::vector<rules::TileId>& hand) {
  for (size_t i = 0; i < hand.size(); ++i) wall.tiles[kFirstHandDeal + i] = hand[i];
}

// Deals a hand of a pure straight in one suit and 2-3-4 and a single 5 of
// another, free of the shown indicator's dora: the first draw is a north
// wind, the second the winning 5.
inline void RigWinningWall(CWallView& wall) {
  const int doraSuit = rules::KindOf(wall.lastIndicator) < 27 ? rules::KindOf(wall.lastIndicator) / 9 : -1;
  const int straight = doraSuit == 0 ? 1 : 0;
  const int other = doraSuit == 2 || straight == 1 ? (doraSuit == 2 ? (straight == 0 ? 1 : 0) : 2) : 2;
  std::vector<rules::TileId> hand;
  for (int k = 0; k < 9; ++k) hand.push_back(64 + straight * 9 + k);
  for (int k = 1; k <= 4; ++k) hand.push_back(64 + other * 9 + k);
  LayRiggedHand(wall, hand);
  wall.tiles[95] = 64 + 30;
  // The single wait is on the 5 (kind index 4), copy 2: never a red five.
  wall.tiles[kRiggedWinDeal] = 128 + other * 9 + 4;
}

}  // namespace app
