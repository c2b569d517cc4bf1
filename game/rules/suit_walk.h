// The two-ended walk over one numbered suit (9 counts, positions 0-8 for the
// numbers 1-9). The lowest held tile of a block made of sets is either in a
// triplet or starts a sequence, and likewise the highest ends one, so taking
// a triplet at an end that holds three or more and sequences otherwise
// decides whether the block is made of sets, and finds them.
#pragma once

#include <vector>

namespace rules {

struct SuitRange {
  int low = 0;
  int high = 8;
};

// Moves both ends inward past empty positions; true when nothing is left.
bool TrimSuitRange(const int* counts, SuitRange& range);

// Takes a sequence starting at the low end (a second one when all three
// positions are held twice), then the same ending at the high end; the low
// position of every sequence taken is appended to `starts` when given.
// True when the walk is stuck: both ends are still held.
bool TakeEndSequences(int* counts, const SuitRange& range, std::vector<int>* starts = nullptr);

// True when the block is made of sets only; an empty block is.
bool IsSuitComplete(const int* counts);

// Appends the sets that the walk takes from a block: sequences by their
// lowest kind to `sequenceStarts`, triplets by kind to `tripletKinds`. For
// the honours (base 27, 7 counts) every honour held three times is a
// triplet. For an incomplete block the walk stops where it is stuck and
// leaves what it found. A base other than 0, 9, 18 or 27 throws
// std::out_of_range.
void ExtractSuitSets(const int* counts, int base, std::vector<int>& sequenceStarts, std::vector<int>& tripletKinds);

// Sequences only, plus at most one pair: the pair is allowed only while
// `pairUsed` is false, and using it sets `pairUsed`.
bool IsSuitSequencesPlusPair(const int* counts, bool& pairUsed);

}  // namespace rules
