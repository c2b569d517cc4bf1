// Hands laid into a practice or examination wall before it is dealt, shared
// by the puzzle scene tests and the puzzle frame benchmark: the player's
// thirteen tiles go to deal indices 82..94, the draws follow from 95.
#pragma once

#include <cstddef>
#include <vector>

#include "game/rules/puzzle_wall.h"
#include "game/rules/tiles.h"

namespace app {

constexpr int kFirstHandDeal = 82;    // the deal index of the player's first tile
constexpr int kRiggedWinDeal = 96;    // the deal index of the rigged winning tile

// Puts the tiles of a dealt wall in another order: `rearrange` edits them
// by deal index, and what had left the wall has left the new one as well.
template <typename Rearrange>
void RearrangeWall(rules::CPuzzleWall& wall, Rearrange rearrange) {
  rules::CPuzzleWall::Tiles tiles = wall.AllTiles();
  rearrange(tiles);
  rules::CPuzzleWall rearranged(tiles);
  for (int i = 0; i < wall.IndicatorsShown(); ++i) rearranged.RevealIndicator();
  for (int i = 0; i < wall.LiveDrawn(); ++i) rearranged.DrawLive();
  for (int i = 0; i < wall.ReplacementsDrawn(); ++i) rearranged.DrawReplacement();
  wall = rearranged;
}

// Lays `hand` at the player's deal indices.
inline void LayRiggedHand(rules::CPuzzleWall::Tiles& tiles, const std::vector<rules::TileId>& hand) {
  for (size_t i = 0; i < hand.size(); ++i) tiles[kFirstHandDeal + i] = hand[i];
}

// Deals a hand of a pure straight in one suit and 2-3-4 and a single 5 of
// another, free of the shown indicator's dora: the first draw is a north
// wind, the second the winning 5.
inline void RigWinningWall(rules::CPuzzleWall& wall) {
  const int doraSuit = rules::KindOf(wall.LastIndicator()) < 27 ? rules::KindOf(wall.LastIndicator()) / 9 : -1;
  const int straight = doraSuit == 0 ? 1 : 0;
  const int other = doraSuit == 2 || straight == 1 ? (doraSuit == 2 ? (straight == 0 ? 1 : 0) : 2) : 2;
  std::vector<rules::TileId> hand;
  for (int k = 0; k < 9; ++k) hand.push_back(64 + straight * 9 + k);
  for (int k = 1; k <= 4; ++k) hand.push_back(64 + other * 9 + k);
  RearrangeWall(wall, [&](rules::CPuzzleWall::Tiles& tiles) {
    LayRiggedHand(tiles, hand);
    tiles[95] = 64 + 30;
    // The single wait is on the 5 (kind index 4), copy 2: never a red five.
    tiles[kRiggedWinDeal] = 128 + other * 9 + 4;
  });
}

}  // namespace app
