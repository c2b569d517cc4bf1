// How a computer-played seat rates its discards. Both raters clear the
// ratings and append one rating per hand tile, in hand order; the lower the
// rating, the better that tile is to discard. The caller picks among the
// tiles it allows and breaks ties.
//
// A hand tile that is not one of the 136 tiles, more than 14 tiles or a kind
// held more than 4 times is a broken contract and throws std::out_of_range.
#pragma once

#include <vector>

#include "game/rules/meld.h"
#include "game/rules/shanten.h"
#include "game/rules/tiles.h"

namespace rules {

// The plans of the vision rater, as named in ComputerPlayerVisionText.
enum class Vision : int {
  kCharacters,      // going for one suit; the three in suit code order
  kCircles,
  kBamboo,
  kReadyChanges,    // ready: weigh the changes of the wait
  kSets,            // four sets and a pair
  kThirteenOrphans,
  kSevenPairs,
  kThreeColours,    // four sets and a pair, leaning to one number in three suits
};

// The Shift_JIS name of a plan.
const char* VisionName(Vision vision);

// Rates by the shanten left after the discard and the tile's shape.
void RateDiscardsByShanten(std::vector<int>& ratings, const TileVector& hand);

// Chooses a plan for the hand, then rates each discard by it; a ready hand's
// discards are rated down to the value of the waits they leave. Writes the
// plan's name to ComputerPlayerVisionText: the text is cleared first and
// only its first name in a call is kept, so a one-suit plan shows even when
// the ratings follow another plan.
//
// `tilesLeft` is the number of tiles still to be drawn in the hand;
// `ownDiscards` every tile the seat discarded; `seenCounts` per kind the
// copies the seat can see (its hand, the rivers, the declared melds and the
// dora indicators), 0-4.
void RateDiscardsByVision(std::vector<int>& ratings, const TileVector& hand, const MeldList& melds,
                          TileKind roundWind, TileKind seatWind, const TileVector& doraIndicators, int tilesLeft,
                          const TileVector& ownDiscards, const KindCounts& seenCounts);

}  // namespace rules
