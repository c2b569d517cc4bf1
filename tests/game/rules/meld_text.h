// A meld as the test tables write it: its tiles in the allocator's notation
// and the seat it was called from.
#pragma once

#include "game/rules/meld.h"
#include "tests/game/rules/tile_allocator.h"

namespace rules::testing {

struct MeldText {
  const char* tiles;
  int source;
};

// Takes the meld's tiles from the hand's allocator, so that they stay
// distinct from the hand's own: three tiles make a pon or chi, four a kan.
inline CMeld TakeMeld(TileAllocator& tiles, const MeldText& meld) {
  const TileVector t = tiles.Take(meld.tiles);
  return t.size() == 4 ? CMeld(t[0], t[1], t[2], t[3], meld.source) : CMeld(t[0], t[1], t[2], meld.source);
}

}  // namespace rules::testing
