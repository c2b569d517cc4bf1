// The winning kinds of a normal hand (four sets and a pair) that waits for
// a tile, found block by block.
#pragma once

#include "game/rules/kind_set.h"
#include "game/rules/shanten.h"

namespace rules {

// Adds every kind (held fewer than four times) that makes the hand of
// `counts` four sets and a pair. Such a hand has either one block of
// residue 1 with the others made of sets, or two blocks of residue 2 with
// the others made of sets; any other hand has no normal wait.
void CollectNormalWaits(KindSet& waits, const KindCounts& counts);

// For a block of residue 1: adds the kinds that make it sets and a pair.
// base is the block's first kind (0, 9, 18, or 27 for the 7 honours);
// another base throws std::out_of_range.
void AddWaitsOfResidue1Block(KindSet& waits, int base, const int* counts);
// For a block of residue 2: adds the kinds that make it sets only.
void AddWaitsOfResidue2Block(KindSet& waits, int base, const int* counts);

}  // namespace rules
