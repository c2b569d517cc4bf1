/*
 * Decides whether a numbered suit splits into sets by walking in from both ends, and records the
 * sets it takes. Walk repeatedly trims empty ends, takes a triplet at any end holding three or
 * more, then takes sequences from each end through TakeEndSequences. It stops when nothing is left
 * or when both ends are still held. Callers always hand it a copy, so their counts stay untouched.
 * A WalkRecord with null members records nothing.
 */
#include "game/rules/suit_walk.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace rules {

namespace {

using Suit = std::array<int, 9>;

Suit CopySuit(const int* counts) {
  Suit copy;
  std::copy(counts, counts + 9, copy.begin());
  return copy;
}

// Optional sinks for the sets the walk takes; null members mean the walk only tests the block.
struct WalkRecord {
  std::vector<int>* sequenceStarts = nullptr;
  std::vector<int>* tripletPositions = nullptr;
};

void TakeTriplet(Suit& counts, int p, const WalkRecord& record) {
  counts[p] -= 3;
  if (record.tripletPositions) record.tripletPositions->push_back(p);
}

// Runs the walk on `counts` (changed in place); true when every tile went
// into a set. Without triplets it looks for sequences only.
bool Walk(Suit& counts, bool takeTriplets, const WalkRecord& record) {
  SuitRange range;
  // An empty block counts as complete.
  if (TrimSuitRange(counts.data(), range)) return true;
  for (;;) {
    if (takeTriplets) {
      if (counts[range.low] >= 3) TakeTriplet(counts, range.low, record);
      if (counts[range.high] >= 3) TakeTriplet(counts, range.high, record);
    }
    if (counts[range.low] > 0 && counts[range.high] > 0 &&
        TakeEndSequences(counts.data(), range, record.sequenceStarts)) {
      return false;
    }
    if (TrimSuitRange(counts.data(), range)) return true;
  }
}

bool IsSequencesOnly(const int* counts) {
  Suit copy = CopySuit(counts);
  return Walk(copy, false, {});
}

}  // namespace

bool TrimSuitRange(const int* counts, SuitRange& range) {
  while (range.low < range.high && counts[range.low] <= 0) ++range.low;
  while (range.high > range.low && counts[range.high] <= 0) --range.high;
  // low stops at high, so the last remaining position is checked here and its count decides
  // whether the block is empty.
  return counts[range.low] <= 0;
}

bool TakeEndSequences(int* counts, const SuitRange& range, std::vector<int>* starts) {
  auto takeFrom = [&](int first) {
    // Takes two sequences in one step when all three positions hold at least two. For example,
    // 2-2-2 at positions 4-6 removes both sequences starting at 4 at once.
    int taken = std::min({counts[first], counts[first + 1], counts[first + 2]}) >= 2 ? 2 : 1;
    for (int i = 0; i < 3; ++i) counts[first + i] -= taken;
    if (starts) starts->insert(starts->end(), taken, first);
  };
  int low = range.low;
  int high = range.high;
  // low < 7 keeps low + 2 within the nine counts, and high > 1 does the same at the high end.
  if (low < 7 && counts[low] > 0 && counts[low + 1] > 0 && counts[low + 2] > 0) takeFrom(low);
  if (high > 1 && counts[high - 2] > 0 && counts[high - 1] > 0 && counts[high] > 0) takeFrom(high - 2);
  // The counts are read after the takes and the range is not trimmed here, so an end emptied by a
  // take reads 0 and lets the walk continue.
  return counts[low] > 0 && counts[high] > 0;
}

bool IsSuitComplete(const int* counts) {
  Suit copy = CopySuit(counts);
  return Walk(copy, true, {});
}

void ExtractSuitSets(const int* counts, int base, std::vector<int>& sequenceStarts, std::vector<int>& tripletKinds) {
  if (base == 27) {
    for (int p = 0; p < 7; ++p) {
      // Honour counts of 2 or 4 are not reported as triplets.
      if (counts[p] == 3) tripletKinds.push_back(base + p);
    }
    return;
  }
  if (base != 0 && base != 9 && base != 18) throw std::out_of_range("not a block base: " + std::to_string(base));
  std::vector<int> starts;
  std::vector<int> triplets;
  Suit copy = CopySuit(counts);
  Walk(copy, true, {&starts, &triplets});
  for (int p : starts) sequenceStarts.push_back(base + p);
  for (int p : triplets) tripletKinds.push_back(base + p);
}

bool IsSuitSequencesPlusPair(const int* counts, bool& pairUsed) {
  // No pair is spent when sequences alone cover the block.
  if (IsSequencesOnly(counts)) return true;
  if (pairUsed) return false;
  Suit copy = CopySuit(counts);
  for (int p = 0; p < 9; ++p) {
    if (copy[p] < 2) continue;
    copy[p] -= 2;
    bool found = IsSequencesOnly(copy.data());
    copy[p] += 2;
    if (found) {
      pairUsed = true;
      return true;
    }
  }
  return false;
}

}  // namespace rules
