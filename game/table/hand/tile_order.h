// The order in which the player's hand is shown, and the steps by which the
// hand panel's sorting animation reaches it: one tile taken out and put back
// per step, the longest moves first, at most kMaxSortMoves per draw.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "game/rules/tiles.h"

namespace app {

// The three suits in their display order, by code: 0 characters, circles,
// bamboo; 1 bamboo, circles, characters; 2 circles, bamboo, characters; 3
// characters, bamboo, circles; 4 bamboo, characters, circles; 5 circles,
// characters, bamboo.
inline constexpr int kSuitOrderCount = 6;

// Per numbered suit (characters, circles, bamboo): how many tiles the row
// holds and the sum of their display positions.
struct SuitPlacement {
  std::array<int, 3> counts{};
  std::array<int, 3> positionSums{};
};

// A suit of more than 8 tiles first, a missing suit last, the others in the
// order in which they already lie (by the mean position of their tiles);
// equal means keep characters, circles, bamboo.
int ChooseSuitOrder(const SuitPlacement& placement);

// 9 x (place of the suit in the order) + number for a numbered kind; an
// honour, and every kind under an order outside 0-5, is its own key.
int SortKeyOf(rules::TileKind kind, int suitOrder);

// The state of one sort of the hand panel's row.
struct HandSortState {
  static constexpr int kMaxSortMoves = 30;

  std::vector<int> sortedPosition;  // sorted index -> display position
  std::vector<int> targetIndex;     // display position -> sorted index
  int movingPosition = -1;          // the tile the last step moved, and where to
  int destination = -1;
  int sortCount = 0;                // tiles in the row when the sort began
  int heldSlot = -1;                // the selected slot when the sort began
  int suitOrder = -1;               // -1: choose again
  int movesMade = 0;                // within the current draw
};

// Fills the suit order when it is unset (the last position, the drawn
// tile's, is not counted) and both index tables. `kinds` gives the tile
// kind at each display position 0..sortCount - 1, -1 for none.
void ComputeSortOrder(HandSortState& sort, const std::vector<rules::TileKind>& kinds);

// The display position of the next tile to move, -1 when the row is sorted,
// every mover is `excluded`, or the draw's moves are used up.
int PickNextSortMove(HandSortState& sort, int excluded);

// Where the tile at display position p goes: its display position after it
// is taken out at p and put back.
int GetSortMoveTarget(const HandSortState& sort, int p);

// Moves the entry at `from` to `to`, the entries between them one step
// toward `from`: the row after the hand panel's MoveTile.
template <typename T>
void RotateRow(std::vector<T>& row, int from, int to) {
  if (from < to) {
    std::rotate(row.begin() + from, row.begin() + from + 1, row.begin() + to + 1);
  } else if (to < from) {
    std::rotate(row.begin() + to, row.begin() + from, row.begin() + from + 1);
  }
}

}  // namespace app
