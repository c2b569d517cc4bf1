// One group of tiles held by a seat: a called or concealed set, or one group
// of a winning hand's reading.
#pragma once

#include <deque>

#include "game/rules/tiles.h"

namespace rules {

enum MeldKind : int {
  UNKNOWN = 0,
  SHUNTSU = 1,  // sequence
  KOUTSU = 2,   // triplet
  KANTSU = 3,   // quad
  TOITSU = 4,   // pair
};

struct CMeld {
  TileId ctt[4] = {NO_TILE, NO_TILE, NO_TILE, NO_TILE};  // tiles in display order
  MeldKind typ = UNKNOWN;
};

// A seat's called and declared melds, oldest first.
using MeldList = std::deque<CMeld>;

}  // namespace rules
