// Evaluation of a complete hand: every reading of it scored, the best kept.
#pragma once

#include "game/rules/hand_result.h"
#include "game/rules/kind_set.h"

namespace rules {

// Scores the complete hand `hand` (the concealed tiles with the winning tile;
// entries NO_TILE are skipped) and returns the best reading. Only the
// winning tile's kind matters, except that the chosen reading's groups are
// rebuilt around this very tile. The ura indicators count only with riichi
// (riichiKind 1 riichi, any other non-zero value double riichi). Winds are
// kinds 27-30; seat wind 27 is the dealer. A hand with no reading gives the
// default record with only i_rch, i_oya and c_pai set; so does a call with a
// wind outside 27-30 or a tile that is not one of the 136, which is refused
// before any table is read.
CHandResult EvaluateHand(TileId winningTile, const TileVector& hand, const MeldList& melds, int riichiKind,
                         bool ippatsu, bool tsumo, bool chankan, bool rinshan, bool houtei, bool haitei,
                         bool firstGoAround, TileKind roundWind, TileKind seatWind,
                         const TileVector& doraIndicators, const TileVector& uraIndicators);

// The wait of a reading from the winning kind, the pair kind and the kinds at
// which its concealed sequences start; the order single > closed > edge >
// two-sided > double pair gives each win its highest fu.
WaitKind ClassifyWait(TileKind winning, TileKind pair, const KindSet& sequenceStarts);

// Clears every non-yakuman yaku when a yakuman is present; tells whether one was.
bool ApplyYakumanFilter(YakuSet& yaku);

}  // namespace rules
