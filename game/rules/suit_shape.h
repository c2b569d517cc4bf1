// Shape tests of one block's counts. A numbered suit is 9 counts (positions
// 0-8 for the numbers 1-9); the honours are 7 counts (east to red dragon).
// Every test works on its own copy of the counts and is exact: it answers
// whether some split of the tiles has the named shape.
//
// The forms "WithAdded"/"WithRemoved" ask the same of the block with one
// more or one fewer tile at position p. They answer false for a position
// outside 0-8 and for removing a tile that is not held.
#pragma once

namespace rules {

// Every honour count is 0 or 3.
bool AreHonoursComplete(const int* counts7);
// Honour triplets and exactly one honour pair.
bool AreHonoursSetsPlusPair(const int* counts7);

bool IsSuitCompleteWithAdded(const int* counts, int p);
bool IsSuitCompleteWithRemoved(const int* counts, int p);

// Sets and exactly one single tile.
bool IsSuitSetsPlusSingle(const int* counts);
bool IsSuitSetsPlusSingleWithRemoved(const int* counts, int p);

// Sets and one pair.
bool IsSuitSetsPlusPair(const int* counts);
bool IsSuitSetsPlusPairWithAdded(const int* counts, int p);
bool IsSuitSetsPlusPairWithRemoved(const int* counts, int p);

// One added tile (of a kind held fewer than four times) makes the block
// sets only.
bool IsSuitWaiting(const int* counts);
bool IsSuitWaitingWithRemoved(const int* counts, int p);

// A pair, and a rest that is empty or waiting.
bool IsSuitPairPlusWaiting(const int* counts);
bool IsSuitPairPlusWaitingWithRemoved(const int* counts, int p);

// The number of counts of the block starting at kind `base`: 9 for 0, 9 and
// 18, 7 for the honours (27); another base throws std::out_of_range.
int BlockSize(int base);

// Whether a tile added at position p could join any group: p itself is
// held or, in a numbered suit, a position within two of it.
bool CanJoinGroup(int base, const int* counts, int p);

// Sets and one pair for any block: base 27 reads 7 honour counts, 0, 9 or
// 18 a numbered suit; another base throws std::out_of_range.
bool IsBlockSetsPlusPair(int base, const int* counts);
// Sets only, for any block as above.
bool IsBlockComplete(int base, const int* counts);

}  // namespace rules
