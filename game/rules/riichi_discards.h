// Block classification and discard markers behind the riichi-discard
// candidates: which discards leave a hand of one tile too many waiting.
// Each marker adds base + p to the candidate set for every qualifying
// position p of one block; base is 0, 9 or 18 for a numbered suit (9
// counts), and the honour markers read the 7 honour counts. A numbered
// marker given another base throws std::out_of_range.
#pragma once

#include "game/rules/kind_set.h"

namespace rules {

// Returns whether the block needs a discard. Residue 0 or 1: true unless
// the block is sets only. Residue 2: sets and a pair give code 2 and false;
// else waiting gives code 1 and false; else code 0 and true. `code` is only
// written for residue 2.
bool ClassifyRiichiSuit(int& code, const int* counts9);
// The same for the honours: residue 0 or 1, true unless every count is 0
// or 3; residue 2, an honour held once or four times or a second pair gives
// code 0 and true, otherwise code 2 and false.
bool ClassifyRiichiHonours(int& code, const int* counts7);

// A block of residue 1 only: the discards that leave it sets only; for the
// honours (base 27) every honour held once or four times.
void MarkDiscardsToComplete(KindSet& candidates, int base, const int* counts);
// The discards that leave sets and a pair.
void MarkDiscardsToSetsPlusPair(KindSet& candidates, int base, const int* counts9);
// The discards that leave the block waiting.
void MarkDiscardsToWaiting(KindSet& candidates, int base, const int* counts9);
// The discards that leave sets and a single, or else a pair and a waiting rest.
void MarkDiscardsToSingleOrPairWait(KindSet& candidates, int base, const int* counts9);
// Every honour held once or four times.
void MarkHonourSinglesAndQuads(KindSet& candidates, const int* counts7);
// The triplets of the decomposition that the two-ended walk finds.
void MarkCompleteSuitTriplets(KindSet& candidates, int base, const int* counts9);
// Every honour held exactly three times.
void MarkHonourTriplets(KindSet& candidates, const int* counts7);

}  // namespace rules
