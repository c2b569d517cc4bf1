/*
 * Classifies one block of a hand, either a numbered suit of 9 counts or the 7 honours, by its tile
 * count modulo 3, and marks into a KindSet the held kinds whose removal leaves that block in a
 * wanted shape. The numbered markers share MarkHeldWhere, which checks the suit base and then
 * tries each held position with one removal test. The honour markers share MarkHonoursHeld, which
 * looks at the counts alone. The classifiers write `code` only for residue 2, so a caller must not
 * read it after another residue.
 */
#include "game/rules/riichi_discards.h"

#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/rules/suit_shape.h"
#include "game/rules/suit_walk.h"

namespace rules {

namespace {

// Kind index of the first honour: the honour markers set 27 + p for p from 0 to 6.
constexpr int kHonourBase = 27;

// Example: counts 3, 1, 1 sum to 5 and give residue 2.
int Residue(const int* counts, int size) { return std::accumulate(counts, counts + size, 0) % 3; }

void RequireSuitBase(int base) {
  if (base != 0 && base != 9 && base != 18) throw std::out_of_range("not a numbered suit base: " + std::to_string(base));
}

// Adds base + p for every held position p that passes `test`.
template <class Test>
void MarkHeldWhere(KindSet& candidates, int base, const int* counts9, Test test) {
  // The base is checked before any count is read, so a wrong base throws even when nothing would
  // be marked.
  RequireSuitBase(base);
  for (int p = 0; p < 9; ++p) {
    // Only held positions are tried, so a test never removes a tile from a zero count.
    if (counts9[p] > 0 && test(counts9, p)) candidates.Set(base + p);
  }
}

void MarkHonoursHeld(KindSet& candidates, const int* counts7, bool (*wanted)(int count)) {
  for (int p = 0; p < 7; ++p) {
    if (wanted(counts7[p])) candidates.Set(kHonourBase + p);
  }
}

}  // namespace

bool ClassifyRiichiSuit(int& code, const int* counts9) {
  if (Residue(counts9, 9) != 2) return !IsSuitComplete(counts9);
  // Sets plus a pair is tried before waiting, so a block that is both gets code 2.
  if (IsSuitSetsPlusPair(counts9)) {
    code = 2;
    return false;
  }
  if (IsSuitWaiting(counts9)) {
    code = 1;
    return false;
  }
  code = 0;
  return true;
}

bool ClassifyRiichiHonours(int& code, const int* counts7) {
  if (Residue(counts7, 7) != 2) return !AreHonoursComplete(counts7);
  int pairs = 0;
  bool singleOrQuad = false;
  // Example: counts 2, 3 sum to 5, residue 2, with one pair and no single or quad, so code 2 and
  // false; counts 2, 2, 1 have two pairs, so code 0 and true.
  for (int p = 0; p < 7; ++p) {
    pairs += counts7[p] == 2;
    singleOrQuad |= counts7[p] == 1 || counts7[p] == 4;
  }
  if (singleOrQuad || pairs > 1) {
    code = 0;
    return true;
  }
  code = 2;
  return false;
}

void MarkDiscardsToComplete(KindSet& candidates, int base, const int* counts) {
  // Honours are sorted out before the base check, so base 27 is accepted here although
  // RequireSuitBase rejects it.
  if (base == kHonourBase) {
    // A honour block of residue 0 or 2 marks nothing.
    if (Residue(counts, 7) == 1) MarkHonourSinglesAndQuads(candidates, counts);
    return;
  }
  RequireSuitBase(base);
  // A suit block of residue 0 or 2 marks nothing.
  if (Residue(counts, 9) == 1) MarkHeldWhere(candidates, base, counts, IsSuitCompleteWithRemoved);
}

void MarkDiscardsToSetsPlusPair(KindSet& candidates, int base, const int* counts9) {
  MarkHeldWhere(candidates, base, counts9, IsSuitSetsPlusPairWithRemoved);
}

void MarkDiscardsToWaiting(KindSet& candidates, int base, const int* counts9) {
  MarkHeldWhere(candidates, base, counts9, IsSuitWaitingWithRemoved);
}

void MarkDiscardsToSingleOrPairWait(KindSet& candidates, int base, const int* counts9) {
  // Either shape is enough; both tests remove the same position.
  MarkHeldWhere(candidates, base, counts9, [](const int* counts, int p) {
    return IsSuitSetsPlusSingleWithRemoved(counts, p) || IsSuitPairPlusWaitingWithRemoved(counts, p);
  });
}

void MarkHonourSinglesAndQuads(KindSet& candidates, const int* counts7) {
  MarkHonoursHeld(candidates, counts7, [](int count) { return count == 1 || count == 4; });
}

void MarkCompleteSuitTriplets(KindSet& candidates, int base, const int* counts9) {
  RequireSuitBase(base);
  std::vector<int> sequences;
  std::vector<int> triplets;
  // Sequences are found but dropped. The triplet kinds already include the base passed in, so they
  // are set as they come back.
  ExtractSuitSets(counts9, base, sequences, triplets);
  for (int kind : triplets) candidates.Set(kind);
}

void MarkHonourTriplets(KindSet& candidates, const int* counts7) {
  MarkHonoursHeld(candidates, counts7, [](int count) { return count == 3; });
}

}  // namespace rules
