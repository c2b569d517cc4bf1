/*
 * Answers shape questions about one block of tile counts: sets only, sets plus one single or one
 * pair, and waiting on one tile. These tests are built on the exact set test of the suit walk.
 * Variants that change one count work on a local copy through WithChangeAt. The single and pair
 * tests try each position with tiles taken out through AnyWithTaken, so the caller's array is
 * never modified. Honour blocks need no walk, because without sequences each count decides on its
 * own.
 */
#include "game/rules/suit_shape.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "game/rules/suit_walk.h"

namespace rules {

namespace {

using Suit = std::array<int, 9>;
using SuitTest = bool (*)(const int* counts);

// Runs `test` on a copy of the counts with one tile more (delta +1) or one
// fewer (delta -1) at p.
bool WithChangeAt(const int* counts, int p, int delta, SuitTest test) {
  if (p < 0 || p > 8) return false;
  // Removing a tile from an empty position would leave a negative count, so this answers false
  // instead.
  if (delta < 0 && counts[p] <= 0) return false;
  Suit copy;
  std::copy(counts, counts + 9, copy.begin());
  copy[p] += delta;
  return test(copy.data());
}

// Whether some held position p passes `test` on the block without one
// tile (single) or two tiles (pair) at p.
bool AnyWithTaken(const int* counts, int taken, SuitTest test) {
  Suit copy;
  std::copy(counts, counts + 9, copy.begin());
  for (int p = 0; p < 9; ++p) {
    // A position holding fewer than `taken` tiles cannot supply the single or the pair. The count
    // is restored before the next position, so each try sees the original block.
    if (copy[p] < taken) continue;
    copy[p] -= taken;
    bool passes = test(copy.data());
    copy[p] += taken;
    if (passes) return true;
  }
  return false;
}

bool IsEmpty(const int* counts) {
  return std::all_of(counts, counts + 9, [](int c) { return c <= 0; });
}

// A pair with nothing else left counts as waiting. For example, a block holding only two 5s leaves
// an empty rest once the pair is taken.
bool IsRestEmptyOrWaiting(const int* counts) { return IsEmpty(counts) || IsSuitWaiting(counts); }

}  // namespace

bool AreHonoursComplete(const int* counts7) {
  return std::all_of(counts7, counts7 + 7, [](int c) { return c == 0 || c == 3; });
}

bool AreHonoursSetsPlusPair(const int* counts7) {
  int pairs = 0;
  for (int p = 0; p < 7; ++p) {
    if (counts7[p] == 2) {
      ++pairs;
    } else if (counts7[p] != 0 && counts7[p] != 3) {
      // A lone honour or four of one honour can never fit sets plus a pair, so the test fails at
      // once.
      return false;
    }
  }
  return pairs == 1;
}

bool IsSuitCompleteWithAdded(const int* counts, int p) { return WithChangeAt(counts, p, +1, IsSuitComplete); }
bool IsSuitCompleteWithRemoved(const int* counts, int p) { return WithChangeAt(counts, p, -1, IsSuitComplete); }

bool IsSuitSetsPlusSingle(const int* counts) { return AnyWithTaken(counts, 1, IsSuitComplete); }
bool IsSuitSetsPlusSingleWithRemoved(const int* counts, int p) {
  return WithChangeAt(counts, p, -1, IsSuitSetsPlusSingle);
}

bool IsSuitSetsPlusPair(const int* counts) { return AnyWithTaken(counts, 2, IsSuitComplete); }
bool IsSuitSetsPlusPairWithAdded(const int* counts, int p) { return WithChangeAt(counts, p, +1, IsSuitSetsPlusPair); }
bool IsSuitSetsPlusPairWithRemoved(const int* counts, int p) {
  return WithChangeAt(counts, p, -1, IsSuitSetsPlusPair);
}

bool IsSuitWaiting(const int* counts) {
  for (int p = 0; p < 9; ++p) {
    // An added tile with no held tile within two positions would stay a lone single, so
    // CanJoinGroup skips that position. counts[p] < 4 rules out a fifth copy. For example, with 3
    // and 4 held, p = 1 adds a 2 and 234 is complete, so the test returns true.
    if (counts[p] < 4 && CanJoinGroup(0, counts, p) && IsSuitCompleteWithAdded(counts, p)) return true;
  }
  return false;
}
bool IsSuitWaitingWithRemoved(const int* counts, int p) { return WithChangeAt(counts, p, -1, IsSuitWaiting); }

bool IsSuitPairPlusWaiting(const int* counts) { return AnyWithTaken(counts, 2, IsRestEmptyOrWaiting); }
bool IsSuitPairPlusWaitingWithRemoved(const int* counts, int p) {
  return WithChangeAt(counts, p, -1, IsSuitPairPlusWaiting);
}

int BlockSize(int base) {
  if (base != 0 && base != 9 && base != 18 && base != 27) {
    throw std::out_of_range("not a block base: " + std::to_string(base));
  }
  // Only the four block starts 0, 9, 18 and 27 are accepted.
  return base == 27 ? 7 : 9;
}

bool CanJoinGroup(int base, const int* counts, int p) {
  // Honours form only triplets and pairs, so only an honour that is already held can be joined.
  if (base == 27) return counts[p] > 0;
  for (int q = std::max(0, p - 2); q <= std::min(8, p + 2); ++q) {
    if (counts[q] > 0) return true;
  }
  return false;
}

bool IsBlockSetsPlusPair(int base, const int* counts) {
  // Called only so that a bad base throws; the size it returns is not needed.
  BlockSize(base);
  return base == 27 ? AreHonoursSetsPlusPair(counts) : IsSuitSetsPlusPair(counts);
}

bool IsBlockComplete(int base, const int* counts) {
  BlockSize(base);
  return base == 27 ? AreHonoursComplete(counts) : IsSuitComplete(counts);
}

}  // namespace rules
