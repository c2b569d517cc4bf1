// Quick tests that a complete hand holds a yaku, for deciding whether a seat
// may win at all. They answer true only for yaku that are certainly present
// and leave the situational ones (riichi, last tile, first go-around,
// replacement draw, seven pairs by tsumo, thirteen orphans) to the caller.
#pragma once

#include "game/rules/meld.h"

namespace rules {

// Counts of the concealed tiles, the winning tile included, by kind.
using HandCounts = int[KIND_COUNT];

bool HasYakuOnTsumo(TileKind winning, const HandCounts& counts, const MeldList& melds, TileKind seatWind,
                    TileKind roundWind);
bool HasYakuOnRon(TileKind winning, const HandCounts& counts, const MeldList& melds, TileKind seatWind,
                  TileKind roundWind);

// For counts holding exactly a pair and at most one set: writes the set into
// `found` (typ SHUNTSU or KOUTSU with min, max and ivt 1; typ UNKNOWN and no
// kinds when only the pair is there) and tells whether the split exists.
bool SplitPairAndSet(CMeld& found, const HandCounts& counts);

// Every meld either belongs to the yaku whose sets were taken out, as the
// predicate says, or is the set that SplitPairAndSet found.
template <class BelongsToYaku>
bool MeldsMatchSplit(const MeldList& melds, const CMeld& found, BelongsToYaku belongs) {
  for (const CMeld& m : melds) {
    if (belongs(m)) continue;
    const bool same = m.typ == SHUNTSU ? found.typ == SHUNTSU && found.min == m.min
                                       : found.typ == KOUTSU && found.min == m.min;
    if (!same) return false;
  }
  return true;
}

// The tiles left after a repeated sequence came out of a concealed hand (8
// of 14 without kans) form sets and a pair.
bool CheckRestSetsAndPair(const int* suitSums, const HandCounts& counts);
// What is left after the winning sequence came out is sequences and a pair
// that is no value tile.
bool IsPinfuRest(const int* suitSums, HandCounts& counts, TileKind seatWind, TileKind roundWind);

}  // namespace rules
