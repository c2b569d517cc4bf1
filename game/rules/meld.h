// One group of tiles held by a seat: a called or concealed set, or one group
// of a winning hand's reading.
#pragma once

#include <deque>
#include <iosfwd>

#include "game/rules/serializable.h"
#include "game/rules/tiles.h"

namespace rules {

enum MeldKind : int {
  UNKNOWN = 0,
  SHUNTSU = 1,  // sequence
  KOUTSU = 2,   // triplet
  KANTSU = 3,   // quad
  TOITSU = 4,   // pair
};

// Where the taken tile of a meld came from, as the distance from the holder.
enum MeldSource : int {
  FROM_OWN_HAND = 0,
  FROM_NEXT_SEAT = 1,
  FROM_OPPOSITE_SEAT = 2,
  FROM_PREVIOUS_SEAT = 3,
  FROM_DISCARD = 4,  // a triplet of a reading completed by a discard
};

class CMeld : public CSerializable {
 public:
  CMeld() = default;
  CMeld(TileId a, TileId b, TileId c, TileId d, int source);
  CMeld(TileId a, TileId b, TileId c, int source);
  CMeld(TileId a, TileId b, int source);

  // Sets every field from the tiles (NO_TILE for the missing ones) and the
  // source; the place of the taken tile in `ctt` shows where it came from:
  // last from the next seat, in the middle from the opposite one, first from
  // the previous one. A source of -1 is the own hand, stored as 0.
  void Fill(TileId a, TileId b, TileId c, TileId d, int source);
  // An open triplet becomes an added kan with the tile t.
  void UpgradeToKan(TileId t);
  // "{min..max,tgt-frm,KIND}" for dumps.
  void Text(std::ostream& out) const;

  void Save(KeyValueMap& map) const override;
  void Load(KeyValueMap& map) override;

  TileId ctt[4] = {NO_TILE, NO_TILE, NO_TILE, NO_TILE};  // tiles in display order
  TileKind min = NO_TILE;
  TileKind max = NO_TILE;
  TileId tgt = NO_TILE;  // the tile taken from another seat
  int frm = FROM_OWN_HAND;
  MeldKind typ = UNKNOWN;
  int red = 0;             // red fives in the meld
  unsigned char ivt = 1;   // 1 when the group is concealed (a kan has 0)
  int fu = 0;
};

// A kan declared from the own hand keeps the hand concealed.
inline bool IsConcealedKan(const CMeld& meld) { return meld.typ == KANTSU && meld.frm <= FROM_OWN_HAND; }

// A seat's called and declared melds, oldest first.
using MeldList = std::deque<CMeld>;

}  // namespace rules
